#pragma once

#include "engine/anim/animated.h"
#include "engine/anim/skeleton/skeleton.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/drawable.h"

namespace quillmere::engine {

/// What the two components that show a skeleton have in common.
class SkeletonHolder : public Animated {
public:
    const std::shared_ptr<SkeletonData>& GetData() const { return mData; }
    /// Makes a new figure, with the skins and the animation of the template if it has them. None
    /// shows nothing.
    void SetData(std::shared_ptr<SkeletonData> data);
    /// None without data. It works while hidden too, and lasts until the next `SetData`.
    Skeleton* GetSkeleton();

protected:
    template <class Holder>
    static void DescribeSkeleton(Schema<Holder>& s);
    bool Animate(float seconds) override;
    /// Adds each batch as a copy of `item`.
    void EmitBatches(DrawList& list, DrawItem item);

private:
    std::shared_ptr<SkeletonData> mData;
    std::vector<std::string> mSkins;
    std::string mAnimation;
    std::optional<Skeleton> mSkeleton;
};

/// A skeleton on a canvas, with its origin on the object's pivot, in design units.
class SkeletonGraphic final : public Graphic, public SkeletonHolder {
public:
    static void Describe(Schema<SkeletonGraphic>& s);
    SkeletonGraphic() { SetRaycastTarget(false); }

    /// Gives the rectangle the figure's present bounds, without moving the figure.
    void FitRectToBounds();

    /// Tells the owner to repack the skins that it sets, so that the figure is one draw call.
    bool WantsOneTexture() const { return mOneTexture; }
    void SetWantsOneTexture(bool wants) { mOneTexture = wants; }

    void Emit(DrawList& list, const DrawState& state) override;

private:
    void OnEnable() override;

    bool mOneTexture = false;
};

/// A skeleton in the world, with its origin on the object, scaled by its data's `scale`.
class SkeletonAnimation final : public Drawable, public SkeletonHolder {
public:
    static void Describe(Schema<SkeletonAnimation>& s);

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    /// None stands for the default.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);
    /// In the object's own space, so in world units. None without such a bone.
    std::optional<Vec2> BonePosition(std::string_view name);

    void Emit(DrawList& list) override;

private:
    void OnEnable() override;

    Color mColor;
    std::shared_ptr<Material> mMaterial;
};

}  // namespace quillmere::engine
