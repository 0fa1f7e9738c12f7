/*
 * Runs the screen after a chapter. ChapterEnd(bool) switches the stage to the forced layout, fills
 * in the picture and texts, decides whether a reward is offered and fades the panel in. From there
 * the player leaves through Exit, which asks for confirmation while mReward is set, or requests
 * the reward. A granted reward clears mReward, so the next Exit goes straight to ChapterEnd(),
 * which picks the screen that follows.
 */
#include "story/action/ui/reward_chapter_end.h"

#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "story/action/game_admin.h"
#include "story/action/ui/game_ui_manager.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::action {
namespace {

using popups::BasePopupManager;
using session::Store;
using ui::TextTranslator;

constexpr float kFadeSeconds = 0.5f;

// Gives 0 without a current title, so DescribeEpisode then finds no next chapter and describes the
// current one.
int PlayableChapters() {
    return Store().currentTitleData() ? Store().currentTitleData()->possible_play : 0;
}

}  // namespace

QM_COMPONENT(Reward_ChapterEnd);

void Reward_ChapterEnd::Describe(engine::Schema<Reward_ChapterEnd>& s) {
    QM_FIELD(mBgCG);
    QM_FIELD(mChapterEndCG);
    QM_FIELD(mRewardBtnCG);
    QM_FIELD(mEpisodeText);
    QM_FIELD(mTitleText);
    QM_FIELD(mSummaryText);
    QM_FIELD(mRewardCountText);
    QM_FIELD(mExitText);
    QM_FIELD(mBgImg);
    QM_FIELD(mTitleObj);
    QM_METHOD(Exit);
    QM_METHOD(RequestChapterReward);
}

void Reward_ChapterEnd::OnCreate() {
    // Copied once, so the number shown and the chapter claimed stay the same even if the store
    // moves on to another chapter.
    mCurrentChapter = Store().seq_chapter;
}

void Reward_ChapterEnd::ChapterEnd(bool ending) {
    // This call is a toggle, so the forced layout has to be off at this point; a call while it is
    // on would leave it and hide both bars.
    GameUIManager::Instance().ForcedSetTopUI();
    mEnding = ending;
    LoadPicture();

    const bool isMainStory = !GameAdmin::IsSideStory();
    mTitleObj->SetActive(isMainStory);
    mSummaryText->SetActive(isMainStory);
    if (isMainStory) DescribeEpisode();
    const auto& standing = Store().userData()->userTitleInfoNewData;
    // The record holds a chapter number to compare with: with 4 recorded, chapter 5 offers the
    // reward, and with 5 recorded it does not. Side stories and players without a record for the
    // title get no offer.
    OfferReward(isMainStory && standing &&
                standing->receive_video_reward_chapter < mCurrentChapter);

    mBgCG->SetActive(true);
    mChapterEndCG->SetActive(true);
    engine::TweenFade(mBgCG, 1, kFadeSeconds);
    // The panel's touches are turned on when the fade ends, not while it is still coming into
    // view.
    engine::TweenFade(mChapterEndCG, 1, kFadeSeconds).OnComplete([panel = mChapterEndCG] {
        panel->SetBlocksRaycasts(true);
    });
}

void Reward_ChapterEnd::LoadPicture() {
    if (!Store().currentTitleData()) return;
    const std::string& address = Store().currentTitleData()->loading_wait_room_url;
    session::FileDownManager::Instance().GetImageLoad(
        address, Store().GetImageCrcData(address),
        Guard([this](std::shared_ptr<engine::Texture> picture) {
            // Without a picture the image is left as it was, rather than activated with nothing to
            // show.
            if (!picture) return;
            mBgImg->SetTexture(std::move(picture));
            mBgImg->SetNativeSize();
            mBgImg->SetActive(true);
        }));
}

void Reward_ChapterEnd::DescribeEpisode() {
    // With 10 playable chapters, chapter 3 announces the next episode with the numbers 4 and 10.
    // After an ending the same chapter gives 3 and 10, and chapter 10 describes itself in either
    // case.
    const bool showsNext = !mEnding && mCurrentChapter < PlayableChapters();
    const auto route =
        showsNext ? Store().GetNextChapterChapterRouteData() : Store().GetCurrentChapterRouteData();
    const std::string heading =
        TextTranslator::Translate(showsNext ? "{game_next_episode}" : "{game_this_episode}");
    mEpisodeText->SetText(
        engine::Format(heading, mCurrentChapter + (showsNext ? 1 : 0), PlayableChapters()));
    // A chapter without route data clears the texts, so nothing from the template stays on screen.
    mTitleText->SetText(route ? route->title : "");
    mSummaryText->SetText(route ? route->summary : "");
    mRewardCountText->SetText(ui::Phrase("{game_reward_count}", Store().VIDEO_CHAPTER_END_REWARD));
}

void Reward_ChapterEnd::OfferReward(bool offered) {
    mReward = offered;
    mRewardBtnCG->SetActive(offered);
    mExitText->SetActive(offered);
}

void Reward_ChapterEnd::Exit() {
    if (!mReward) {
        ChapterEnd();
        return;
    }
    BasePopupManager::Instance().OpenBasicMesPopup(
        TextTranslator::Translate("{Text_home_pop_ment}"), Enums::ButtonType::two,
        Guard([this](core::PopupRespond respond, const std::any&) {
            if (respond == core::PopupRespond::YES) ChapterEnd();
        }));
}

void Reward_ChapterEnd::ChapterEnd() {
    auto& entry = lobby::TitleStartManager::Instance();
    // Both conditions are needed: the last playable chapter without recommendation data goes to
    // the title's page like any other chapter.
    if (PlayableChapters() == mCurrentChapter && Store().sameRecommendData) {
        entry.SameRecommedStart();
    } else {
        entry.PlayInfoData(GameAdmin::TitleSeq(), true, Enums::MoveType::None, {}, true);
    }
}

void Reward_ChapterEnd::RequestChapterReward() {
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(Guard([this](bool) {
        net::NetworkManager::Instance().ChapterEndReward(
            GameAdmin::TitleSeq(), mCurrentChapter, Guard([this](const net::Result<>& granted) {
                // When the request is not granted, mReward and the button stay as they are, so the
                // player can ask again.
                if (granted) CompeteCallBack();
            }));
    }));
}

void Reward_ChapterEnd::CompeteCallBack() {
    // Clears mReward along with the button, so Exit stops asking about a reward that has been
    // received.
    OfferReward(false);
    const int gems = Store().VIDEO_CHAPTER_END_REWARD;
    BasePopupManager& popups = BasePopupManager::Instance();
    popups.OpenGemEffectPopup(gems);
    popups.OpenRewardPopup(TextTranslator::Translate("{Text_mes_1}"),
                           ui::Phrase("{Text_mes_26}", gems), "GEM");
}

}  // namespace quillmere::action
