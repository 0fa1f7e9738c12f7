/*
 * Runs the controls around the story: the auto-play button, the bars that fade in and out, and
 * shortcuts to the shop, back-log and skip. Bar requests share the task handle mUI_Coroutine, so
 * one fade must end before another can start. mIsUIOn holds what the next Click reverses, and
 * mUsePurchaseUI takes the gem bar out of the ordinary fades until EndAnimation releases it.
 */
#include "story/classic/overlays/story_ui_manager.h"

#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "popups/events/store_review.h"
#include "session/cache_data_manager.h"
#include "story/buff/game_buff_vip.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "ui/text/wording.h"
#include "ui/widgets/gem_balance.h"

namespace quillmere::classic {

using namespace engine;

namespace {

constexpr float kBarFadeSeconds = 0.2f;
// Slightly longer than the 0.2 second fade, so that the tweens have their time to end before the
// next request is taken.
constexpr float kBarBusySeconds = 0.21f;

/// A bar takes taps only while it is wholly there.
void FadeBar(Ref<CanvasGroup> bar, bool show) {
    // Hiding shuts taps out before the fade begins, while showing lets them in only on completion.
    if (!show) bar->SetBlocksRaycasts(false);
    TweenFade(bar, show ? 1 : 0, kBarFadeSeconds).OnComplete([bar, show] {
        bar->SetBlocksRaycasts(show);
    });
}

}  // namespace

QM_COMPONENT(AutoPlay);
QM_COMPONENT(StoryUIManager);

void AutoPlay::Describe(Schema<AutoPlay>& s) {
    QM_FIELD(mAutoPlayBtn);
    QM_FIELD(mFace);
    QM_FIELD(mDisableSpt);
    QM_FIELD(mActivatingSpt);
    QM_FIELD(mActivatingDoubleSpt);
    QM_METHOD(ClickAutoPlayBtn);
}

void AutoPlay::ClickAutoPlayBtn() {
    // The states go round in a cycle: NONE (0), Normal (1), Double (2), then NONE again.
    const bool isLast = mCurrentAutoState == AutoState::Double;
    ActivatingAutoPlay(isLast ? AutoState::NONE
                              : AutoState{static_cast<int>(mCurrentAutoState) + 1});
}

void AutoPlay::ActivatingAutoPlay(AutoState state) {
    mCurrentAutoState = state;
    // The order must follow the values of AutoState, which serve as the index; at() throws for a
    // value outside 0 to 2.
    const std::array faces{mDisableSpt, mActivatingSpt, mActivatingDoubleSpt};
    mFace->SetSprite(faces.at(static_cast<std::size_t>(state)));
    // Only Normal clicks the scene to set it going. The step from Normal to Double changes the
    // face and the interval alone.
    if (state == AutoState::Normal && *Scene_Story::mSceneStory)
        Scene_Story::mSceneStory->Click(true);
}

void AutoPlay::EditBtnStatus(bool active) {
    DisableAutoPlay();
    mAutoPlayBtn->SetInteractable(active);
}

float AutoPlay::GetAutoIntervalTime() const {
    // Indexed by AutoState as well: Normal waits 1 second after a row, Double 0.5.
    constexpr std::array kIntervals{0.0f, 1.0f, 0.5f};
    return kIntervals.at(static_cast<std::size_t>(mCurrentAutoState));
}

void StoryUIManager::Describe(Schema<StoryUIManager>& s) {
    QM_FIELD(mTop_1);
    QM_FIELD(mTop_2);
    QM_FIELD(mBottom);
    QM_FIELD(mSkip);
    QM_FIELD(mLog);
    QM_FIELD(mAuto);
    QM_FIELD(mBuff_Vip);
    QM_FIELD(mGemCount);
    QM_METHOD(Click);
    QM_METHOD(EndAnimation);
    QM_METHOD(Start_Purchase_UI_Animation);
    QM_METHOD(OpenGemShop);
    QM_METHOD(OpenBackLogPopup);
    QM_METHOD(Skip);
}

void StoryUIManager::OnStart() {
    session::CacheDataManager::Instance().inventory.gem.Subscribe(
        *this, [this](int gems) { mGemCount->SetText(ui::WalletAmountText(gems)); });
}

void StoryUIManager::Click() {
    // Nothing here clears the handle, so this guard relies on it testing false once its task has
    // ended.
    if (!mUI_Coroutine) mUI_Coroutine = StartTask(FadeBars(!mIsUIOn));
}

void StoryUIManager::EndAnimation(bool purchase) {
    if (mUI_Coroutine) return;
    // The flag has to fall before FadeBars starts, since that is where it decides whether mTop_2
    // fades too. Without `purchase`, a gem bar that is pinned stays on screen.
    if (purchase) mUsePurchaseUI = false;
    mUI_Coroutine = StartTask(FadeBars(false));
}

void StoryUIManager::Start_Purchase_UI_Animation() {
    if (!mUI_Coroutine) mUI_Coroutine = StartTask(ShowPurchaseBar());
}

Task<> StoryUIManager::FadeBars(bool show) {
    FadeBar(mTop_1, show);
    FadeBar(mBottom, show);
    if (!mUsePurchaseUI) FadeBar(mTop_2, show);
    co_await Seconds(kBarBusySeconds);
    // Changed only after the wait, so mIsUIOn tells the state of the last finished fade.
    mIsUIOn = show;
}

Task<> StoryUIManager::ShowPurchaseBar() {
    FadeBar(mTop_2, true);
    co_await Seconds(kBarBusySeconds);
    // From here on FadeBars passes over mTop_2, so a Click hides the other two bars and leaves the
    // gem count.
    mUsePurchaseUI = true;
}

void StoryUIManager::ActivateNextChapterPage() {
    popups::PopupStoreReview::Open();
}

void StoryUIManager::OpenGemShop() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
}

void StoryUIManager::OpenBackLogPopup() {
    Scene_Story::mStoryPopupManager->OpenPopupBackLog();
}

void StoryUIManager::Skip() {
    Scene_Story::mSceneStory->Skip();
}

void StoryUIManager::ShowVipIndicator(bool shown) {
    const engine::Ref<StoryUIManager> ui = *Scene_Story::mStoryUIManager;
    // Being static, this can be called when no story screen exists, and then it does nothing.
    if (!ui || !ui->mBuff_Vip) return;
    if (shown) {
        ui->mBuff_Vip->OnUI();
    } else {
        ui->mBuff_Vip->OffUI();
    }
}

}  // namespace quillmere::classic
