/*
 * Sorts pointer events into presses, clicks, one-finger drags and two-finger pinches. A one-finger
 * drag is also passed on to the parents, so that a list around this object can still scroll; a
 * second finger ends it for them. The stored event tells whether the parents are in the middle of
 * a drag.
 */
#include "ui/widgets/input_procedure.h"

#include "engine/canvas/input.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(InputProcedure);

void InputProcedure::Describe(Schema<InputProcedure>& s) {
    QM_FIELD(useDualDrag);
    QM_FIELD(onPointerDown);
    QM_FIELD(onPointerUp);
    QM_FIELD(onClick);
    QM_FIELD(onDrag);
}

void InputProcedure::OnEnable() {
    // Only the component that finds the count at zero switches multi-touch on and remembers the
    // former setting.
    if (!useDualDrag || *usingDualDragCount != 0) return;
    oldMultiTouchEnabledFlag = Input::Current().MultiTouchEnabled();
    Input::Current().SetMultiTouchEnabled(true);
    usingDualDragCount = 1;
}

void InputProcedure::OnDisable() {
    // An empty flag means that this component changed nothing and has nothing to restore.
    if (!oldMultiTouchEnabledFlag) return;
    Input::Current().SetMultiTouchEnabled(*std::exchange(oldMultiTouchEnabledFlag, std::nullopt));
    usingDualDragCount = 0;
}

void InputProcedure::OnPointerDown(PointerEvent& event) {
    isPointerDown = true;
    onPointerDown.Invoke(event.position);
    // A second finger coming down during a drag closes it for the parents before a pinch begins.
    EndSingleTouchDrag();
}

void InputProcedure::OnPointerUp(PointerEvent& event) {
    onPointerUp.Invoke(event.position);
}

void InputProcedure::OnPointerClick(PointerEvent& event) {
    // Any drag since the press has cleared isPointerDown, so letting go after a drag is no click.
    if (isPointerDown) onClick.Invoke(event.position);
}

void InputProcedure::OnBeginDrag(PointerEvent& event) {
    if (Input::Current().TouchCount() >= 2) return EndSingleTouchDrag();
    Bubble(GetObject().Parent(), &BeginDragHandler::OnBeginDrag, event);
    lastSingleTouchEventData = event;
}

void InputProcedure::OnDrag(PointerEvent& event) {
    isPointerDown = false;
    const auto touches = Input::Current().Touches();
    if (touches.size() >= 2) {
        if (useDualDrag) Pinch(touches[0].position, touches[1].position);
        return;
    }
    onDrag.Invoke(event.delta);
    // Without a stored event the parents saw no beginning, or have already seen the end, so they
    // get no movement either.
    if (!lastSingleTouchEventData) return;
    lastSingleTouchEventData = event;
    Bubble(GetObject().Parent(), &DragHandler::OnDrag, event);
}

void InputProcedure::OnEndDrag(PointerEvent&) {
    if (Input::Current().TouchCount() <= 1 && lastSingleTouchEventData) {
        EndSingleTouchDrag();
    } else {
        // The next pinch must measure afresh instead of comparing with the distance of the last
        // one.
        isFirstDualTouch = true;
    }
}

void InputProcedure::OnScroll(PointerEvent& event) {
    constexpr float kRatioOfANotch = 1.1f;
    constexpr float kFingerDistance = 100;
    if (!useDualDrag) {
        Bubble(GetObject().Parent(), &ScrollHandler::OnScroll, event);
        return;
    }
    // The wheel imitates a pinch: one notch up gives a ratio of 1.1 and a change of 10 on both
    // axes, one notch down about 0.91 and -9.1.
    const float ratio = std::pow(kRatioOfANotch, event.scrollDelta.y);
    onDualDrag.Invoke(event.position, Vec2(kFingerDistance * (ratio - 1)), ratio);
}

void InputProcedure::EndSingleTouchDrag() {
    // The event is emptied before it is passed on, so a repeated call sends no second end.
    if (auto drag = std::exchange(lastSingleTouchEventData, std::nullopt)) {
        Bubble(GetObject().Parent(), &EndDragHandler::OnEndDrag, *drag);
    }
}

void InputProcedure::Pinch(Vec2 first, Vec2 second) {
    const Vec2 distance = glm::abs(first - second);
    // The first call only records the centre, which then stays fixed, and the distance. If the
    // fingers go from 100 to 120 apart horizontally, the next call reports a change of (20, 0) and
    // a ratio of 1.2.
    if (std::exchange(isFirstDualTouch, false)) {
        dualTouchCenter = (first + second) / 2.f;
    } else {
        const float oldLength = glm::length(oldDistance);
        if (Approximately(oldLength, 0)) return;
        onDualDrag.Invoke(dualTouchCenter, distance - oldDistance,
                          glm::length(distance) / oldLength);
    }
    oldDistance = distance;
}

}  // namespace quillmere::ui
