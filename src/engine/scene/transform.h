#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {

/// Where an object is: a rectangle placed in its parent's by anchors, pivot, anchored position and
/// size offset, with y upwards. An object that needs no rectangle just leaves the size at zero.
class Transform {
public:
    explicit Transform(Object& object) : mObject(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return mObject; }

    Vec2 AnchorMin() const { return mPlace.anchorMin; }
    Vec2 AnchorMax() const { return mPlace.anchorMax; }
    Vec2 Pivot() const { return mPlace.pivot; }
    /// The pivot's offset from its reference point between the anchors.
    Vec2 AnchoredPosition() const { return mPlace.position; }
    /// How much larger the rectangle is than the space between its anchors.
    Vec2 SizeDelta() const { return mPlace.sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 min) { SetAnchors(min, AnchorMax()); }
    void SetAnchorMax(Vec2 max) { SetAnchors(AnchorMin(), max); }
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);

    /// The corners' offsets from their anchors.
    Vec2 OffsetMin() const { return mPlace.position - mPlace.sizeDelta * mPlace.pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + mPlace.sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }

    /// The rectangle in the object's own space, where the pivot is the origin.
    const Rect& GetRect() const { return mRect; }
    Vec2 Size() const { return mRect.Size(); }
    /// Sets the real size whatever the anchors are. Axis 0 is horizontal.
    void SetSize(Vec2 size);
    void SetSize(int axis, float size);

    /// The pivot in the parent's own space.
    Vec2 LocalPosition() const { return AnchorReference() + mPlace.position; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorReference()); }
    Vec2 LocalScale() const { return mPlace.scale; }
    void SetLocalScale(Vec2 scale);
    /// Degrees, anticlockwise.
    float Rotation() const { return mPlace.angles.z; }
    void SetRotation(float degrees) { SetAngles({mPlace.angles.x, mPlace.angles.y, degrees}); }
    /// Degrees about all three axes. Seen from the front, x and y foreshorten: 180 mirrors.
    Vec3 Angles() const { return mPlace.angles; }
    void SetAngles(Vec3 degrees);
    /// Distance behind the parent. It only breaks ties between things of one sorting order.
    float Depth() const { return mPlace.depth; }
    void SetDepth(float depth);

    const Affine& LocalToWorld() const {
        if (mWorldStale) RefreshWorld();
        return mWorld;
    }
    Affine LocalToParent() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 WorldPosition() const { return LocalToWorld().origin; }
    void SetWorldPosition(Vec2 position);
    Vec2 WorldScale() const;
    Rect WorldBounds() const { return LocalToWorld().Bounds(mRect); }

    /// Takes over the other's anchors, pivot, position, size, scale and angles.
    void CopyFrom(const Transform& other);

private:
    friend class Object;

    struct Placement {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0}, sizeDelta{0}, scale{1};
        Vec3 angles{0};
        float depth = 0;
    };

    Rect ParentRect() const;
    Affine ParentToWorld() const;
    Vec2 AnchorReference() const;
    void PlaceInWorld(const Affine& world);
    void Moved();
    void Reshaped();
    void RefreshRect();
    void InvalidateWorld();
    void RefreshWorld() const;

    Object& mObject;
    Placement mPlace;
    Rect mRect;
    mutable Affine mWorld;
    mutable bool mWorldStale = true;
};

}  // namespace quillmere::engine
