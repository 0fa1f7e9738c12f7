#pragma once

#include "engine/anim/tween.h"
#include "engine/canvas/pointer_event.h"

namespace quillmere::engine {
class Button;
}

namespace quillmere::ui {

/// Scales an object while it is pressed or hovered.
class UGUIButtonScale final : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerEnterHandler,
                              public engine::PointerExitHandler {
public:
    static void Describe(engine::Schema<UGUIButtonScale>& s);

    void OnPointerDown(engine::PointerEvent&) override { Follow(isPointerDown, true); }
    void OnPointerUp(engine::PointerEvent&) override { Follow(isPointerDown, false); }
    void OnPointerEnter(engine::PointerEvent&) override { Follow(isPointerEnter, true); }
    void OnPointerExit(engine::PointerEvent&) override { Follow(isPointerEnter, false); }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void Follow(bool& flag, bool value);
    void ScaleBy(engine::Vec2 factor);

    engine::Ref<engine::Object> tweenTarget;
    engine::Vec2 hover{1};
    engine::Vec2 pressed{0.95f};
    float duration = 0.1f;

    engine::Ref<engine::Button> mButton;
    /// The target's scale at rest.
    engine::Vec2 mScale{1};
    engine::Tween mScaling;
    bool mStarted = false;
    bool isPointerDown = false;
    bool isPointerEnter = false;
};

}  // namespace quillmere::ui
