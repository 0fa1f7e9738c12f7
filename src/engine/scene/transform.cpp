/*
 * Turns anchors, pivot, position and size offset into a rectangle and matrices, and keeps both
 * cached. Setters act only on a real change: a new position, scale, angle or depth marks the world
 * matrices stale, while new anchors, pivot or size also refresh the rectangle and those of the
 * children that depend on it. World matrices are rebuilt lazily, parents first, when LocalToWorld
 * is next called.
 */
#include "engine/scene/transform.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

template <class T>
bool Change(T& value, const T& to) {
    // The exchange stores the new value and yields the old one to compare with.
    return std::exchange(value, to) != to;
}

Vec2 Foreshortening(Vec3 angles) {
    if (angles.x == 0 && angles.y == 0) return Vec2(1);
    // A turn about y narrows the width and one about x the height: 60 degrees about x halves the
    // height, and 180 about y gives -1, a mirror image.
    return {std::cos(glm::radians(angles.y)), std::cos(glm::radians(angles.x))};
}

}  // namespace

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    const bool minChanged = Change(mPlace.anchorMin, min);
    // The call stands left of the ||, so the new maximum is stored even when the minimum has
    // changed too.
    if (Change(mPlace.anchorMax, max) || minChanged) Reshaped();
}

void Transform::SetPivot(Vec2 pivot) {
    if (Change(mPlace.pivot, pivot)) Reshaped();
}

void Transform::SetAnchoredPosition(Vec2 position) {
    if (Change(mPlace.position, position)) Moved();
}

void Transform::SetSizeDelta(Vec2 size) {
    if (Change(mPlace.sizeDelta, size)) Reshaped();
}

void Transform::SetOffsets(Vec2 min, Vec2 max) {
    // Inverse of OffsetMin and OffsetMax: offsets 10 and 110 with pivot 0.5 give position 60 and
    // size 100, and 60 - 100 * 0.5 is 10 again.
    SetAnchoredPosition(min + (max - min) * mPlace.pivot);
    SetSizeDelta(max - min);
}

void Transform::SetSize(Vec2 size) {
    // The offset is what the anchors do not supply: in a parent 200 wide with anchors 0 and 1, a
    // width of 150 needs -50.
    SetSizeDelta(size - ParentRect().Size() * (mPlace.anchorMax - mPlace.anchorMin));
}

void Transform::SetSize(int axis, float size) {
    Vec2 delta = mPlace.sizeDelta;
    delta[axis] = size - (ParentRect().Size() * (mPlace.anchorMax - mPlace.anchorMin))[axis];
    SetSizeDelta(delta);
}

void Transform::SetLocalScale(Vec2 scale) {
    if (Change(mPlace.scale, scale)) Moved();
}

void Transform::SetAngles(Vec3 degrees) {
    if (Change(mPlace.angles, degrees)) Moved();
}

void Transform::SetDepth(float depth) {
    if (Change(mPlace.depth, depth)) Moved();
}

Affine Transform::LocalToParent() const {
    Affine local = Affine::From(LocalPosition(), mPlace.angles.z, mPlace.scale);
    const Vec2 foreshortening = Foreshortening(mPlace.angles);
    // Applied after the rotation, so it squeezes along the parent's axes and not the object's own.
    local.axisX *= foreshortening;
    local.axisY *= foreshortening;
    return local;
}

void Transform::SetWorldPosition(Vec2 position) {
    SetLocalPosition(ParentToWorld().Inverse().Point(position));
}

Vec2 Transform::WorldScale() const {
    const Object* parent = mObject.mParent;
    return parent ? parent->mTransform.WorldScale() * mPlace.scale : mPlace.scale;
}

void Transform::CopyFrom(const Transform& other) {
    // The whole placement is assigned, depth included.
    mPlace = other.mPlace;
    Reshaped();
}

Rect Transform::ParentRect() const {
    return mObject.mParent ? mObject.mParent->mTransform.mRect : Rect{};
}

Affine Transform::ParentToWorld() const {
    return mObject.mParent ? mObject.mParent->mTransform.LocalToWorld() : Affine{};
}

Vec2 Transform::AnchorReference() const {
    const Rect parent = ParentRect();
    return parent.Min() +
           parent.Size() * glm::mix(mPlace.anchorMin, mPlace.anchorMax, mPlace.pivot);
}

void Transform::PlaceInWorld(const Affine& world) {
    const Affine parent = ParentToWorld();
    if (parent.Determinant() == 0) return;
    Affine local = parent.Inverse() * world;
    SetLocalPosition(local.origin);

    const Vec2 foreshortening = Foreshortening(mPlace.angles);
    // Seen edge-on or flattened, the matrix no longer tells scale and rotation, so only the
    // position is taken over.
    if (local.Determinant() == 0 || std::abs(foreshortening.x * foreshortening.y) < 1e-4f) return;
    local.axisX /= foreshortening;
    local.axisY /= foreshortening;
    // A mirrored object stays mirrored on the same axis.
    const float signX = mPlace.scale.x < 0 ? -1 : 1;
    const float scaleX = glm::length(local.axisX) * signX;
    // The determinant is the product of both scales: for (-2, 3) unrotated it is -6, scaleX is -2,
    // and -6 / -2 gives 3 back.
    SetLocalScale({scaleX, local.Determinant() / scaleX});
    SetRotation(glm::degrees(std::atan2(local.axisX.y * signX, local.axisX.x * signX)));
}

void Transform::Moved() {
    InvalidateWorld();
    if (mObject.mActive) World::MarkChanged();
}

void Transform::Reshaped() {
    // Matrices go stale first, since a component told of its new rectangle may ask for world
    // positions.
    Moved();
    RefreshRect();
}

void Transform::RefreshRect() {
    const Vec2 size =
        ParentRect().Size() * (mPlace.anchorMax - mPlace.anchorMin) + mPlace.sizeDelta;
    const Vec2 min = -size * mPlace.pivot;
    // Children depend on this rectangle alone, so an unchanged one ends the descent.
    if (!Change(mRect, {min.x, min.y, size.x, size.y})) return;
    for (std::size_t i = 0; i < mObject.mChildren.size(); ++i) {
        mObject.mChildren[i]->mTransform.RefreshRect();
    }
    mObject.Notify(&Component::OnRectChanged);
}

void Transform::InvalidateWorld() {
    // Below a stale transform all are stale already.
    if (std::exchange(mWorldStale, true)) return;
    for (const auto& child : mObject.mChildren) child->mTransform.InvalidateWorld();
}

void Transform::RefreshWorld() const {
    // This refreshes the parents as well, so below a stale transform none is fresh, which
    // InvalidateWorld relies on to stop early.
    mWorld = ParentToWorld() * LocalToParent();
    mWorldStale = false;
}

}  // namespace quillmere::engine
