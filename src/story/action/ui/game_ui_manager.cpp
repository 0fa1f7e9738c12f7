/*
 * Shows and hides the bars around the stage, opens the phone profile and the gem shop, and plays
 * factor changes. The plain toggle and the forced layout both run FadeBars through
 * mTopBottomRoutine, so a new request takes the place of a fade under way. While the forced layout
 * holds, the plain toggle is ignored.
 */
#include "story/action/ui/game_ui_manager.h"
#include "story/action/toast/toasts.h"

#include "engine/anim/tween.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "records/content/character_data.h"
#include "story/action/choice/factor.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/ui/popup_phone_talk_profile.h"
#include "story/buff/game_buff_vip.h"
#include "story/classic/overlays/popup_back_log.h"

namespace quillmere::action {

QM_COMPONENT(GameUIManager);

void GameUIManager::Describe(engine::Schema<GameUIManager>& s) {
    QM_FIELD(mPopupBackLog);
    QM_FIELD(mPopupPhoneTalkProfile);
    QM_FIELD(mFactorUI);
    QM_FIELD(mBuff_Vip);
    QM_FIELD(mTopBar);
    QM_FIELD(mBottomBar);
    QM_FIELD(mBottomTouchArea);
    QM_FIELD(mSkipBtn);
    QM_FIELD(mToastIconCtrl);
    QM_METHOD(TopBottomToggle);
    QM_METHOD(OpenGemShop);
}

void GameUIManager::OpenGemShop() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
}

void GameUIManager::OnCreate() {
    // Both bars start hidden, in step with mUsingTopBottomUI being false, so the first toggle
    // shows them.
    for (const auto& bar : {mTopBar, mBottomBar}) {
        bar->SetAlpha(0);
        bar->SetBlocksRaycasts(false);
    }
}

void GameUIManager::Popup_PhoneTalkProfile(int idx, std::string name) {
    const auto profile = GameAdmin::Instance().mGameData.GetPhoneProfile(idx);
    if (!profile) return;
    // Filled before it is activated, so the card does not appear with the previous contact on it.
    mPopupPhoneTalkProfile->SetProfile(*profile, name);
    mPopupPhoneTalkProfile->SetActive(true);
}

void GameUIManager::TopBottomToggle() {
    if (mForcedSetTopUI) return;
    mUsingTopBottomUI = !mUsingTopBottomUI;
    mTopBottomRoutine.Stop();
    mTopBottomRoutine = StartTask(FadeBars(mUsingTopBottomUI, mUsingTopBottomUI));
}

void GameUIManager::ForcedSetTopUI() {
    mForcedSetTopUI = !mForcedSetTopUI;
    GameUtility::DebugMsg(mForcedSetTopUI ? "Bottom UI Off-" : "Bottom UI On-");
    // The touch area stays in sight and only stops taking touches: what the forced layout shows
    // is laid out clear of its corner.
    mBottomTouchArea->SetBlocksRaycasts(!mForcedSetTopUI);

    if (mForcedSetTopUI) {
        // Set to true so that TopBottomToggle, called on leaving, flips it to false and hides both
        // bars. That call gets past its own check only because mForcedSetTopUI has been cleared
        // above.
        mUsingTopBottomUI = true;
        mTopBottomRoutine.Stop();
        mTopBottomRoutine = StartTask(FadeBars(true, false));
    } else {
        TopBottomToggle();
    }
}

/// A bar takes touches only while it is fully there.
engine::Task<> GameUIManager::FadeBars(bool top, bool bottom) {
    const std::array bars{std::pair(mTopBar, top), std::pair(mBottomBar, bottom)};
    for (const auto& [bar, shown] : bars) {
        // A bar that is fully visible and stays so keeps its touches during the fade. One that is
        // fading in has to wait for the end, and one that is going out loses them at once.
        bar->SetBlocksRaycasts(shown && bar->Alpha() == 1);
        // An earlier fade of the same bar would otherwise go on pulling its alpha towards the old
        // goal.
        engine::KillTweens(bar);
        engine::TweenFade(bar, shown ? 1 : 0, mFadeTime);
    }
    co_await engine::Seconds(mFadeTime);
    for (const auto& [bar, shown] : bars) bar->SetBlocksRaycasts(shown);
}

engine::Task<> GameUIManager::FactorAnimation(std::string factorInfo) {
    for (const FactorChange& change :
         ReadFactorChanges(factorInfo, "GameUIManager", "FactorAnimation")) {
        mFactorUI->SetFactorImage(change.factor->seqFactor);
        // Awaited inside the loop, so one change finishes before the next replaces the factor
        // image.
        co_await mFactorUI->FactorChangeAnimation(change.text);
    }
}

}  // namespace quillmere::action
