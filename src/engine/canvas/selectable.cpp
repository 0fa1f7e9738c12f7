/*
 * Reduces the pointer, selection and interactable flags to one state and shows it on the target
 * graphic as a tint or a sprite. The event handlers set their flag and call RefreshState, which
 * works the state out afresh and hands it to the virtual DoStateTransition. A press also starts a
 * task that moves mPressDepth down and up again, and ModifyDrawing turns that depth into a shrink
 * while drawing. Disabling the control clears the flags and the depth, and enabling it shows the
 * current state at once.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

// Times for the full way down and the full way back.
constexpr float kPressSeconds = 0.07f;
constexpr float kReleaseSeconds = 0.16f;
/// A wide card gives way by no more than this on each side.
constexpr float kMaxPressInset = 8;
/// A control as large as this is a backdrop, whose edges must stay covered.
constexpr Vec2 kBackdropSize{700, 900};

}  // namespace

Color StateColors::Of(SelectionState state) const {
    // The order must match the enumerators of SelectionState, since the state is the index.
    const std::array colors{normal, highlighted, pressed, selected, disabled};
    return colors.at(static_cast<std::size_t>(state)) * multiplier;
}

QM_COMPONENT(Selectable);

void Selectable::Describe(Schema<Selectable>& s) {
    s.Field("interactable", &Selectable::mInteractable);
    s.Field("transition", &Selectable::mTransition);
    s.Field("target", &Selectable::mTargetGraphic);
    s.Field("colors", &Selectable::mColors);
    s.Field("pressedSprite", &Selectable::mPressedSprite);
    s.Field("disabledSprite", &Selectable::mDisabledSprite);
    s.Field("pressScale", &Selectable::mPressScale);
    QM_METHOD(SetInteractable);
}

void StateColors::Describe(Schema<StateColors>& s) {
    QM_FIELD(normal);
    QM_FIELD(highlighted);
    QM_FIELD(pressed);
    QM_FIELD(selected);
    QM_FIELD(disabled);
    QM_FIELD(multiplier);
    QM_FIELD(fadeDuration);
}

void Selectable::SetInteractable(bool interactable) {
    // Stores the new flag and compares it with the old one in one step; an unchanged flag causes
    // no refresh.
    if (interactable == std::exchange(mInteractable, interactable)) return;
    if (!interactable && mSelected) EventSystem::Current().SetSelected(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!mInteractable) return false;
    // The walk starts at the control's own object, so a group beside it counts as well. One
    // enabled group that is not interactable is enough to block the control, whatever the groups
    // further up say.
    for (const Object* object = &GetObject(); object; object = object->RawParent()) {
        const auto group = object->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->Interactable()) return false;
    }
    return true;
}

Ref<Graphic> Selectable::TargetGraphic() const {
    return mTargetGraphic ? mTargetGraphic : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    mTargetGraphic = std::move(graphic);
    RefreshState(true);
}

void Selectable::SetTransition(Transition transition) {
    // Shows the normal state by the old transition first, to take back its tint or sprite. The new
    // transition may not touch that property, and a pressed tint would otherwise remain after a
    // change to SpriteSwap.
    DoStateTransition(SelectionState::Normal, true);
    mTransition = transition;
    RefreshState(true);
}

void Selectable::SetColors(const StateColors& colors) {
    mColors = colors;
    RefreshState();
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order sets the precedence: disabled, pressed, selected, highlighted. A press shows only
    // while the pointer is inside, so sliding off the control ends the look and sliding back
    // restores it.
    if (mPointerDown && mPointerInside) return SelectionState::Pressed;
    if (mSelected) return SelectionState::Selected;
    return mPointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = State();
    DoStateTransition(state, instant);
    // A running animation reads the state itself in every frame and sinks again on a new press, so
    // a second task is not started beside it.
    if (state == SelectionState::Pressed && mPressScale != 1 && !mPressAnimation) {
        mPressAnimation = StartTask(AnimatePress());
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const Ref<Graphic> target = TargetGraphic();
    if (!target) return;
    if (mTransition == Transition::ColorTint) {
        // A duration of 0 sets the tint without a fade.
        target->CrossFadeColor(mColors.Of(state), instant ? 0 : mColors.fadeDuration);
    } else if (const auto image = target.As<Image>();
               image && mTransition == Transition::SpriteSwap) {
        image->SetOverrideSprite(state == SelectionState::Pressed    ? mPressedSprite
                                 : state == SelectionState::Disabled ? mDisabledSprite
                                                                     : nullptr);
    }
}

Task<> Selectable::AnimatePress() {
    // It always goes all the way down, so that even the quickest tap is seen to answer.
    bool sinking = true;
    do {
        co_await NextFrame();
        // Once begun, sinking lasts until the depth reaches 1, even after the release. On the way
        // back only a new press turns it round.
        sinking = State() == SelectionState::Pressed || (sinking && mPressDepth < 1);
        // At 60 frames a second a step is about 0.24 down and 0.1 up, which makes 5 frames to sink
        // and 10 to rise.
        const float step = GetTime().realDelta / (sinking ? kPressSeconds : kReleaseSeconds);
        const float depth = MoveTowards(mPressDepth, sinking ? 1 : 0, step);
        if (depth != std::exchange(mPressDepth, depth)) World::MarkChanged();
    } while (sinking || mPressDepth > 0);
}

void Selectable::ModifyDrawing(DrawState& state) const {
    if (mPressDepth <= 0) return;
    const Rect& rect = GetTransform().GetRect();
    // Both sides must reach the backdrop size for the shrink to be left out; a wide but low card
    // still shrinks.
    if (rect.IsEmpty() || glm::all(glm::greaterThanEqual(rect.Size(), kBackdropSize))) return;

    // The longer side decides. At 400 units the limit is 0.96, which overrides a press scale of
    // 0.94 and leaves 8 units on each side. At 100 units it is 0.84, and the press scale applies.
    const float limit = 1 - 2 * kMaxPressInset / std::max(rect.width, rect.height);
    const float scale =
        Lerp(1.0f, std::max(mPressScale, limit), glm::smoothstep(0.f, 1.f, mPressDepth));
    const Vec2 centre = GetTransform().LocalToWorld().Point(rect.Center());
    // Scaling alone would pull the control towards the origin. The shift by centre * (1 - scale)
    // maps the centre onto itself.
    state.shift = state.Place(Affine::From(centre * (1 - scale), 0, Vec2(scale)));
}

void Selectable::Select() {
    EventSystem::Current().SetSelected(GetObject());
}

void Selectable::OnPointerDown(PointerEvent&) {
    mPointerDown = true;
    // A press counts as inside even when no enter event came before it.
    mPointerInside = true;
    if (IsInteractable()) Select();
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    mPointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    mPointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    // mPointerDown stays set, so that coming back with the pointer still down shows the press
    // again.
    mPointerInside = false;
    RefreshState();
}

void Selectable::OnSelect() {
    mSelected = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    mSelected = false;
    RefreshState();
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    if (std::exchange(mSelected, false)) EventSystem::Current().SetSelected(nullptr);
    mPointerDown = false;
    mPointerInside = false;
    // The task has to stop before the depth is reset, as it writes the depth too.
    mPressAnimation.Stop();
    mPressDepth = 0;
    // Naming the class skips the overrides of subclasses: this takes back only the tint or sprite
    // that is set here.
    Selectable::DoStateTransition(SelectionState::Normal, true);
}

}  // namespace quillmere::engine
