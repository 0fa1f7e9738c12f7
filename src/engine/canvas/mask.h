#pragma once

#include "engine/canvas/draw_state.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Graphic;

/// Base of the masks, which limit where the children of their object show and are hit. An object
/// has at most one.
class Masking : public Component, public RaycastFilter {
public:
    /// Emits the object's own graphic (may be none) and returns the state for the children.
    virtual DrawState Enter(DrawList& list, Graphic* graphic, const DrawState& state) = 0;
    /// After the children, with the arguments of `Enter`.
    virtual void Leave(DrawList& list, Graphic* graphic, const DrawState& state) {}

    bool IsRaycastLocationValid(Vec2 screenPoint) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Clips to the upright rectangle around its own. It is the cheapest mask: lists use it.
class RectMask final : public Masking {
public:
    static void Describe(Schema<RectMask>& s);

    DrawState Enter(DrawList& list, Graphic* graphic, const DrawState& state) override;

private:
    Vec2 mSoftness{0};
};

/// Cuts to the shape of the graphic on its object, with a hard edge.
class Mask final : public Masking {
public:
    static void Describe(Schema<Mask>& s);

    bool ShowsGraphic() const { return mShowGraphic; }
    void SetShowGraphic(bool show);

    DrawState Enter(DrawList& list, Graphic* graphic, const DrawState& state) override;
    void Leave(DrawList& list, Graphic* graphic, const DrawState& state) override;

private:
    bool mShowGraphic = true;
};

/// Fades by the opacity of the picture on its object, stretched over that picture's area.
class SoftMask final : public Masking {
public:
    static void Describe(Schema<SoftMask>& s);

    DrawState Enter(DrawList& list, Graphic* graphic, const DrawState& state) override;

private:
    bool mShowGraphic = false;
    SoftMaskArea mArea;
};

}  // namespace quillmere::engine
