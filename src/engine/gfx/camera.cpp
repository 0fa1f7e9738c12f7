/*
 * Holds the settings of an orthographic view and converts points between the world and the pixels
 * it covers. Enabling a camera adds it to the current `Renderer`, which `All` and `Main` then
 * search. The conversions build on each other: `PixelRect` gives the area, `WorldToScreen` maps
 * onto it, and the two point functions use that map or its inverse.
 */
#include "engine/gfx/camera.h"

#include "engine/gfx/material.h"
#include "engine/gfx/redraw.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(Camera);

void Camera::Describe(Schema<Camera>& s) {
    s.Field("orthographicSize", &Camera::mOrthographicSize);
    s.Field("depth", &Camera::mDepth);
    s.Field("clear", &Camera::mClearMode);
    s.Field("backgroundColor", &Camera::mBackgroundColor);
    s.Field("cullingMask", &Camera::mCullingMask);
    s.Field("viewport", &Camera::mViewport);
    s.Field("main", &Camera::mMain);
    s.Field("postPass", &Camera::mPostPass);
}

std::vector<Ref<Camera>> Camera::All() {
    const std::vector<Camera*> cameras = Renderer::Current().Cameras();
    return {cameras.begin(), cameras.end()};
}

// One pass serves both rules: a marked camera wins at once, even one with a target, while the
// first without a target is remembered as the fallback.
Ref<Camera> Camera::Main() {
    Camera* onScreen = nullptr;
    for (Camera* camera : Renderer::Current().Cameras()) {
        if (camera->mMain) return camera;
        if (!onScreen && !camera->mTarget) onScreen = camera;
    }
    return onScreen;
}

void Camera::SetOrthographicSize(float size) {
    SetAndRedraw(mOrthographicSize, size);
}

void Camera::SetDepth(float depth) {
    SetAndRedraw(mDepth, depth);
}

void Camera::SetClearMode(CameraClear mode) {
    SetAndRedraw(mClearMode, mode);
}

void Camera::SetBackgroundColor(Color color) {
    SetAndRedraw(mBackgroundColor, color);
}

void Camera::SetCullingMask(int mask) {
    SetAndRedraw(mCullingMask, mask);
}

void Camera::SetViewport(Rect viewport) {
    SetAndRedraw(mViewport, viewport);
}

void Camera::SetTarget(std::shared_ptr<RenderTarget> target) {
    SetAndRedraw(mTarget, std::move(target));
}

void Camera::SetPostPass(std::shared_ptr<Material> material) {
    SetAndRedraw(mPostPass, std::move(material));
}

Rect Camera::PixelRect() const {
    const Vec2 size = mTarget ? mTarget->Size() : Screen::Size();
    const auto toPixels = [size](Vec2 fraction) {
        // Corners are rounded rather than sizes, so views that share a fraction share an edge. On
        // 1001 pixels split at 0.25, one ends at 250 and the next begins there.
        return glm::round(Vec2(Clamp01(fraction.x), Clamp01(fraction.y)) * size);
    };
    return Rect::FromCorners(toPixels(mViewport.Min()), toPixels(mViewport.Max()));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty area counts as square, which avoids dividing by a zero height.
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Affine Camera::WorldToScreen() const {
    const Rect pixels = PixelRect();
    // The size is half the view's height: 1280 pixels at 6.4 give 1280 / 2 / 6.4 = 100 per unit. A
    // size of 0 or less gives 0, which puts every point at the centre.
    const float pixelsPerUnit = mOrthographicSize > 0 ? pixels.height / 2 / mOrthographicSize : 0;
    // The view follows its object's place and turn, but not its scale.
    const Affine& place = GetTransform().LocalToWorld();
    const float degrees = glm::degrees(std::atan2(place.axisX.y, place.axisX.x));
    // The world is moved so that the camera's place is the origin, then turned against the
    // camera's own turn, scaled, and put at the centre of the area.
    return Affine::From(pixels.Center(), -degrees, Vec2(pixelsPerUnit)) *
           Affine{.origin = -place.origin};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreen().Point(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreen().Inverse().Point(screen);
}

void Camera::Render() {
    Renderer::Current().Render(*this);
}

void Camera::OnEnable() {
    Renderer::Current().Add(*this);
}

void Camera::OnDisable() {
    Renderer::Current().Remove(*this);
}

void Camera::OnFieldsChanged() {
    World::MarkChanged();
}

}  // namespace quillmere::engine
