#include "ui/widgets/ugui_button_scale.h"

#include "engine/canvas/button.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(UGUIButtonScale);

void UGUIButtonScale::Describe(Schema<UGUIButtonScale>& s) {
    QM_FIELD(tweenTarget);
    QM_FIELD(hover);
    QM_FIELD(pressed);
    QM_FIELD(duration);
}

void UGUIButtonScale::OnStart() {
    if (std::exchange(mStarted, true)) return;
    if (!tweenTarget) tweenTarget = GetObject();
    mScale = tweenTarget->GetTransform().LocalScale();
    mButton = tweenTarget->GetComponent<Button>();
    // Its own answer to a press would add to this one.
    if (mButton) mButton->SetPressScale(1);
}

void UGUIButtonScale::OnEnable() {
    if (mStarted) ScaleBy(Vec2(1));
}

void UGUIButtonScale::OnDisable() {
    isPointerDown = isPointerEnter = false;
    mScaling.Kill();
    if (mStarted && tweenTarget) tweenTarget->GetTransform().SetLocalScale(mScale);
}

void UGUIButtonScale::Follow(bool& flag, bool value) {
    OnStart();
    // A release always counts, or a button that its own press disables would stay pressed.
    const bool ignored = mButton && !mButton->Interactable();
    if (flag == value || (ignored && value)) return;
    flag = value;
    ScaleBy(isPointerDown ? pressed : isPointerEnter ? hover : Vec2(1));
}

void UGUIButtonScale::ScaleBy(Vec2 factor) {
    if (!tweenTarget) return;
    mScaling.Kill();
    mScaling =
        TweenScale(tweenTarget, mScale * factor, duration).SetEase(Ease::InOutQuad).SetUnscaled();
}

}  // namespace quillmere::ui
