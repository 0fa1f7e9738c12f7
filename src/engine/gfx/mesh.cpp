/*
 * Builds triangle lists by appending vertices, and indices that count from where those vertices
 * begin, so shapes can be added one after another.
 */
#include "engine/gfx/mesh.h"

namespace quillmere::engine {

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Two triangles that share the diagonal from `a` to `c`. For a second quad `first` is 4, which
    // gives 4, 5, 6 and 6, 7, 4.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddQuad(Rect area, Rect uv, Color32 color) {
    // `x` and `y` are 0 or 1 and pick the same corner of both rectangles.
    const auto corner = [&](float x, float y) {
        return Vertex{{area.x + area.width * x, area.y + area.height * y},
                      {uv.x + uv.width * x, uv.y + uv.height * y},
                      color};
    };
    AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

}  // namespace quillmere::engine
