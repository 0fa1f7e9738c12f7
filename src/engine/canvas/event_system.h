#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/canvas/pointer_event.h"

namespace quillmere::engine {

class Graphic;
class Input;
struct Touch;

/// The frontmost graphic that takes the pointer at a screen point, or none.
Ref<Graphic> HitTest(Vec2 screenPoint);

/// Turns the input into pointer events for what is under each finger.
class EventSystem {
public:
    static EventSystem& Current();

    /// While it is off, no events are sent; the touch list is still filled.
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    /// The control that was pressed last, until something else is pressed.
    Ref<Object> Selected() const { return mSelected; }
    void SetSelected(Ref<Object> object);

    /// Whether the pointer is over anything that takes it.
    bool IsPointerOverObject() const;

    /// Called by the input at the start of each frame.
    void Process(const Input& input);

private:
    struct Pointer {
        PointerEvent event;
        Ref<Object> clickTarget;
        /// The objects that it has entered, innermost first.
        std::vector<Ref<Object>> entered;
        bool down = false;
    };

    void ProcessTouch(const Touch& touch);
    void ProcessMouse(const Input& input);
    void MoveTo(Pointer& pointer, Vec2 position);
    void UpdateEntered(Pointer& pointer);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer);
    void Leave(Pointer& pointer);

    std::map<int, Pointer> mPointers;
    Ref<Object> mSelected;
    std::uint64_t mHoverTestedAt = 0;
    bool mEnabled = true;
};

}  // namespace quillmere::engine
