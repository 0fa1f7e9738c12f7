/*
 * Keeps one ticker notice in force and shows it while its time window is open. A changed key or
 * the periodic timer leads to a question to the server, and the answer picks a notice and starts a
 * watch that tests its window every few seconds. The watch starts either an endless scroll or a
 * loop of single passes, and one cancel routine stops both and hides the ticker. Picture notices
 * take a separate path: they are fetched on request and opened as popups.
 */
#include "popups/notices/notice_manager.h"

#include "core/util/ugui_util.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/host/local_time.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "net/owner.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"

namespace quillmere::popups {

using namespace engine;
using records::NoticeGmsData;
using session::CacheDataManager;

namespace {

/// Seconds of play at normal speed between two questions to the server.
constexpr float kCheckTime = 300;
constexpr float kWindowCheckSeconds = 10;
constexpr float kTrailingGap = 10;

std::int64_t ServerNow() {
    return static_cast<std::int64_t>(CacheDataManager::Instance().serverTimestamp());
}

/// The device's local time, counted as if it were UTC.
std::int64_t DeviceNow() {
    return UGUIUtil::ToUnixTimestamp(LocalNow());
}

// Compares what decides when and how a notice runs, and its texts in order. A null text on either
// side counts as a difference, even against another null.
bool IsSameNotice(const NoticeGmsData& a, const NoticeGmsData& b) {
    const auto terms = [](const NoticeGmsData& n) {
        return std::tie(n.start_date, n.end_date, n.country, n.show_type, n.repeat_period_sec,
                        n.market);
    };
    const auto sameText = [](const auto& x, const auto& y) {
        return x && y && x->lang_id == y->lang_id && x->content == y->content;
    };
    return terms(a) == terms(b) && std::ranges::equal(a.lang, b.lang, sameText);
}

// The image doubles as the key of the daily check, so a notice without one is turned down before
// that check is asked.
bool IsDueAsPopup(const records::NoticeData::NoticeList& notice) {
    return notice.popup_flag == "Y" && IsCurrent(notice) && !notice.image.empty() &&
           session::DataManager::TodayPopCheck(notice.image);
}

}  // namespace

bool IsCurrent(const records::NoticeData::NoticeList& notice) {
    const auto start = TryParseLong(notice.event_start_date);
    const auto end = TryParseLong(notice.notice_end_date);
    // The start is included and the end is not: with a window of 100 to 200, second 199 still
    // holds and 200 does not.
    return start && end && *start <= ServerNow() && ServerNow() < *end;
}

QM_COMPONENT(NoticeManager);

void NoticeManager::Describe(Schema<NoticeManager>& s) {
    QM_FIELD(mGmsToast);
    QM_FIELD(Text_gmsMes);
    QM_FIELD(mToastRoot);
    QM_FIELD(mNoticeAnimationSpeed);
}

void NoticeManager::NoticeGmsCheck(const std::string& notice_gms_key) {
    // Until the answer has stored the new key, every other answer brings it too.
    if (mAsking || notice_gms_key == CacheDataManager::Instance().noticeGmsCrc) return;
    mAsking = true;
    // The ticker is no screen's: whatever popup is open as it asks may close before the answer.
    net::AskForTheGame([this] {
        net::NetworkManager::Instance().NoticeGms(
            Guard([this](const net::Result<records::List<NoticeGmsData>>& notices) {
                // Cleared before the result is looked at, so that a failed request leaves the
                // present ticker alone and a later call can ask again.
                mAsking = false;
                if (notices) ApplyTickerNotices(notices.value);
            }));
    });
}

void NoticeManager::ApplyTickerNotices(const records::List<NoticeGmsData>& notices) {
    records::Ptr<NoticeGmsData> last;
    for (const auto& notice : notices) {
        // On equal end dates the earlier entry in the list stays chosen.
        if (notice && notice->type == 1 && (!last || notice->end_date > last->end_date)) {
            last = notice;
        }
    }
    const bool isForThisMarket = last && (last->market == 0 || last->market == 2);
    // This must run before mGmsData is overwritten, as it compares the old notice with the new. An
    // unchanged notice is not cancelled, so its pass scrolls on instead of jumping back to the
    // start.
    if (!isForThisMarket || !mGmsData || !IsSameNotice(*last, *mGmsData)) NoticeGmsCancle();
    mGmsData = last;
    mNoticeTimeCheck.Stop();
    if (isForThisMarket && mGmsToast) mNoticeTimeCheck = StartTask(TimeCheck());
}

void NoticeManager::OnFixedUpdate() {
    if (!mNoticeCheckStart) return;
    if (mTime < kCheckTime) {
        // Time counts only at normal speed, so a paused or sped-up game does not bring the next
        // question nearer.
        if (GetTime().scale == 1) mTime += Time::kFixedStep;
        return;
    }
    mTime = 0;
    // A running watch means that a notice is in force, and the question is skipped. The timer has
    // been reset all the same, so the next chance comes a full period later.
    if (!mNoticeTimeCheck) NoticeGmsCheck("null");
}

Task<> NoticeManager::TimeCheck() {
    while (NoticeGms()) co_await RealSeconds(kWindowCheckSeconds);
}

bool NoticeManager::NoticeGms() {
    // For other countries the window is read as local wall-clock time, so it opens at the same
    // clock reading in every time zone.
    const std::int64_t now = mGmsData->country == 1 ? ServerNow() : DeviceNow();
    if (now < mGmsData->start_date || now >= mGmsData->end_date) {
        NoticeGmsCancle();
        // Before the start this is true, so the watch goes on with the ticker hidden. With an end
        // of 200, a check at 201 gives false and ends the watch.
        return now <= mGmsData->end_date;
    }
    if (mGmsToast->IsActiveSelf()) return true;
    if (mGmsData->show_type != 1) {
        // Between single passes the ticker is hidden while the loop still runs; the handle keeps a
        // second loop from starting then.
        NoticeGmsToastUI(Scrolling::Endless);
    } else if (!mLoopNotice) {
        mLoopNotice = StartTask(RepeatPasses(mGmsData->repeat_period_sec));
    }
    return true;
}

Task<> NoticeManager::RepeatPasses(std::int64_t periodSeconds) {
    while (true) {
        NoticeGmsToastUI(Scrolling::OnePass);
        // The period runs from the start of one pass to the start of the next: with a period of 60
        // and a pass of 20 seconds, the ticker is hidden for 40. A period shorter than the pass
        // cuts it off and begins again.
        co_await Seconds(static_cast<float>(periodSeconds));
    }
}

void NoticeManager::NoticeGmsToastUI(Scrolling mode) {
    mGmsToast->SetActive(true);
    const std::string_view languageId = CacheDataManager::Instance().isGlobal() ? "2" : "1";
    const auto text = std::ranges::find_if(
        mGmsData->lang, [&](const auto& entry) { return entry && entry->lang_id == languageId; });
    if (text != mGmsData->lang.end()) Text_gmsMes->SetText((*text)->content);

    const float length =
        mToastRoot->GetTransform().Size().x + Text_gmsMes->PreferredWidth() + kTrailingGap;
    const auto place = [this](float x) {
        Text_gmsMes->GetTransform().SetAnchoredPosition({std::round(x), 0});
    };
    mNoticeLoop.Kill();
    place(0);
    // Dividing by the speed keeps the pace equal for short and long texts: a root of 800, a text
    // of 390 and the gap of 10 make 1200 units, or 12 seconds at a speed of 100.
    mNoticeLoop = TweenValue(*this, 0.f, -length, length / mNoticeAnimationSpeed, place)
                      .SetEase(Ease::Linear)
                      .SetUnscaled();
    if (mode == Scrolling::Endless) {
        mNoticeLoop.SetLoops(Tween::kForever);
    } else {
        mNoticeLoop.OnComplete([this] { mGmsToast->SetActive(false); });
    }
}

void NoticeManager::NoticeGmsCancle() {
    mLoopNotice.Stop();
    mNoticeLoop.Kill();
    if (mGmsToast) mGmsToast->SetActive(false);
}

void NoticeManager::NoticeGmsOnOff(float alpha) {
    // A pass may end while it is faded out, and the next one must not stay invisible.
    if (mGmsToast && (mGmsToast->IsActiveSelf() || alpha > 0)) {
        mGmsToast->GetComponent<CanvasGroup>()->SetAlpha(alpha);
    }
}

void NoticeManager::NoticePopupCheck(NoticeDelegate callback) {
    net::NetworkManager::Instance().NoticeData([callback](const net::Result<>& result) {
        if (!result) return;
        const auto notices = CacheDataManager::Instance().noticeData;
        for (const auto& notice : notices->notice_list) {
            if (!notice || !IsDueAsPopup(*notice)) continue;
            BasePopupManager::Instance().OpenNoticePromotionPopup(notice, notice->tag_type, true);
        }
        // Runs after the loop, even when no notice was due.
        if (callback) callback();
    });
}

}  // namespace quillmere::popups
