#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Canvas;
class DrawList;
class Material;
class Texture;
struct DrawItem;
struct DrawState;

/// Something that a canvas draws in its object's rectangle, and that the pointer can hit. On its
/// own it shows nothing, which makes it a touch area. A subclass that overrides a hook calls this
/// class's too.
class Graphic : public Component {
public:
    static void Describe(Schema<Graphic>& s);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { SetColor(mColor.WithAlpha(alpha)); }

    /// A second colour that multiplies the first; controls show their state with it.
    Color Tint() const { return mTint; }
    void SetTint(Color tint);
    /// Fades the tint, in real time.
    void CrossFadeColor(Color tint, float seconds);
    void CrossFadeAlpha(float alpha, float seconds);

    /// None stands for the default.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);

    bool IsRaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target);
    /// Whether a point of the object's own space hits it.
    bool IsHitAt(Vec2 localPoint) const;

    /// The nearest canvas at or above it, or none.
    Ref<Canvas> GetCanvas() const;

    /// None stands for plain white.
    virtual Texture* MainTexture() const { return nullptr; }
    /// Rebuilt, effects included, only after `SetVerticesDirty`.
    const Mesh& GetMesh();
    void SetVerticesDirty();
    void SetLayoutDirty();

    /// Where the values of its material show, as fractions of its rect (0,0 is its lower left):
    /// outside these, changing them changes no pixel. None: anywhere.
    void SetShownParts(std::vector<Rect> parts);
    /// Whether its colour and opacity, too, show only on those parts, as on a picture that is
    /// clear elsewhere.
    void SetColorsShowOnParts(bool onParts);

    /// Adds its mesh. One that has several overrides this, and starts each from `MakeItem`.
    virtual void Emit(DrawList& list, const DrawState& state);

    void OnFieldsChanged() override;

protected:
    /// Fills the empty `mesh`, in the object's own space and with `GetColor` in the vertices.
    virtual void PopulateMesh(Mesh& mesh) {}
    virtual void OnColorChanged() { SetVerticesDirty(); }
    /// Everything but the mesh.
    DrawItem MakeItem(const DrawState& state) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;

private:
    Task<> FadeTint(float seconds);

    Color mColor;
    Color mTint;
    Color mTintGoal;
    TaskHandle mTintFade;
    std::shared_ptr<Material> mMaterial;
    std::vector<Rect> mShownParts;
    bool mColorsShowOnParts = false;
    /// The same in the object's own space, for the rect of the last `MakeItem`.
    mutable std::vector<Rect> mShownArea;
    float mHitMargin = 0;
    bool mRaycastTarget = true;
    bool mMeshDirty = true;
    Mesh mMesh;
    Rect mMeshBounds;
};

/// Changes the mesh of the graphic on its object. Effects apply in their order on the object.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

    void OnFieldsChanged() override { SetVerticesDirty(); }

protected:
    void SetVerticesDirty() const;
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

/// The upright rectangle around a mesh.
Rect BoundsOf(const Mesh& mesh);

}  // namespace quillmere::engine
