/*
 * Keeps the figure behind the two components that show a skeleton, one on a canvas and one in the
 * world. The `Skeleton` is built when `GetSkeleton` is first called after data is set, then
 * advanced by `Animate` and drawn through `EmitBatches`. Each component supplies its own
 * transform, tint and material in the `DrawItem` that is copied for every batch.
 */
#include "engine/anim/skeleton/skeleton_holder.h"

#include "engine/gfx/material.h"
#include "engine/gfx/redraw.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

// Being a template defined here, it can be instantiated only in this file, where both `Describe`
// callers are.
template <class Holder>
void SkeletonHolder::DescribeSkeleton(Schema<Holder>& s) {
    s.Field("data", &SkeletonHolder::mData);
    s.Field("skins", &SkeletonHolder::mSkins);
    s.Field("animation", &SkeletonHolder::mAnimation);
    s.Field("unscaled", &SkeletonHolder::mUnscaled);
}

// Drops the figure even when the data is the same, so pointers from `GetSkeleton` end here. The
// skin names and animation stay for the next figure.
void SkeletonHolder::SetData(std::shared_ptr<SkeletonData> data) {
    mSkeleton.reset();
    mData = std::move(data);
    World::MarkChanged();
}

Skeleton* SkeletonHolder::GetSkeleton() {
    if (mData && !mSkeleton) {
        mSkeleton.emplace(mData);
        if (!mSkins.empty()) mSkeleton->SetSkin(mSkeleton->MergeSkins(mSkins, "merged"));
        // The result is ignored: an unknown animation name leaves track 0 as it was.
        mSkeleton->SetAnimation(0, mAnimation, /*loop=*/true);
    }
    return mSkeleton ? &*mSkeleton : nullptr;
}

bool SkeletonHolder::Animate(float seconds) {
    if (Skeleton* skeleton = GetSkeleton()) skeleton->Update(seconds);
    return true;
}

// `item` is a copy, so only its mesh and texture change between batches. Both pointers lead to
// what the skeleton's batches own.
void SkeletonHolder::EmitBatches(DrawList& list, DrawItem item) {
    if (!GetSkeleton()) return;
    for (const Skeleton::Batch& batch : mSkeleton->Batches()) {
        item.mesh = &batch.mesh;
        item.texture = batch.texture.get();
        list.Add(item);
    }
}

QM_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Describe(Schema<SkeletonGraphic>& s) {
    s.Base<Graphic>();
    DescribeSkeleton(s);
    s.Field("oneTexture", &SkeletonGraphic::mOneTexture);
}

void SkeletonGraphic::FitRectToBounds() {
    const Rect bounds = GetSkeleton() ? GetSkeleton()->Bounds() : Rect();
    // Leaves the rectangle as it is, and keeps the division below from meeting a zero size.
    if (bounds.IsEmpty()) return;
    Transform& transform = GetTransform();
    const Vec2 origin = transform.LocalPosition();
    transform.SetSize(bounds.Size());
    // Puts the pivot on the figure's origin: bounds from (-50, 0) with size (200, 300) give (0.25,
    // 0). The position is written back last, in case the new size or pivot shifted it.
    transform.SetPivot(-bounds.Min() / bounds.Size());
    transform.SetLocalPosition(origin);
}

void SkeletonGraphic::Emit(DrawList& list, const DrawState& state) {
    DrawItem item = MakeItem(state);
    item.tint = item.tint * GetColor();
    EmitBatches(list, item);
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    StartAnimating(*this);
}

QM_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Describe(Schema<SkeletonAnimation>& s) {
    s.Base<Drawable>();
    DescribeSkeleton(s);
    s.Field("color", &SkeletonAnimation::mColor);
    s.Field("material", &SkeletonAnimation::mMaterial);
}

void SkeletonAnimation::SetColor(Color color) {
    SetAndRedraw(mColor, color);
}

void SkeletonAnimation::SetMaterial(std::shared_ptr<Material> material) {
    SetAndRedraw(mMaterial, std::move(material));
}

// Uses the same scale as `Emit`, so the result matches the drawn bone: at 0.01, 150 figure units
// become 1.5.
std::optional<Vec2> SkeletonAnimation::BonePosition(std::string_view name) {
    const auto position = GetSkeleton() ? GetSkeleton()->BonePosition(name) : std::nullopt;
    return position ? std::optional(*position * GetData()->scale) : std::nullopt;
}

void SkeletonAnimation::Emit(DrawList& list) {
    if (!GetData()) return;
    const Affine toUnits = Affine::From(Vec2(0), 0, Vec2(GetData()->scale));
    // The figure's scale applies first, then the object's transform.
    EmitBatches(list, {.toWorld = GetTransform().LocalToWorld() * toUnits,
                       .material = mMaterial.get(),
                       .tint = mColor});
}

void SkeletonAnimation::OnEnable() {
    Drawable::OnEnable();
    StartAnimating(*this);
}

}  // namespace quillmere::engine
