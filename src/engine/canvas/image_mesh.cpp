/*
 * Adds the quads and triangles of bordered and partly filled pictures to a mesh. A bordered one is
 * cut into three columns and three rows, whose borders keep their shape while the middle
 * stretches. A fill is worked out in a unit square and then mapped to both the area and the uv, so
 * the picture is uncovered rather than squeezed. Straight fills come out as one quad, radial ones
 * as a fan of triangles around a centre.
 */
#include "engine/canvas/image_mesh.h"

#include <array>
#include <numbers>

#include "engine/gfx/sprite.h"

namespace quillmere::engine {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

/// A sweep over the unit square. Angles are in quarter turns, anticlockwise from the right.
struct Sweep {
    Vec2 centre;
    /// The size that makes a quarter turn end in a corner's direction at its half.
    Vec2 reach;
    float from;
    float span;
};

// Each sweep starts along one side of the square and covers all of it: from the top left corner,
// quarter turn 3 points down and 4 points right. An origin that does not fit the method takes the
// default of its group.
Sweep SweepOf(const Fill& fill) {
    using enum FillOrigin;
    if (fill.method == FillMethod::Radial90) {
        switch (fill.origin) {
            case TopLeft: return {{0, 1}, {1, 1}, 3, 1};
            case TopRight: return {{1, 1}, {1, 1}, 2, 1};
            case BottomRight: return {{1, 0}, {1, 1}, 1, 1};
            default: return {{0, 0}, {1, 1}, 0, 1};
        }
    }
    if (fill.method == FillMethod::Radial180) {
        switch (fill.origin) {
            case Right: return {{1, 0.5f}, {1, 0.5f}, 1, 2};
            case Top: return {{0.5f, 1}, {0.5f, 1}, 2, 2};
            case Left: return {{0, 0.5f}, {1, 0.5f}, 3, 2};
            default: return {{0.5f, 0}, {0.5f, 1}, 0, 2};
        }
    }
    const float from = fill.origin == Right  ? 0
                       : fill.origin == Top  ? 1
                       : fill.origin == Left ? 2
                                             : 3;
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, from, 4};
}

Vec2 EdgePoint(const Sweep& sweep, float angle) {
    // Dividing by the larger part pushes the point from a circle out to the square. For a full
    // turn, angle 0.5 has two equal parts and lands on the corner (1, 1).
    const Vec2 direction(std::cos(angle * kQuarterTurn), std::sin(angle * kQuarterTurn));
    return sweep.centre +
           sweep.reach * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

Rect PartOf(Rect whole, Rect fraction) {
    return Rect::FromCorners(whole.Min() + whole.Size() * fraction.Min(),
                             whole.Min() + whole.Size() * fraction.Max());
}

Rect LinearPart(const Fill& fill, float amount) {
    if (fill.method == FillMethod::Horizontal) {
        // A quarter filled from the right starts at 0.75 and is 0.25 wide.
        return {fill.origin == FillOrigin::Right ? 1 - amount : 0, 0, amount, 1};
    }
    return {0, fill.origin == FillOrigin::Top ? 1 - amount : 0, 1, amount};
}

}  // namespace

void AddSlicedQuad(Mesh& mesh, Rect area, const Sprite& sprite, Color32 color, float borderScale,
                   bool fillCenter) {
    const Vec2 low(sprite.Border().left, sprite.Border().bottom);
    const Vec2 high(sprite.Border().right, sprite.Border().top);
    for (const int axis : {0, 1}) {
        const float both = low[axis] + high[axis];
        // Borders of 20 and 20 in an area 30 wide bring a scale of 1 down to 0.75, so they meet
        // and do not cross. One scale serves both axes, which keeps the corners in proportion. An
        // axis without borders is skipped, as it would divide by zero.
        if (both > 0) borderScale = std::min(borderScale, area.Size()[axis] / both);
    }

    const Rect uv = sprite.Uv();
    const Vec2 uvPerUnit = uv.Size() / sprite.Size();
    const std::array cuts{area.Min(), area.Min() + low * borderScale,
                          area.Max() - high * borderScale, area.Max()};
    // The uv cuts ignore the scale: a shrunken border still shows all of its part of the sprite.
    const std::array uvCuts{uv.Min(), uv.Min() + low * uvPerUnit, uv.Max() - high * uvPerUnit,
                            uv.Max()};
    const auto patch = [](const std::array<Vec2, 4>& at, int column, int row) {
        return Rect::FromCorners({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
    };

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect part = patch(cuts, column, row);
            // Parts vanish where a border is zero or where shrunken borders meet.
            if (!part.IsEmpty()) mesh.AddQuad(part, patch(uvCuts, column, row), color);
        }
    }
}

void AddFilledQuad(Mesh& mesh, Rect area, Rect uv, Color32 color, const Fill& fill) {
    const float amount = Clamp01(fill.amount);
    if (amount < 0.001f) return;
    // A full radial fill needs no fan, since `LinearPart` gives the whole square for an amount of
    // 1.
    if (amount == 1 || fill.method == FillMethod::Horizontal ||
        fill.method == FillMethod::Vertical) {
        const Rect part = LinearPart(fill, amount);
        mesh.AddQuad(PartOf(area, part), PartOf(uv, part), color);
        return;
    }

    const auto vertex = [&](Vec2 at) {
        return Vertex{area.Min() + area.Size() * at, uv.Min() + uv.Size() * at, color};
    };
    // A fan of eighths of a turn, each of which ends on one straight side.
    constexpr float kEighth = 0.5f;
    const Sweep sweep = SweepOf(fill);
    // Clockwise begins at the far end and runs back, so a quarter turn at the lower left goes from
    // up to right.
    const float start = fill.clockwise ? sweep.from + sweep.span : sweep.from;
    const float direction = fill.clockwise ? -1 : 1;
    const float swept = sweep.span * amount;
    // A triangle that spanned a corner would cut it off, so the steps end there. With a span of 4
    // and an amount of 0.3, 1.2 quarter turns are swept in steps of 0.5, 0.5 and 0.2.
    for (float done = 0; done < swept; done += kEighth) {
        const float next = std::min(done + kEighth, swept);
        mesh.AddTriangle(vertex(sweep.centre), vertex(EdgePoint(sweep, start + direction * done)),
                         vertex(EdgePoint(sweep, start + direction * next)));
    }
}

}  // namespace quillmere::engine
