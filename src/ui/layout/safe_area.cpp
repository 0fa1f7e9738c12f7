/*
 * Turns the screen's safe area into anchors, a size or a camera viewport. The followers share one
 * path: being enabled, a change of focus or a scene load calls FollowSafeArea, which each of them
 * answers in its own way. This runs many times, so results are worked out from the screen and from
 * remembered authored values, not from the previous result.
 */
#include "ui/layout/safe_area.h"

#include "engine/canvas/canvas.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

namespace {

// Anchors and viewports count in fractions of the screen: on 1000 by 2000 pixels, an area from (0,
// 100) to (1000, 1900) becomes (0, 0.05) to (1, 0.95).
Rect InScreenFractions(Rect area) {
    return Rect::FromCorners(area.Min() / Screen::Size(), area.Max() / Screen::Size());
}

}  // namespace

QM_COMPONENT(SafeAreaControllerBase);

void SafeAreaControllerBase::OnStart() {
    StartAsync([this]() -> Task<> {
        co_await Seconds(1);
        OnSafeArea();
    });
}

void SafeAreaControllerBase::OnSafeArea() {
    ApplySafeArea(Screen::SafeArea());
}

void SafeAreaControllerBase::ApplySafeArea(Rect area) {
    const Rect anchors = InScreenFractions(area);
    GetTransform().SetAnchors(anchors.Min(), anchors.Max());
}

void SafeAreaFollower::OnEnable() {
    // Loads are followed only while enabled, since OnDisable drops the subscription; the direct
    // call below catches up on what was missed.
    mSceneLoads =
        Scenes::Current().onLoaded.Add(*this, [this](const std::string&) { FollowSafeArea(); });
    FollowSafeArea();
}

QM_COMPONENT(SafeAreaController);

void SafeAreaController::Describe(Schema<SafeAreaController>& s) {
    QM_FIELD(mType);
    QM_METHOD(OnSafeArea);
}

void SafeAreaController::OnSafeArea() {
    ApplySafeArea(Screen::SafeArea());
}

void SafeAreaController::ApplySafeArea(Rect area) {
    const Rect anchors = InScreenFractions(area);
    const float top = mType == Type::Bottom ? 1 : anchors.Max().y;
    GetTransform().SetAnchors(anchors.Min(), {anchors.Max().x, top});
}

QM_COMPONENT(CSafeAreaFitter);

void CSafeAreaFitter::Describe(Schema<CSafeAreaFitter>& s) {
    QM_FIELD(_overridePrimaryPosition);
    QM_FIELD(_primaryPositionOverrider);
    QM_FIELD(_isReversed);
}

// These must be read before the first apply changes the rectangle, as every later apply starts
// from them.
void CSafeAreaFitter::OnCreate() {
    _primarySizeDelta = GetTransform().SizeDelta();
    _primaryAnchoredPosition =
        _overridePrimaryPosition ? _primaryPositionOverrider : GetTransform().AnchoredPosition();
}

Rect CSafeAreaFitter::rectTransformToScreenSpace(const Object& object) {
    const auto canvas = object.GetComponentInParent<Canvas>();
    const Rect whole = canvas ? canvas->GetTransform().WorldBounds() : Rect{};
    // No canvas, or one without extent, gives an empty rectangle and avoids a division by zero
    // below. A canvas 500 units wide on a screen of 1000 pixels counts 2 pixels to the unit.
    if (whole.IsEmpty()) return {};
    const Rect own = object.GetTransform().WorldBounds();
    const Vec2 pixels = Screen::Size() / whole.Size();
    return Rect::FromCorners((own.Min() - whole.Min()) * pixels,
                             (own.Max() - whole.Min()) * pixels);
}

void CSafeAreaFitter::apply() {
    if (!GetComponentInParent<Canvas>()) return;
    // Restored first, because GrowByOverreach measures the rectangle as it stands; otherwise a bar
    // already lengthened would be measured again.
    GetTransform().SetSizeDelta(_primarySizeDelta);
    GetTransform().SetAnchoredPosition(_primaryAnchoredPosition);
    if (_isReversed) {
        ShrinkByMargins();
    } else {
        GrowByOverreach();
    }
}

void CSafeAreaFitter::ShrinkByMargins() {
    // The pixel margins count as canvas units here, whatever the canvas's scale.
    const Vec2 before = Screen::SafeArea().Min();
    const Vec2 after = Screen::Size() - Screen::SafeArea().Max();
    Transform& transform = GetTransform();
    transform.SetSizeDelta(_primarySizeDelta - (before + after));
    // With a central pivot, margins of 100 below and 60 above take 160 off the height and lift the
    // centre by 20, so the lower edge moves in by 100 and the upper by 60.
    transform.SetAnchoredPosition(_primaryAnchoredPosition + (before - after) * transform.Pivot());
}

void CSafeAreaFitter::GrowByOverreach() {
    const Rect safe = Screen::SafeArea();
    const Rect own = rectTransformToScreenSpace(GetObject());
    // An edge inside the safe area adds nothing. A bar starting at pixel 0 where the safe area
    // starts at 100 reaches over by 100 pixels, which at a canvas scale of 2 lengthens it by 50
    // units.
    const Vec2 overreach =
        glm::max(safe.Min() - own.Min(), Vec2(0)) + glm::max(own.Max() - safe.Max(), Vec2(0));
    const float scale = GetComponentInParent<Canvas>()->ScaleFactor();
    GetTransform().SetSizeDelta(_primarySizeDelta + glm::roundEven(overreach / scale));
}

QM_COMPONENT(CameraPropertyOverrider);

void CameraPropertyOverrider::Describe(Schema<CameraPropertyOverrider>& s) {
    QM_FIELD(useFullSize);
}

void CameraPropertyOverrider::UpdateCameraProperty() {
    if (const auto camera = GetComponent<Camera>()) {
        camera->SetViewport(useFullSize ? Rect{0, 0, 1, 1} : SafeSize());
    }
}

Rect CameraPropertyOverrider::SafeSize() {
    const auto camera = GetComponent<Camera>();
    // Read before UpdateCameraProperty first replaces the viewport, and kept, since a later
    // reading would return this component's own result.
    if (camera && _primaryRectSize == Rect{}) _primaryRectSize = camera->Viewport();
    const Rect safe = InScreenFractions(Screen::SafeArea());
    const Rect& primary = _primaryRectSize;
    // An empty rectangle on either side would mean dividing by zero, so the safe area is used as
    // it is.
    if (safe.IsEmpty() || primary.IsEmpty()) return safe;
    return {safe.x + primary.x / safe.width, safe.y + primary.y / safe.height,
            safe.width / primary.width, safe.height / primary.height};
}

}  // namespace quillmere::ui
