#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quillmere::engine {

class Component;
class Object;

/// One pointer, from its press to its release. Positions are screen pixels from the lower left;
/// `ScreenToLocal` in canvas.h brings them into a rectangle.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    /// The movement since the last event; when a drag begins, since the press.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    /// Wheel notches; y is positive away from the player.
    Vec2 scrollDelta{0};

    /// What is under the pointer now.
    Ref<Object> hit;
    /// The objects that took the press and that take the drag.
    Ref<Object> pressed;
    Ref<Object> dragged;

    bool dragging = false;
    /// A handler may clear these: to call the click off, to start dragging at the first movement.
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

// A component takes an event by deriving from its handler. An event goes to the nearest object, at
// or above the one that was hit, which has an enabled handler for it.

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Goes to the object that took the press, also when a drag takes the pointer away from it.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// Enter and exit go to the object that was hit and to all its ancestors.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

/// Decides which object takes a drag; the three handlers below are asked on that object.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

/// A press that may become a drag.
struct PotentialDragHandler {
    virtual ~PotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// Told when its object becomes the event system's selection, and when a press elsewhere ends that.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

/// Has a say in whether its object, and those under it, are hit at a point.
struct RaycastFilter {
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

namespace detail {

using ComponentTest = bool (*)(Component&);

template <class Handler>
bool Is(Component& component) {
    return dynamic_cast<Handler*>(&component) != nullptr;
}

Ref<Object> FindReceiver(Ref<Object> from, ComponentTest test);
void CallReceivers(Ref<Object> object, ComponentTest test,
                   const std::function<void(Component&)>& call);
Ref<Object> ParentOf(const Ref<Object>& object);

}  // namespace detail

/// The nearest object at or above `from` with an enabled `Handler`, or none.
template <class Handler>
Ref<Object> FindHandler(Ref<Object> from) {
    return detail::FindReceiver(std::move(from), &detail::Is<Handler>);
}

/// Calls every enabled handler on one object: `Send(object, &DragHandler::OnDrag, event)`.
template <class Handler, class... Args>
void Send(Ref<Object> object, void (Handler::*method)(Args&...), Args&... args) {
    detail::CallReceivers(std::move(object), &detail::Is<Handler>, [&](Component& component) {
        (dynamic_cast<Handler&>(component).*method)(args...);
    });
}

/// Sends to the nearest object at or above `from` that handles it, and returns that object.
/// From a parent, this passes an event on.
template <class Handler>
Ref<Object> Bubble(Ref<Object> from, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    Ref<Object> receiver = FindHandler<Handler>(std::move(from));
    Send(receiver, method, event);
    return receiver;
}

/// Sends to every object above `from`, nearest first.
template <class Handler>
void SendToAncestors(const Ref<Object>& from, void (Handler::*method)(PointerEvent&),
                     PointerEvent& event) {
    for (auto above = detail::ParentOf(from); above; above = detail::ParentOf(above)) {
        Send(above, method, event);
    }
}

}  // namespace quillmere::engine
