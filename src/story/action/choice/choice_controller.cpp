/*
 * Plays a choice as one coroutine: the buttons come in one after another, a press is sent until
 * one is accepted, the column is dismissed, and the toast and factors follow. SetChoice holds this
 * sequence; StartAction feeds it from the script, while Choice_Dress calls it with entries of its
 * own. The buttons in mChoices are the shared state: their flags carry the press and its
 * acceptance from Select back to the waiting loop. Several fades are started without being
 * awaited, so Fade and Reset first kill whatever still runs on a group.
 */
#include "story/action/choice/choice_controller.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/buff/game_buff_vip.h"
#include "story/classic/overlays/popup_back_log.h"

namespace quillmere::action {
namespace {

using engine::Ease;
using engine::Seconds;
using engine::Task;

constexpr float kFadeSeconds = 0.4f;
constexpr float kCaptionFadeOutSeconds = 0.65f;
constexpr float kGradationFadeOutSeconds = 1.25f;
constexpr float kToastSeconds = 2;
constexpr float kSpaceBelowTip = 12;
constexpr float kSpaceWithoutTip = 25;

/// Takes over from any fade of the last choice that is still running.
engine::Tween Fade(const engine::Ref<engine::CanvasGroup>& group, float alpha, float seconds) {
    engine::KillTweens(group);
    return engine::TweenFade(group, alpha, seconds);
}

}  // namespace

QM_COMPONENT(Choice_Controller);

void Choice_Controller::Describe(engine::Schema<Choice_Controller>& s) {
    s.Base<Action>();
    QM_FIELD(mChoices);
    QM_FIELD(mSpace);
    QM_FIELD(mItemNameText);
    QM_FIELD(mTipText);
    QM_FIELD(mTipCG);
    QM_FIELD(mItemNameCG);
    QM_FIELD(mHint);
    QM_FIELD(mGradation);
    QM_FIELD(mHintInCorner);
    QM_FIELD(mHintOverAnswers);
}

// mChoiceText outlives Reset so that callers can read the answer afterwards, and is dropped here
// instead. The empty subIdx leaves the button indices plain: "0", "1" and so on.
Task<> Choice_Controller::StartAction(Script currentScript) {
    mChoiceText.clear();
    co_await SetChoice(
        GameUtility::Split(GameUtility::ValueOf(currentScript, "SA_5"), SplitType::Slash),
        GameUtility::ValueOf(currentScript, "SA_24"), "", "", {}, true);
}

// ForcedSetTopUI is a toggle, so the two calls under uiControl must stay paired; a caller that has
// switched the bars itself passes false. The callback runs after Reset, when mBackLogName is
// already empty but mChoiceText still holds the answer.
Task<> Choice_Controller::SetChoice(std::vector<std::string> choiceParam, std::string tipText,
                                    std::string itemName, std::string subIdx,
                                    std::function<void()> callback, bool uiControl) {
    GameAdmin& admin = GameAdmin::Instance();
    GameUIManager& ui = GameUIManager::Instance();
    Activate();
    if (uiControl) ui.ForcedSetTopUI();

    // The spacer shrinks to make way for the tip: 12 high with one, 25 without.
    mSpace->GetTransform().SetSize(1, tipText.empty() ? kSpaceWithoutTip : kSpaceBelowTip);
    mTipText->SetText(GameUtility::ReplaceString(tipText));
    mTipCG->SetActive(!tipText.empty());
    co_await ShowButtons(std::move(choiceParam), std::move(itemName), std::move(subIdx));
    // A line that sells something keeps the screen's own offers out of its way.
    const bool paidLine = std::ranges::any_of(
        mChoices, [](const Button& button) { return button->mCurrentChoiceInfo.HasReward(); });
    // HasReward, like UseHint further down, is asked after ShowButtons, because that is where the
    // buttons are handed this line's entries.
    if (paidLine && ui.mBuff_Vip)
        ui.mBuff_Vip->StandAside(buff::GameBuff_Vip::Cover::PaidChoice, true);
    if (!tipText.empty()) co_await Fade(mTipCG, 1, kFadeSeconds).SetEase(Ease::InOutQuart);

    const bool hasHint = std::ranges::any_of(
        mChoices, [](const Button& button) { return button->mCurrentChoiceInfo.UseHint; });
    Debug::LogFormat("힌트 사용 여부 : {0}", hasHint);
    mHint->SetActive(hasHint);
    admin.ChangeTouchState(false);
    co_await TakePressesOnceShown({mChoices.begin(), mChoices.end()});

    const Button chosen = co_await AwaitAnswer();
    mChoiceText = chosen->mText->GetText();
    co_await DismissButtons(chosen);
    if (uiControl) ui.ForcedSetTopUI();
    // Logged before Reset, which clears the speaker's name and colour. A caller has to set both
    // anew for each choice.
    ui.mPopupBackLog->CreateLog(classic::PopupBackLog::LogType::TYPE_A,
                                {.script = mChoiceText,
                                 .name = mBackLogName,
                                 .isChoice = true,
                                 .nameColor = mBackLogNameColor});

    // The toast and the factors both come from the chosen button's info, so they are awaited
    // before Reset touches the buttons.
    co_await chosen->Check_Toast(kToastSeconds);
    co_await ui.FactorAnimation(chosen->mCurrentChoiceInfo.FactorInfo);

    Reset();
    if (callback) callback();
    // paidLine still holds the value taken before Reset. Asked again here, the reset buttons could
    // answer differently and the offers would stay aside.
    if (paidLine && ui.mBuff_Vip)
        ui.mBuff_Vip->StandAside(buff::GameBuff_Vip::Cover::PaidChoice, false);
    admin.ChangeTouchState(true);
    admin.mContinueNext = true;
}

Task<> Choice_Controller::ShowButtons(std::vector<std::string> entries, std::string itemName,
                                      std::string subIdx) {
    // Every button takes its place, unseen, before the first one comes in.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // at() throws when a line has more entries than there are buttons, which also keeps the
        // unchecked mChoices[i] in the second loop within range.
        const Button& button = mChoices.at(i);
        button->mAnim->SetEnabled(false);
        button->mCanvasGroup->SetAlpha(0);
        button->SetActive(true);
    }
    mGradation->SetActive(true);
    Fade(mGradation, 1, kFadeSeconds);

