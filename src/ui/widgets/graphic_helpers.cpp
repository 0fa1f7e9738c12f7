/*
 * Small visual helpers: a light that runs along a row of graphics, clip players that restart, an
 * overlay that clears itself, and soft clipping for lists. The components act when they are
 * enabled or disabled. The clipping is called from outside in two steps, one that computes the
 * shader's values and one that puts the materials on images and labels.
 */
#include "ui/widgets/graphic_helpers.h"

#include "engine/anim/animation.h"
#include "engine/canvas/image.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(CirculateAlpha);

void CirculateAlpha::Describe(Schema<CirculateAlpha>& s) {
    QM_FIELD(_graphics);
    QM_FIELD(_easeType);
    QM_FIELD(_duration);
    QM_FIELD(_sharpness);
}

void CirculateAlpha::OnEnable() {
    _tweener = TweenValue(*this, 0.f, 1.f, _duration, [this](float place) { ShowLightAt(place); })
                   .SetEase(_easeType)
                   .SetLoops(Tween::kForever, LoopType::Yoyo);
}

void CirculateAlpha::ShowLightAt(float place) const {
    const float last = static_cast<float>(_graphics.size()) - 1;
    for (std::size_t i = 0; i < _graphics.size(); ++i) {
        // Each graphic has a place from 0 to 1 by its index, and its alpha falls with the distance
        // from the light. With five graphics, the light at 0.5 and a sharpness of 1, the alphas
        // are 0.5, 0.75, 1, 0.75, 0.5; a sharpness of 2 squares them and narrows the light.
        const float distance = std::abs(place - InverseLerp(0, last, static_cast<float>(i)));
        if (_graphics[i]) _graphics[i]->SetAlpha(std::pow(Clamp01(1 - distance), _sharpness));
    }
}

QM_COMPONENT(UGUIResetTween);
QM_COMPONENT(UGUIResetTweens);

void UGUIResetTweens::OnEnable() {
    for (const auto& player : GetObject().GetComponents<Animation>()) {
        // A negative speed is turned positive, so that a clip last played backwards starts
        // forwards.
        player->SetSpeed(std::abs(player->Speed()));
        player->Play();
    }
}

QM_COMPONENT(OverlayImageScript);

void OverlayImageScript::Describe(Schema<OverlayImageScript>& s) {
    QM_FIELD(OverlayImage);
}

void OverlayImageScript::OnDisable() {
    constexpr float kAlmostWhite = 0.99609375f;
    if (OverlayImage) OverlayImage->SetColor({kAlmostWhite, kAlmostWhite, kAlmostWhite, 0});
}

QM_COMPONENT(GraphicIgnoreRaycast);

void GraphicIgnoreRaycast::Describe(Schema<GraphicIgnoreRaycast>& s) {
    QM_FIELD(AcceptMouse);
}

SoftClipHelper::Materials SoftClipHelper::SetSoftClipFactors(const Object& content, Vec2 softness,
                                                             Vec2 correction, Materials materials) {
    const Object* window = content.RawParent();
    const Ref<Camera> camera = Camera::Main();
    if (!window || !window->RawParent() || !camera) return materials;
    // An empty window would make the divisions by its half size below meaningless.
    if (window->GetTransform().GetRect().IsEmpty()) return materials;

    const Vec2 half = window->GetTransform().Size() / 2.f;
    const Vec2 onScreen =
        camera->WorldToScreenPoint(window->RawParent()->GetTransform().WorldPosition());
    // The offset from the middle of the screen, counted in half window sizes and negated: a window
    // parent 100 to the right, with a half width of 200 and no correction, gives -0.5.
    const Vec2 centre = -(correction + onScreen - glm::floor(Screen::Size() / 2.f)) / half;
    const auto sharpness = [&](int axis) {
        // A half size of 200 with a softness of 20 gives 10. No softness takes a fixed high value
        // instead of a division by zero.
        return softness[axis] > 0 ? half[axis] / softness[axis] : 1000;
    };
    const Vec4 range(centre, 1.f / half);
    const Vec4 args(sharpness(0), sharpness(1), -0.f, 1);
    for (const auto& material : materials) {
        if (!material) continue;
        material->SetVector("_ClipRange0", range);
        material->SetVector("_ClipRange1", range);
        material->SetVector("_ClipArgs0", args);
        material->SetVector("_ClipArgs1", args);
    }
    return materials;
}

Task<> SoftClipHelper::SetSoftClipping(Ref<Object> target, Materials materials) {
    if (!target || !materials[0] || !materials[1]) co_return;
    // Collected before the wait, so objects added during that frame keep their materials. Each one
    // is checked again afterwards, since it may be gone by then.
    const auto images = target->GetComponentsInChildren<Image>();
    const auto labels = target->GetComponentsInChildren<Text>();
    co_await NextFrame();
    for (const auto& image : images) {
        if (image) image->SetMaterial(materials[0]);
    }
    for (const auto& label : labels) {
        if (label) label->SetMaterial(materials[1]);
    }
}

}  // namespace quillmere::ui
