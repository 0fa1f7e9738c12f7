#pragma once

#include <memory>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Material;
class RenderTarget;

QM_ENUM(CameraClear, Color, Nothing);

/// An orthographic view, centred on its object. Enabled cameras draw in order of depth.
class Camera final : public Component {
public:
    static void Describe(Schema<Camera>& s);

    /// The enabled cameras, lowest depth first.
    static std::vector<Ref<Camera>> All();
    /// The first enabled camera marked `main`, else the first that draws to the screen, or none.
    static Ref<Camera> Main();

    /// Half the height of the view, in world units.
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size);
    float Depth() const { return mDepth; }
    void SetDepth(float depth);
    CameraClear GetClearMode() const { return mClearMode; }
    void SetClearMode(CameraClear mode);
    Color BackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(Color color);
    /// One bit for each object layer that it sees.
    int CullingMask() const { return mCullingMask; }
    void SetCullingMask(int mask);

    /// The part of the screen or target that it fills, in fractions.
    Rect Viewport() const { return mViewport; }
    void SetViewport(Rect viewport);
    Rect PixelRect() const;
    float Aspect() const;

    /// None stands for the screen.
    const std::shared_ptr<RenderTarget>& Target() const { return mTarget; }
    void SetTarget(std::shared_ptr<RenderTarget> target);

    /// The material that the finished picture passes through as its main texture, or none.
    const std::shared_ptr<Material>& PostPass() const { return mPostPass; }
    void SetPostPass(std::shared_ptr<Material> material);

    /// Screen points are pixels from the lower-left corner.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Affine WorldToScreen() const;

    /// Draws into its target now, whether it is enabled or not. Does nothing without a target.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

    float mOrthographicSize = 6.4f;
    float mDepth = 0;
    CameraClear mClearMode = CameraClear::Color;
    Color mBackgroundColor{0, 0, 0, 1};
    int mCullingMask = -1;
    Rect mViewport{0, 0, 1, 1};
    bool mMain = false;
    std::shared_ptr<RenderTarget> mTarget;
    std::shared_ptr<Material> mPostPass;
};

}  // namespace quillmere::engine