    if (!itemName.empty()) {
        mItemNameText->SetText("· " + itemName);
        mItemNameCG->SetActive(true);
        Fade(mItemNameCG, 1, kFadeSeconds).SetEase(Ease::InOutQuart);
        // The first button starts halfway through the name's fade, 0.2 of its 0.4 seconds.
        co_await Seconds(kFadeSeconds / 2);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Button button = mChoices[i];
        // With subIdx "2_" the buttons become "2_0" and "2_1"; with an empty one, "0" and "1".
        button->SetChoice(subIdx + std::to_string(i), entries[i]);
        // Half the length of the button's current state: with a clip of one second the next button
        // starts after 0.5, while this one is still moving.
        co_await Seconds(button->mAnim->GetState().length / 2);
    }
}

Task<Choice_Controller::Button> Choice_Controller::AwaitAnswer() {
    while (true) {
        co_await engine::EndOfFrame();
        // If two buttons are pressed within the same frame, the one that stands first in mChoices
        // wins.
        const auto pressed = std::ranges::find_if(
            mChoices, [](const Button& button) { return button->mIsSelected; });
        if (pressed == mChoices.end()) continue;
        const Button button = *pressed;
        // A button already being sent or accepted is not sent a second time. After a refusal
        // mSelectEnd is still false, so the loop goes back to waiting.
        if (!button->mSelectIng && !button->mSelectEnd) co_await button->Select();
        if (button->mSelectEnd) co_return button;
    }
}

Task<> Choice_Controller::DismissButtons(Button chosen) {
    mHint->SetActive(false);
    for (const auto& caption : {mItemNameCG, mTipCG}) {
        if (caption->IsActiveSelf())
            Fade(caption, 0, kCaptionFadeOutSeconds).SetEase(Ease::InOutQuart);
    }
    Fade(mGradation, 0, kGradationFadeOutSeconds);
    chosen->mGemParticle->SetActive(false);

    for (const Button& button : mChoices) {
        button->mAnim->SetTrigger(button == chosen ? "Selected" : "NotSelected");
    }
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::sound_button_star2);
    // The triggers need a frame to take hold before the state's length is read. The first button's
    // length then stands for the whole column, whether or not it was the chosen one.
    co_await engine::EndOfFrame();
    co_await Seconds(mChoices.front()->mAnim->GetState().length);
}

// This does not stop a SetChoice that is still waiting for its answer; the caller has to stop that
// task itself, as Choice_Dress does.
Task<> Choice_Controller::EndChoice() {
    Deactivate();
    co_await Fade(RootCanvas(), 0, kFadeSeconds);
    Reset();
}

// Stays true while a pressed button is being sent, which lets Choice_Dress refuse to turn to
// another costume meanwhile.
bool Choice_Controller::IsSelect() const {
    return std::ranges::any_of(mChoices, [](const Button& button) { return button->mIsSelected; });
}

void Choice_Controller::PutHintOverAnswers() {
    if (mHintOverAnswers) mHint->GetObject().SetParent(mHintOverAnswers);
}

void Choice_Controller::Reset() {
    if (mHintInCorner) mHint->GetObject().SetParent(mHintInCorner);
    mItemNameCG->SetActive(false);
    mHint->SetActive(false);
    mItemNameText->SetText("");
    // A fade left running would go on writing its alpha after the zero set here, so it is killed
    // first.
    for (const auto& group : {mItemNameCG, mGradation, mTipCG}) {
        engine::KillTweens(group);
        group->SetAlpha(0);
    }
    // EndChoice fades the whole canvas to 0. Without this the next choice would play unseen.
    if (mRootCanvas) mRootCanvas->SetAlpha(1);
    for (const Button& button : mChoices) button->ResetChoice();
    mBackLogName.clear();
    mBackLogNameColor.reset();
}

}  // namespace quillmere::action
