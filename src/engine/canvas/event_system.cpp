/*
 * Turns touches and mouse input into calls on the handlers of the objects hit. Canvases are tested
 * from the front, and within one the tree is searched against its drawing order. A pointer keeps
 * its state between calls: the object under it, the chain it has entered and the targets fixed at
 * the press. A touch moves first, then presses, drags or releases, so that handlers see the
 * current position and hit. Disabling the system ends whatever is under way without a click.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>
#include <ranges>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

/// In units of the reference screen.
constexpr float kDragThreshold = 14;

// On a screen of 1080 by 2400 the ratios are 1.5 and 1.875, so the threshold is 14 * 1.5 = 21
// pixels.
float DragThresholdInPixels() {
    const Vec2 scale = Screen::Size() / Canvas::kReferenceSize;
    return kDragThreshold * std::min(scale.x, scale.y);
}

// One position in two spaces: raycast filters take the screen point, graphics the world point,
// which is computed once per canvas.
struct Probe {
    const Canvas& canvas;
    Vec2 screenPoint;
    Vec2 worldPoint;
};

// Returns the topmost graphic hit at or under the object. A null from the component loop closes
// the whole subtree, whereas a graphic that is no target only rules out itself, after its children
// had their turn.
Graphic* HitInTree(const Object& object, const Probe& probe) {
    Graphic* graphic = nullptr;
    for (const auto& each : object.RawComponents()) {
        Component* component = each.get();
        if (const auto* canvas = dynamic_cast<Canvas*>(component)) {
            // This canvas takes its own turn in the front to back order.
            if (canvas != &probe.canvas && canvas->OverridesSorting()) return nullptr;
            if (!canvas->IsEnabled() || !canvas->TakesPointer()) return nullptr;
        }
        if (!component->IsEnabled()) continue;
        const auto* filter = dynamic_cast<RaycastFilter*>(component);
        if (filter && !filter->IsRaycastLocationValid(probe.screenPoint)) return nullptr;
        if (auto* found = dynamic_cast<Graphic*>(component)) graphic = found;
    }
    // Later children are drawn over earlier ones and over the parent's graphic, so they are asked
    // first. They are asked even when the point lies outside the parent.
    for (const auto& child : object.RawChildren() | std::views::reverse) {
        if (!child->IsActiveSelf()) continue;
        if (Graphic* hit = HitInTree(*child, probe)) return hit;
    }
    if (!graphic || !graphic->IsRaycastTarget()) return nullptr;
    const Affine& toWorld = object.GetTransform().LocalToWorld();
    // An object scaled to zero has no inverse, and nothing of it to hit.
    if (toWorld.Determinant() == 0) return nullptr;
    return graphic->IsHitAt(toWorld.Inverse().Point(probe.worldPoint)) ? graphic : nullptr;
}

bool CanBeHit(const Canvas& canvas, Vec2 screenPoint) {
    // HitInTree begins at the canvas, so groups further up have to be checked here. Masks up there
    // are not, just as they do not clip a canvas that sorts by itself.
    for (const Object* at = &canvas.GetObject(); at; at = at->RawParent()) {
        const auto group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->BlocksRaycasts()) return false;
    }
    const Ref<Camera> camera = canvas.WorldCamera();
    // Without a camera only an overlay can be hit, not a canvas in World mode.
    if (!camera) return canvas.IsOverlay();
    return camera->IsActiveAndEnabled() && !camera->Target() && canvas.IsSeenBy(*camera) &&
           camera->PixelRect().Contains(screenPoint);
}

Ref<Object> ObjectAt(Vec2 screenPoint) {
    const Ref<Graphic> graphic = HitTest(screenPoint);
    return graphic ? &graphic->GetObject() : nullptr;
}

}  // namespace

Ref<Graphic> HitTest(Vec2 screenPoint) {
    if (!Rect::FromCorners(Vec2(0), Screen::Size()).Contains(screenPoint)) return nullptr;
    for (const Canvas* canvas : Canvas::FrontToBack()) {
        if (!CanBeHit(*canvas, screenPoint)) continue;
        const Probe probe{*canvas, screenPoint,
                          canvas->WorldToScreen().Inverse().Point(screenPoint)};
        if (Graphic* hit = HitInTree(canvas->GetObject(), probe)) return hit;
    }
    return nullptr;
}

EventSystem& EventSystem::Current() {
    return World::Current().Get<EventSystem>();
}

void EventSystem::SetSelected(Ref<Object> object) {
    if (object == mSelected) return;
    // The new selection is stored before OnDeselect runs. If that handler selects something else,
    // the check below keeps the outdated object from being told that it is selected.
    Send(std::exchange(mSelected, object), &SelectHandler::OnDeselect);
    if (mSelected == object) Send(object, &SelectHandler::OnSelect);
}

bool EventSystem::IsPointerOverObject() const {
    return static_cast<bool>(HitTest(Input::Current().PointerPosition()));
}

void EventSystem::Process(const Input& input) {
    if (!mEnabled) {
        // The map is emptied before handlers run, and the release still sends the up and end-drag
        // events. A finger that stays down is then ignored until it begins again.
        for (auto& [id, pointer] : std::exchange(mPointers, {})) {
            pointer.event.eligibleForClick = false;
            Release(pointer);
            Leave(pointer);
        }
        return;
    }
    for (const Touch& touch : input.Touches()) ProcessTouch(touch);
    // The mouse only gets its turn when there are no touches.
    if (input.Touches().empty()) ProcessMouse(input);
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer& pointer = mPointers[touch.fingerId];
    pointer.event.pointerId = touch.fingerId;
    if (touch.phase == TouchPhase::Began) {
        MoveTo(pointer, touch.position);
        Press(pointer);
        return;
    }
    // A touch whose beginning was not seen has no press to continue.
    if (!pointer.down || touch.phase == TouchPhase::Stationary) return;

    // The last phase passes through here too, so its movement still counts before the release.
    MoveTo(pointer, touch.position);
    if (touch.delta != Vec2(0)) Drag(pointer);
    if (touch.IsDown()) return;
    // A cancelled touch gets its up and exit events, but no click.
    if (touch.phase == TouchPhase::Canceled) pointer.event.eligibleForClick = false;
    Release(pointer);
    Leave(pointer);
}

void EventSystem::ProcessMouse(const Input& input) {
    Pointer& mouse = mPointers[Input::kMouse];
    const bool wheeled = input.WheelDelta() != Vec2(0);
    if (!input.IsHovering() && !wheeled) return Leave(mouse);

    // A mouse that rests over a still screen needs no hit test.
    const bool changed =
        std::exchange(mHoverTestedAt, World::ChangeCount()) != World::ChangeCount();
    // The change count was stored before the handlers run, so a change made by one of them brings
    // a new hit test on the next call.
    if (changed || wheeled || input.PointerPosition() != mouse.event.position) {
        MoveTo(mouse, input.PointerPosition());
    }
    if (!wheeled) return;
    mouse.event.scrollDelta = input.WheelDelta();
    Bubble(mouse.event.hit, &ScrollHandler::OnScroll, mouse.event);
    // Cleared so that later events of the mouse do not repeat the scroll.
    mouse.event.scrollDelta = Vec2(0);
}

void EventSystem::MoveTo(Pointer& pointer, Vec2 position) {
    pointer.event.delta = position - pointer.event.position;
    pointer.event.position = position;
    pointer.event.hit = ObjectAt(position);
    UpdateEntered(pointer);
}

void EventSystem::Leave(Pointer& pointer) {
    // With no hit the new chain is empty, so what was entered is sent an exit.
    pointer.event.hit = nullptr;
    UpdateEntered(pointer);
}

void EventSystem::UpdateEntered(Pointer& pointer) {
    std::vector<Ref<Object>> now;
    // The chain runs from the hit object up to its root. Moving from C in B in A to D in A sends
    // exits to C and B and an enter to D, while A hears nothing.
    for (auto object = pointer.event.hit; object; object = object->Parent()) now.push_back(object);
    // Stored before the calls, so handlers already find the new chain in place, and the loops work
    // on local copies.
    const auto before = std::exchange(pointer.entered, now);
    for (const auto& object : before) {
        if (!std::ranges::count(now, object))
            Send(object, &PointerExitHandler::OnPointerExit, pointer.event);
    }
    for (const auto& object : now) {
        if (!std::ranges::count(before, object))
            Send(object, &PointerEnterHandler::OnPointerEnter, pointer.event);
    }
}

void EventSystem::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    pointer.down = true;
    // MoveTo measured from the pointer's previous position, which for a new touch is not a
    // movement.
    event.delta = Vec2(0);
    event.pressPosition = event.position;
    event.dragging = false;
    event.eligibleForClick = true;
    event.useDragThreshold = true;

    // A press outside the selected object clears the selection.
    if (FindHandler<SelectHandler>(event.hit) != mSelected) SetSelected(nullptr);
    pointer.clickTarget = FindHandler<PointerClickHandler>(event.hit);
    event.pressed = FindHandler<PointerDownHandler>(event.hit);
    // Without a down handler, the up handler and then the click target stand in, so the event
    // still names what is pressed.
    if (!event.pressed) event.pressed = FindHandler<PointerUpHandler>(event.hit);
    if (!event.pressed) event.pressed = pointer.clickTarget;
    Send(event.pressed, &PointerDownHandler::OnPointerDown, event);

    // The drag target is fixed at the press and keeps receiving the drag after the pointer has
    // left it.
    event.dragged = FindHandler<DragHandler>(event.hit);
    Send(event.dragged, &PotentialDragHandler::OnInitializePotentialDrag, event);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    if (!event.dragged) return;
    if (!event.dragging) {
        const Vec2 moved = event.position - event.pressPosition;
        // Measured straight from the press, not along the path.
        if (event.useDragThreshold && glm::length(moved) < DragThresholdInPixels()) return;
        event.dragging = true;
        // The first drag carries the distance held back so far. At a threshold of 21, steps of 10,
        // 10 and 5 in one line begin the drag with a delta of 25, not 5.
        event.delta = moved;
        Send(event.dragged, &BeginDragHandler::OnBeginDrag, event);

        // What is being scrolled is not also being pressed or clicked.
        if (pointer.clickTarget != event.dragged) event.eligibleForClick = false;
        // Clearing the pressed object here keeps Release from sending it a second up event.
        if (event.pressed != event.dragged) {
            Send(std::exchange(event.pressed, nullptr), &PointerUpHandler::OnPointerUp, event);
        }
    }
    Send(event.dragged, &DragHandler::OnDrag, event);
}

void EventSystem::Release(Pointer& pointer) {
    // Clearing the flag first makes a repeated release do nothing.
    if (!std::exchange(pointer.down, false)) return;
    PointerEvent& event = pointer.event;
    Send(event.pressed, &PointerUpHandler::OnPointerUp, event);
    // The pointer may leave and come back, but it must end on something with the same click
    // target.
    if (event.eligibleForClick &&
        FindHandler<PointerClickHandler>(event.hit) == pointer.clickTarget) {
        Send(pointer.clickTarget, &PointerClickHandler::OnPointerClick, event);
    }
    // The up event and the click come before this, and the event still reads as dragging in all
    // three.
    if (event.dragging) Send(event.dragged, &EndDragHandler::OnEndDrag, event);
    event.dragging = false;
    event.pressed = nullptr;
    event.dragged = nullptr;
}

}  // namespace quillmere::engine
