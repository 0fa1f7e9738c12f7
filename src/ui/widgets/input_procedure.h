#pragma once

#include <optional>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

/// Reports the presses, drags and pinches of one element. A drag with one finger also goes on to
/// the scroll view above it, until a second finger joins.
class InputProcedure final : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::PointerClickHandler,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler,
                             public engine::ScrollHandler {
public:
    static void Describe(engine::Schema<InputProcedure>& s);

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    /// A mouse has one finger, so its wheel pinches about the pointer.
    void OnScroll(engine::PointerEvent& event) override;

    // In screen pixels: the position, and for a drag the movement.
    engine::BoundEvent<engine::Vec2> onPointerDown;
    engine::BoundEvent<engine::Vec2> onPointerUp;
    engine::BoundEvent<engine::Vec2> onClick;
    engine::BoundEvent<engine::Vec2> onDrag;
    /// Where the pinch began, the change of the fingers' distance, and its ratio to the last one.
    engine::Event<engine::Vec2, engine::Vec2, float> onDualDrag;

private:
    void OnEnable() override;
    void OnDisable() override;
    void EndSingleTouchDrag();
    void Pinch(engine::Vec2 first, engine::Vec2 second);

    static inline engine::WorldLocal<int> usingDualDragCount{0};

    bool useDualDrag = false;

    std::optional<engine::PointerEvent> lastSingleTouchEventData;
    engine::Vec2 dualTouchCenter{0};
    engine::Vec2 oldDistance{0};
    bool isPointerDown = false;
    bool isFirstDualTouch = true;
    /// Held by the one that switched multi-touch on.
    std::optional<bool> oldMultiTouchEnabledFlag;
};

}  // namespace quillmere::ui
