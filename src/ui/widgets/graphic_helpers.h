#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/canvas/pointer_event.h"

namespace quillmere::ui {

/// A light that runs back and forth over a row of graphics.
class CirculateAlpha final : public engine::Component {
public:
    static void Describe(engine::Schema<CirculateAlpha>& s);

private:
    void OnEnable() override;
    void OnDisable() override { _tweener.Kill(); }
    void ShowLightAt(float place) const;

    std::vector<engine::Ref<engine::Graphic>> _graphics;
    engine::Ease _easeType = engine::Ease::Linear;
    float _duration = 1;
    float _sharpness = 1;

    engine::Tween _tweener;
};

/// Starts the clip players on its object over whenever it is shown.
class UGUIResetTweens final : public engine::Component {
    void OnEnable() override;
};

/// A marker without behaviour.
class UGUIResetTween final : public engine::Component {};

/// Clears an overlay image when it is hidden.
class OverlayImageScript final : public engine::Component {
public:
    static void Describe(engine::Schema<OverlayImageScript>& s);

private:
    void OnDisable() override;

    engine::Ref<engine::Image> OverlayImage;
};

/// Lets the pointer through its object and those under it, unless `AcceptMouse` is set.
class GraphicIgnoreRaycast final : public engine::Component, public engine::RaycastFilter {
public:
    static void Describe(engine::Schema<GraphicIgnoreRaycast>& s);

    bool IsRaycastLocationValid(engine::Vec2) const override { return AcceptMouse; }

    bool AcceptMouse = false;
};

/// Fades a list's content out at the edges of its window, with the soft-clip shader.
class SoftClipHelper {
public:
    /// For images, and for labels.
    using Materials = std::array<std::shared_ptr<engine::Material>, 2>;

    static Materials SetSoftClipFactors(const engine::Object& content, engine::Vec2 softness,
                                        engine::Vec2 correction, Materials materials);
    /// Puts the materials on what is under `target` now, one frame later.
    static engine::Task<> SetSoftClipping(engine::Ref<engine::Object> target, Materials materials);
};

}  // namespace quillmere::ui
