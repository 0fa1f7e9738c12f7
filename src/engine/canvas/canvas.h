#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/gfx/drawable.h"

namespace quillmere::engine {

class Camera;

QM_ENUM(RenderMode, Overlay, Camera, World);

/// Draws the graphics at and under its object, in tree order. A root canvas covers the screen or
/// its camera's view, and is never smaller than the reference size in its own units. One inside
/// another is part of that, unless it overrides sorting.
class Canvas final : public Drawable {
public:
    static constexpr Vec2 kReferenceSize{720, 1280};

    static void Describe(Schema<Canvas>& s);

    /// Fits every root canvas and runs the pending layout, as each frame does before it draws.
    static void ForceUpdate();
    /// The enabled canvases that draw by themselves, the frontmost first.
    static std::vector<Canvas*> FrontToBack();

    bool IsRoot() const { return !Enclosing(); }
    const Canvas& Root() const;

    RenderMode Mode() const { return Root().mMode; }
    void SetMode(RenderMode mode);
    /// The camera that shows it: the one that was set, else the main one. An overlay has none, and
    /// a canvas that finds none is drawn as an overlay.
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(Ref<Camera> camera);
    /// How far in front of its camera it stands; this only breaks ties in sorting.
    void SetPlaneDistance(float distance);

    bool OverridesSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrides);
    bool TakesPointer() const { return mRaycast; }
    void SetTakesPointer(bool takes) { mRaycast = takes; }

    /// Screen pixels in one unit of the root canvas.
    float ScaleFactor() const;
    Affine WorldToScreen() const;

    void Emit(DrawList& list) override;
    bool IsOverlay() const override;
    bool IsSeenBy(const Camera& camera) const override;

private:
    friend class CanvasList;

    void OnEnable() override;
    void OnDisable() override;

    const Canvas* Enclosing() const;
    bool DrawsItself() const;
    Vec2 PixelSize() const;
    void Fit();

    RenderMode mMode = RenderMode::Overlay;
    Ref<Camera> mCamera;
    Vec2 mReference = kReferenceSize;
    float mPlaneDistance = 0;
    bool mOverrideSorting = false;
    bool mRaycast = true;
};

// Between screen pixels and an object's own space, through the canvas above the object.
Affine LocalToScreen(const Object& object);
Vec2 ScreenToLocal(const Object& object, Vec2 screenPoint);
/// The upright screen rectangle around the object's rectangle.
Rect ScreenRect(const Object& object);

}  // namespace quillmere::engine
