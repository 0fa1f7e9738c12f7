#pragma once

#include "engine/canvas/selectable.h"
#include "engine/scene/bound_event.h"

namespace quillmere::engine {

/// A control that is clicked.
class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Button>& s);

    Button();

    /// Clicks it as the player would: nothing happens unless it accepts input.
    void Press();
    void OnPointerClick(PointerEvent& event) override;

    BoundEvent<> onClick;
};

/// Lets a template bind methods to the press and the release of its object.
class PointerTrigger final : public Component,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public PointerExitHandler {
public:
    static void Describe(Schema<PointerTrigger>& s);

    void OnPointerDown(PointerEvent&) override { onDown.Invoke(); }
    void OnPointerUp(PointerEvent&) override { onUp.Invoke(); }
    void OnPointerExit(PointerEvent&) override { onExit.Invoke(); }

    BoundEvent<> onDown;
    BoundEvent<> onUp;
    BoundEvent<> onExit;
};

}  // namespace quillmere::engine
