#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/color32.h"

namespace quillmere::engine {

struct Vertex {
    Vec2 position{0};
    Vec2 uv{0};
    /// Straight, not premultiplied.
    Color32 color{255, 255, 255, 255};
};

/// Flat triangles, visible from both sides.
struct Mesh {
    std::vector<Vertex> vertices;
    /// Three for each triangle.
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    void Clear();

    /// Four corners in order around the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Adds the corners lower left, upper left, upper right, lower right.
    void AddQuad(Rect area, Rect uv, Color32 color);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
};

}  // namespace quillmere::engine
