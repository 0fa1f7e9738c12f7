/*
 * Draws a texture on a rounded rectangle built as a fan of triangles around the middle. The
 * picture is scaled until it covers the area, and what sticks out is cropped through the texture
 * coordinates. Without a texture the same shape is filled with `blank`.
 */
#include "lobby/pages/cover_image.h"

#include <numbers>

#include "engine/gfx/texture.h"
#include "engine/scene/schema.h"

namespace quillmere::lobby {

using namespace engine;

namespace {

/// The width of the rim that fades out, which smooths the edge.
constexpr float kFeather = 1;
/// The corners' directions from the middle, anticlockwise from the upper right.
constexpr Vec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

}  // namespace

QM_COMPONENT(CoverImage);

void CoverImage::Describe(Schema<CoverImage>& s) {
    s.Base<RawImage>();
    QM_FIELD(radius);
    QM_FIELD(blank);
}

Rect CoverImage::PictureArea() const {
    const Rect area = GetTransform().GetRect();
    if (!GetTexture()) return area;
    const Vec2 stretch = area.Size() / GetTexture()->Size();
    // The larger factor covers both directions; the smaller would leave gaps. A 400x400 texture in
    // a 100x200 area has factors 0.25 and 0.5, becomes 200x200 and loses 50 on the left and right.
    const Vec2 size = GetTexture()->Size() * std::max(stretch.x, stretch.y);
    const Vec2 corner = area.Center() - size / 2.f;
    return {corner.x, corner.y, size.x, size.y};
}

void CoverImage::PopulateMesh(Mesh& mesh) {
    const Rect area = GetTransform().GetRect();
    const Vec2 half = area.Size() / 2.f;
    // Keeps the upper bound of the clamp below above `kFeather`; `std::clamp` is undefined when
    // its bounds are reversed.
    if (half.x <= kFeather || half.y <= kFeather) return;

    const Rect picture = PictureArea();
    const Color color = GetTexture() ? GetColor() : blank;
    const auto addVertex = [&](Vec2 point, Color tint) {
        mesh.vertices.push_back(
            {point, (point - picture.Min()) / picture.Size(), Color32::From(tint)});
    };

    // The middle, then for each point of the outline a solid vertex and a clear one beyond it.
    const float rounding = std::clamp(radius, kFeather, std::min(half.x, half.y));
    // Larger corners get more segments: a radius of 16 gives 3 + 2 = 5 steps, so six points per
    // corner and 1 + 4 * 6 * 2 = 49 vertices.
    const int steps = 3 + static_cast<int>(rounding / 6);
    addVertex(area.Center(), color);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 centre = area.Center() + kCorners[corner] * (half - rounding);
        for (int step = 0; step <= steps; ++step) {
            const float quarters =
                static_cast<float>(corner * steps + step) / static_cast<float>(steps);
            const float angle = quarters * std::numbers::pi_v<float> / 2;
            const Vec2 outwards(std::cos(angle), std::sin(angle));
            addVertex(centre + outwards * (rounding - kFeather / 2), color);
            addVertex(centre + outwards * (rounding + kFeather / 2), color.WithAlpha(0));
        }
    }

    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t at = 1; at < count; at += 2) {
        // Solid vertices have odd indices, each followed by its clear one. After the last pair, 47
        // and 48 of 49, the outline closes at 1.
        const std::uint32_t next = at + 2 < count ? at + 2 : 1;
        mesh.indices.insert(mesh.indices.end(),
                            {0, at, next, at, at + 1, next + 1, at, next + 1, next});
    }
}

}  // namespace quillmere::lobby
