/*
 * Schedules and cancels the phone's own notifications through `QUIBManager`. The roulette has one
 * fixed id, and its delay comes from a fresh answer of the server. Each title has an id computed
 * from its number, and two preferences: a flag under the id, which says whether a notification is
 * wanted, and the publish time last scheduled. `SetStoryPush` compares that time with the
 * chapter's to avoid scheduling it twice, and `SetPushCancle` resets both.
 */
#include "popups/push/push_manager.h"

#include <limits>

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "net/owner.h"
#include "platform/quib_manager.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

using core::Prefs;
using platform::QUIBManager;
using session::Store;
using ui::TextTranslator;

QM_COMPONENT(PushManager);

namespace {

constexpr char kStoryPushTime[] = "Push_{0}";

// Title 13 gives "Push_13", which holds the publish time of the chapter last scheduled for it.
std::string StoryTimeKey(int seqTitle) {
    return engine::Format(kStoryPushTime, seqTitle);
}

struct Opening {
    int chapter = 0;
    std::int64_t time = 0;
};

/// The title's next chapter that is published later than now, from the open title's chapters.
Opening NextPublished(std::int64_t now) {
    Opening next;
    for (const auto& chapter : Store().GetChapterDataList()) {
        if (!chapter || chapter->active_flag != "Y" || chapter->publish_start_date <= now) continue;
        // The lowest chapter number wins, not the earliest time: if 7 and 5 are both still to
        // come, 5 is taken. A chapter of 0 means that none has been found yet.
        if (next.chapter == 0 || chapter->seqChapter < next.chapter)
            next = {chapter->seqChapter, chapter->publish_start_date};
    }
    return next;
}

}  // namespace

std::optional<int> PushManager::StoryPushId(int seqTitle) {
    // "13" and "10000" make 1310000: the title's digits before five more.
    const std::int64_t id = std::int64_t{seqTitle} * 100'000 + 10'000;
    // The sum is made in 64 bits, so it can be compared before it is narrowed. Title 21474 gives
    // 2147410000, which fits, while 21475 gives 2147510000, which does not. Ids are never
    // negative, so none can equal `kRouletteId`.
    if (seqTitle < 0 || id > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(id);
}

void PushManager::SetRoulettePush() {
    if (!Prefs::GetBool(Prefs::ROULETTE_PUSH, true)) return;
    // Asked from under the roulette or the settings, which may close before the answer comes.
    net::AskForTheGame([this] {
        return net::NetworkManager::Instance().UserWealthData(
            Guard([](const net::Result<>& answer) {
                if (!answer) return;
                const double remaining = Store().inventory.roulette();
                // Nothing is left to wait for, so there is nothing to schedule.
                if (remaining <= 0) return;
                QUIBManager::shared().setLocalPush(
                    kRouletteId, TextTranslator::Translate("{game_title}"),
                    TextTranslator::Translate("{notify_roulette_is_ready}"), remaining,
                    [](const quib::ResultAPI& result, const quib::LocalPush&) {
                        Debug::Log(engine::Format("PushManager : roulette {0}", result.toString()));
                    });
            }));
    });
}

void PushManager::SetRoulettePushCancle() {
    QUIBManager::shared().setLocalPushCancle(kRouletteId);
}

bool PushManager::GetStoryPush(int seqTitle) const {
    const auto id = StoryPushId(seqTitle);
    // The flag's key is the bare id, such as "1310000" for title 13. A title without an id counts
    // as off.
    return id && Prefs::GetBool(std::to_string(*id), false);
}

void PushManager::SetStoryPush(int seqTitle, CallBackManager::CallBackBool callBack, bool toast) {
    const auto id = StoryPushId(seqTitle);
    if (!id) {
        // Such a title has no notification of its own: scheduling one would take another's id.
        if (callBack) callBack(false);
        return;
    }
    const auto title = Store().GetTitleData(seqTitle);
    const auto now = static_cast<std::int64_t>(Store().serverTimestamp());
    const auto& waiting = title ? title->wait_chapter_info : nullptr;

    Opening opening;
    if (toast) {
        if (!waiting) return;
        opening = {waiting->seq_chapter, waiting->publish_start_date};
    } else {
        // The title's record is brought up to date with what was found. If no chapter is to come,
        // both values are 0, and the time check below ends the call.
        opening = NextPublished(now);
        if (waiting) {
            waiting->seq_chapter = opening.chapter;
            waiting->publish_start_date = opening.time;
        }
    }
    // A time that is already stored is not scheduled again: with 2000 stored, an opening at 2000
    // is skipped and one at 3000 goes on. A chapter that is already out is skipped too.
    if (Prefs::GetLong(StoryTimeKey(seqTitle)) >= opening.time || now >= opening.time) return;

    const std::string name = title ? Store().GetLocalizationData(title->localization_name) : "";
    const std::string message =
        engine::Format(TextTranslator::Translate("{Text_local_push_ment}"), name, opening.chapter);
    QUIBManager::shared().setLocalPush(*id, TextTranslator::Translate("{game_title}"), message,
                                       static_cast<double>(opening.time - now),
                                       [seqTitle, id = *id, time = opening.time, toast, callBack](
                                           const quib::ResultAPI& result, const quib::LocalPush&) {
                                           const bool success = result.isSuccess();
                                           // The flag and the time are written only once the
                                           // platform has accepted, so a failed attempt does not
                                           // block the next one.
                                           if (success) {
                                               Prefs::SetBool(std::to_string(id), true);
                                               Prefs::SetLong(StoryTimeKey(seqTitle), time);
                                               if (toast)
                                                   core::UIControlManager::Instance().ShowToast(
                                                       TextTranslator::Translate("{Text_mes_14}"));
                                           }
                                           if (callBack) callBack(success);
                                       });
}

void PushManager::SetPushCancle(int seqTitle) {
    // Back to 0, or `SetStoryPush` would take the same chapter for one already scheduled and
    // refuse it when the player turns the notification on again.
    Prefs::SetLong(StoryTimeKey(seqTitle), 0);
    const auto id = StoryPushId(seqTitle);
    if (!id) return;
    Prefs::SetBool(std::to_string(*id), false);
    QUIBManager::shared().setLocalPushCancle(*id);
}

}  // namespace quillmere::popups
