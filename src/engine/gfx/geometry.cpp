/*
 * Cuts triangles to a box and fades them towards its edges, all in vertex data. `TriangleClipper`
 * splits its box into three columns and three rows where the fade ends; `Clip` cuts the triangle
 * to each cell in turn, fades the resulting corners and appends them as a triangle fan. The output
 * vectors are only appended to, so several triangles can share them.
 */
#include "engine/gfx/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillmere::engine {
namespace {

/// A convex polygon; each of a box's four sides adds at most one corner to a triangle.
struct Polygon {
    void Add(const DeviceVertex& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }

    std::array<DeviceVertex, 8> corners;
    std::size_t count = 0;
};

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    // The 0.5 rounds to nearest, as the cast cuts off: half way from 0 to 255 is 127.5 and gives
    // 128. `t` must lie in 0 to 1.
    return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f);
}

DeviceVertex Mix(const DeviceVertex& a, const DeviceVertex& b, float t) {
    DeviceVertex mixed = a;
    mixed.position += (b.position - a.position) * t;
    mixed.uv += (b.uv - a.uv) * t;
    mixed.color = {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t),
                   Mix(a.color.b, b.color.b, t), Mix(a.color.a, b.color.a, t)};
    return mixed;
}

/// Keeps the side of the line `axis` = `limit` that `direction` (1 or -1) points to.
Polygon Cut(const Polygon& polygon, int axis, float limit, float direction) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const DeviceVertex& from = polygon.corners[i];
        const DeviceVertex& to = polygon.corners[(i + 1) % polygon.count];
        // Depths are positive on the kept side. With limit 10 and direction 1, an edge from 14 to
        // 4 has depths 4 and -6, so it is cut at 4 / 10 of its length, which is at 10.
        const float fromDepth = (from.position[axis] - limit) * direction;
        const float toDepth = (to.position[axis] - limit) * direction;
        // A corner right on the line is kept here, and the strict tests below add no second one
        // for it.
        if (fromDepth >= 0) kept.Add(from);
        // Always from the inner end, so that triangles sharing an edge cut it at the same point.
        if (fromDepth > 0 && toDepth < 0)
            kept.Add(Mix(from, to, fromDepth / (fromDepth - toDepth)));
        if (fromDepth < 0 && toDepth > 0) kept.Add(Mix(to, from, toDepth / (toDepth - fromDepth)));
    }
    return kept;
}

Polygon CutToBand(const Polygon& polygon, int axis, float low, float high) {
    return Cut(Cut(polygon, axis, low, 1), axis, high, -1);
}

}  // namespace

Bounds Bounds::Of(Rect rect, const Affine& transform) {
    Bounds bounds;
    // All four corners are needed, since a rotation can make any of them the outermost.
    for (const float x : {rect.x, rect.x + rect.width}) {
        for (const float y : {rect.y, rect.y + rect.height})
            bounds.Include(transform.Point({x, y}));
    }
    return bounds;
}

// Softness is held to half the box so that the inner sides do not cross: 8 on a box 10 wide
// becomes 5, and the middle column has no width.
TriangleClipper::TriangleClipper(Bounds area, Vec2 softness)
    : mArea(area),
      mSoftness(std::max(0.0f, std::min(softness.x, area.Width() / 2)),
                std::max(0.0f, std::min(softness.y, area.Height() / 2))),
      mInner(area.Inset(mSoftness)) {}

float TriangleClipper::OpacityAt(Vec2 position) const {
    const auto ramp = [](float depth, float softness) {
        return softness > 0 && depth < softness ? std::max(0.0f, depth / softness) : 1.0f;
    };
    return ramp(std::min(position.x - mArea.left, mArea.right - position.x), mSoftness.x) *
           ramp(std::min(position.y - mArea.bottom, mArea.top - position.y), mSoftness.y);
}

void TriangleClipper::Clip(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
                           std::vector<DeviceVertex>& vertices,
                           std::vector<std::uint32_t>& indices) const {
    Bounds bounds;
    Polygon triangle;
    for (const DeviceVertex* corner : {&a, &b, &c}) {
        // One infinite or NaN coordinate makes the sum so too, and the triangle is dropped whole.
        if (!std::isfinite(corner->position.x + corner->position.y)) return;
        bounds.Include(corner->position);
        triangle.Add(*corner);
    }

    // The fade is linear within each of the nine cells, so vertex opacity can carry it.
    const std::array xs{mArea.left, mInner.left, mInner.right, mArea.right};
    const std::array ys{mArea.bottom, mInner.bottom, mInner.top, mArea.top};
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 0; row < 3; ++row) {
            const Bounds cell{xs[column], ys[row], xs[column + 1], ys[row + 1]};
            // Without softness the outer cells have no width or height and are skipped here.
            if (cell.Width() <= 0 || cell.Height() <= 0 || !cell.Overlaps(bounds)) continue;
            const Polygon part =
                CutToBand(CutToBand(triangle, 0, cell.left, cell.right), 1, cell.bottom, cell.top);
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (std::uint32_t i = 0; i < part.count; ++i) {
                DeviceVertex& corner = vertices.emplace_back(part.corners[i]);
                corner.color.a = Mix(0, corner.color.a, OpacityAt(corner.position));
                // Five corners give the fan 0-1-2, 0-2-3, 0-3-4, counted from `first`; fewer than
                // three give no triangle.
                if (i >= 2) indices.insert(indices.end(), {first, first + i - 1, first + i});
            }
        }
    }
}

}  // namespace quillmere::engine
