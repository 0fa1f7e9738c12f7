#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/gfx/color32.h"

namespace quillmere::engine {

/// An upright box that starts empty and grows around points.
struct Bounds {
    static Bounds Of(Rect rect, const Affine& transform = {});

    void Include(Vec2 p) {
        left = p.x < left ? p.x : left;
        right = p.x > right ? p.x : right;
        bottom = p.y < bottom ? p.y : bottom;
        top = p.y > top ? p.y : top;
    }
    bool Overlaps(const Bounds& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Contains(const Bounds& o) const {
        return left <= o.left && o.right <= right && bottom <= o.bottom && o.top <= top;
    }
    Bounds Inset(Vec2 by) const { return {left + by.x, bottom + by.y, right - by.x, top - by.y}; }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }

    float left = std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
};

/// A vertex as the device takes it, in pixels of the surface.
struct DeviceVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
    /// 255 to cover what is behind, 0 to add to it.
    std::uint8_t covering;
};

/// Cuts triangles to a box and fades them towards its sides. Done here and not on the device, a
/// clip is no state and splits no batch; only the few meshes that cross an edge pay for it.
class TriangleClipper {
public:
    TriangleClipper(Bounds area, Vec2 softness);

    /// Whether something within `bounds` would come out unchanged.
    bool Spares(const Bounds& bounds) const { return mInner.Contains(bounds); }

    void Clip(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
              std::vector<DeviceVertex>& vertices, std::vector<std::uint32_t>& indices) const;

private:
    float OpacityAt(Vec2 position) const;

    Bounds mArea;
    Vec2 mSoftness;
    Bounds mInner;
};

}  // namespace quillmere::engine
