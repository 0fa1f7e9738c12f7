/*
 * Moves the reader from one script to another, reports a route, and closes a chapter. A jump works
 * out its target from the row, sends it with the current script's name, and starts the story at
 * the position that comes back; a side story starts its target without asking the server. The
 * chapter's end waits until the server accepts it, resets the current story info, and then runs
 * StoryEnd, either at once or through an ad. Jump and end share OfferRetry, which itself leaves
 * the story when the reader declines, so its callers only have to stop.
 */
#include "story/commands/flow_lines.h"

#include "core/debug.h"
#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_story.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/basic/retry_or_leave.h"
#include "records/content/chapter_data.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/tables/calculator.h"
#include "ui/text/text_translator.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using Enums::ChapterEndType;
using net::NetworkStory;
using session::CacheDataManager;

namespace {

/// Asks after a failed request. True to send it again; otherwise the story is being left.
Task<bool> OfferRetry() {
    using ui::TextTranslator;
    if (co_await popups::RetryOrLeave(TextTranslator::Translate("{story_progress_failed}"),
                                      TextTranslator::Translate("{story_leave}"))) {
        co_return true;
    }
    Scene_Story::mSceneStory->Leave();
    co_return false;
}

/// Throws for a malformed row, or a condition that cannot be reckoned: the jump is not made, and
/// the player lets the reader past the row.
std::string TargetOf(const tables::ScriptTable& row) {
    using enum LoadXmlLine::JumpType;
    // An unset Int_1 counts as a plain jump, which takes String_1 whole, slashes included.
    const auto type =
        classic::StoryEvent::IsUseData(row.Int_1) ? LoadXmlLine::JumpType{row.Int_1} : NormalLoad;
    if (type == NormalLoad) return row.String_1;
    const auto targets = Split(row.String_1, '/');
    // With "a/b" in String_1, a condition in String_2 that holds gives "a" and one that fails
    // gives "b"; a third name would be ignored. A number that is neither jump type is refused here
    // as well.
    if (type != UseCalculator || targets.size() < 2) {
        throw std::invalid_argument(engine::Format("no target in the jump to {0}", row.String_1));
    }
    return targets[tables::Calculator::Calculate(row.String_2) ? 0 : 1];
}

// A chapter that the cache does not hold counts as not the last.
bool IsLastChapter(const CacheDataManager& store) {
    const auto chapter = store.GetChapterData(store.seq_chapter);
    return chapter && records::IsYes(chapter->end_chapter);
}

// A missing list is the same as an empty one, and neither matters unless possible_play is the
// current chapter.
bool HasRecommendation(const CacheDataManager& store) {
    return store.currentTitleData()->possible_play == store.seq_chapter &&
           store.sameRecommendData && !store.sameRecommendData->seq_title_list.empty();
}

}  // namespace

QM_COMPONENT(LoadXmlLine);
QM_COMPONENT(RouteLine);
QM_COMPONENT(EndLine);

void LoadXmlLine::Describe(Schema<LoadXmlLine>& s) {
    s.Base<StoryEvent>();
}

Task<> LoadXmlLine::StartEventCoroutine(ScriptRow row) {
    Scene_Story::mCurrentFactorData = row->String_4;
    co_await EndOfFrame();
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> LoadXmlLine::EndEventCoroutine(ScriptRow row) {
    co_await LoadXML(row);
    co_await StoryEvent::EndEventCoroutine(row);
}

Task<> LoadXmlLine::LoadXML(ScriptRow row) {
    // Held in a local because it is used again after each wait for the server.
    const Ref<Scene_Story> player = *Scene_Story::mSceneStory;
    const std::string target = TargetOf(*row);
    if (classic::StoryData::IsSideStory()) {
        // A blank target starts nothing, and the row then simply ends.
        if (!IsBlank(target)) player->StartStory({.StoryXmlName = target});
        co_return;
    }
    const net::ChoiceRequest jump{.action_type = Enums::ActionType::SAVE,
                                  .script_type = Enums::ChoiceType::BRIDGE,
                                  .base_choice = Scene_Story::mStoryInfo->StoryXmlName,
                                  .target_choice = target};
    for (bool send = true; send;) {
        const auto position = co_await NetworkStory::Instance().Choice(jump);
        if (position) player->StartStory(position.value);
        // The question stands last in the chain, so it opens only for a failure that may be sent
        // again, and not during a skip.
        send = position.CanRetry() && !player->mSkip && co_await OfferRetry();
    }
}

void RouteLine::Describe(Schema<RouteLine>& s) {
    s.Base<StoryEvent>();
}

Task<> RouteLine::StartEventCoroutine(ScriptRow row) {
    co_await NetworkStory::Instance().RouteChange(row->Int_1);
    Scene_Story::mAutoClick = true;
    co_await StoryEvent::StartEventCoroutine(row);
}

void EndLine::Describe(Schema<EndLine>& s) {
    s.Base<StoryEvent>();
}

Task<> EndLine::StartEventCoroutine(ScriptRow row) {
    // No row plays after the end, whatever the script still holds.
    mNotUseAutoPlay = true;
    // Runs as a task of its own, so the base start below does not wait for the server or for the
    // reader's answer about a retry.
    StartTask(End(row));
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> EndLine::End(ScriptRow row) {
    // Written into the row itself, so an unset type is sent as 0. Below, 1 is mapped by name and
    // other numbers are cast as they are.
    if (!IsUseData(row->Int_1)) row->Int_1 = 0;
    const auto endType = row->Int_1 == 1 ? ChapterEndType::CHAPTER_END : ChapterEndType{row->Int_1};
    const std::string endingId = IsUseData(row->String_1) ? row->String_1 : "";
    Debug::Log("종료 파일 네임" + Scene_Story::mStoryInfo->StoryXmlName);

    while (true) {
        const auto ended = co_await NetworkStory::Instance().Chapter_End(endType, endingId);
        if (ended) break;
        // Stopping here skips the reset and StoryEnd, so the chapter is not treated as ended on
        // this side either.
        if (!ended.CanRetry() || !co_await OfferRetry()) co_return;
    }
    // Only now: after a refusal the reader comes back to this row.
    Scene_Story::ResetCurrentStoryInfo();

    // Holds the row by its handle, as the ad may call this after the coroutine has finished.
    const auto leave = Guard([this, row, endType] { StoryEnd(*row, endType); });
    if (CacheDataManager::Instance().currentTitleData()->allinone_title) {
        platform::QuillmereGoogleAdMobManager::Instance().ShowInterstitialAd(leave);
    } else {
        leave();
    }
}

void EndLine::StoryEnd(const tables::ScriptTable& row, ChapterEndType endType) {
    classic::StoryData::SetInteractionGameFactor(classic::StoryData::kNoInteractionResult);
    const CacheDataManager& store = CacheDataManager::Instance();
    const bool isReset =
        endType == ChapterEndType::TITLE_RESET || endType == ChapterEndType::CHAPTER_RESET;
    // A row that names an ending in String_1 counts as the end of the title even when the chapter
    // is not marked as its last. The next chapter's page is then left alone, as it is for resets
    // and side stories.
    const bool isEnding = IsLastChapter(store) || IsUseData(row.String_1);
    if (!isEnding && !isReset && !classic::StoryData::IsSideStory()) {
        Scene_Story::mStoryUIManager->ActivateNextChapterPage();
    }
    if (HasRecommendation(store)) {
        lobby::TitleStartManager::Instance().SameRecommedStart();
    } else {
        lobby::TitleStartManager::Instance().InsistOnHome(true);
    }
}

}  // namespace quillmere::commands
