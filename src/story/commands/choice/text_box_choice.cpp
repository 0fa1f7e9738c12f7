/*
 * Shows an answer as text in a box, with a stripe of gloss that sweeps over it while it is
 * unlocked. `Initialize` dresses the box and makes the stripe once, and each `StartAnimation`
 * restarts the sweep. `SetNormalBtn` turns the same object into a plain button with an action of
 * its own, without going through `SetObject`.
 */
#include "story/commands/choice/text_box_choice.h"

#include "engine/anim/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/mask.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/classic/scene_story.h"
#include "story/commands/skin.h"
#include "story/tables/managers/ui_table_manager.h"

namespace quillmere::commands {

using namespace engine;

namespace {

/// At 0 the stripe is just outside the box's left edge, at 1 just outside its right one.
void PlaceGloss(Transform& stripe, float progress) {
    // Anchor and pivot move against each other. At 0 the stripe's right edge lies on the box's
    // left edge, at 0.5 the two centres meet, and at 1 its left edge lies on the box's right edge.
    stripe.SetAnchors({progress, 0}, {progress, 1});
    stripe.SetPivot({1 - progress, 0.5f});
}

}  // namespace

QM_COMPONENT(TextBoxChoice_GaugeType);

void TextBoxChoice_GaugeType::Describe(Schema<TextBoxChoice_GaugeType>& s) {
    s.Base<Choice>();
    QM_FIELD(mAnimation);
    QM_FIELD(mTextBox);
    QM_FIELD(mHintBox);
    QM_FIELD(mLockImg);
    QM_FIELD(mText);
    QM_FIELD(mLockText);
}

void TextBoxChoice_GaugeType::Initialize() {
    InsertImage();
    ChoiceBoxReset();
    mText->SetColor(
        tables::UITableManager::Instance().Get_Color("TextBoxChoice_Normal", "Text_Base"));
    // `Initialize` may run again, and a second call would add another mask and another stripe.
    if (!mGlossy) CreateGloss();
    Choice::Initialize();
}

void TextBoxChoice_GaugeType::InsertImage() {
    Skin(mTextBox, "btn_talk");
    Skin(mHintBox, "btn_talk");
    Skin(mLeftGauge, "btn_talk_select1");
    Skin(mRightGauge, "btn_talk_select2");
    Skin(mLockImg, "btn_talk_lock");
}

void TextBoxChoice_GaugeType::CreateGloss() {
    // The stripe rests outside the box at both ends of its sweep, and the mask hides it there. For
    // that it has to be a child of the text box.
    mTextBox->GetObject().AddComponent<Mask>();
    mGlossy = Instantiate("Prefabs/UIGlossyEffect", mTextBox->GetObject());
}

void TextBoxChoice_GaugeType::SetObject(int idx, std::string text, std::string command,
                                        std::string isObtain) {
    mText->SetText(classic::Scene_Story::ReplaceString(text));
    Choice::SetObject(idx, std::move(text), std::move(command), std::move(isObtain));
}

void TextBoxChoice_GaugeType::SetLockState(std::string_view message) {
    mLockImg->SetActive(true);
    mLockText->SetText(classic::Scene_Story::ReplaceString(message));
    Choice::SetLockState(message);
}

void TextBoxChoice_GaugeType::SetUnlockState() {
    mLockImg->SetActive(false);
    Choice::SetUnlockState();
}

void TextBoxChoice_GaugeType::StartAnimation() {
    Choice::StartAnimation();
    // An old loop left running would move the same stripe as the new one.
    mGlossySequence.Stop();
    PlaceGloss(mGlossy->GetTransform(), 0);
    // The lock is read only here, so the lock state must be set before this call.
    if (!mLockImg->IsActiveSelf()) mGlossySequence = StartTask(Gleam());
}

// Never ends by itself; stopping `mGlossySequence` ends it. One round takes about 4.5 seconds:
// half a second's wait, a sweep of one second driven by frame time, and three seconds at rest.
Task<> TextBoxChoice_GaugeType::Gleam() {
    Transform& stripe = mGlossy->GetTransform();
    while (true) {
        co_await Seconds(0.5f);
        for (float progress = 0; progress < 1; progress += GetTime().delta) {
            PlaceGloss(stripe, progress);
            co_await NextFrame();
        }
        PlaceGloss(stripe, 0);
        co_await Seconds(3);
    }
}

void TextBoxChoice_GaugeType::EndAnimation() {
    mAnimation->SetTrigger(mIsSelect ? "Selected" : "NotSelected");
}

bool TextBoxChoice_GaugeType::IsComingIn() const {
    return IsActive() && mAnimation->GetState().name == "Show" && mAnimation->IsPlaying();
}

void TextBoxChoice_GaugeType::GrayTween() {
    TweenFade(mTextBox, 0.6f, 0.5f);
}

void TextBoxChoice_GaugeType::ChoiceBoxReset() {
    // Ends a fade begun by `GrayTween`, which would otherwise go on changing the colour after it
    // is set to white.
    KillTweens(mTextBox);
    mTextBox->SetColor(Color::White());
}

void TextBoxChoice_GaugeType::SetNormalBtn(std::string_view btnText, std::function<void()> action) {
    // A missing stripe means that `Initialize` has not run yet. The unlocking below comes before
    // `StartAnimation`, which leaves a locked box without its sweep.
    if (!mGlossy) Initialize();
    SetUnlockState();
    SetNomalState("");
    StartAnimation();
    mText->SetText(btnText);
    mBtnClickEvent = std::move(action);
}

}  // namespace quillmere::commands
