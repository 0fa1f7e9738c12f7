#include "engine/gfx/draw_list.h"

#include <algorithm>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/shader.h"

namespace quillmere::engine {
namespace {

bool IsTransparent(const DrawItem& item) {
    constexpr float kInvisible = 0.5f / 255;
    const bool ignoresTint = item.material && item.material->ReadsBehind();
    return item.alpha * (ignoresTint ? 1 : item.tint.a) < kInvisible;
}

/// A plain mesh whose every vertex is clear adds nothing to any pixel: the colour that it blends
/// is its vertices' colour times their opacity. An input panel over the screen is one.
bool HasClearVertices(const DrawItem& item) {
    if (item.material && !item.material->GetShader()->IsPlain()) return false;
    return std::ranges::all_of(item.mesh->vertices,
                               [](const Vertex& vertex) { return vertex.color.a == 0; });
}

}  // namespace

void DrawList::Add(const DrawItem& item) {
    if (!item.mesh || item.mesh->Empty()) return;
    // A mask does its work by its shape alone.
    if (item.stencil.op == Stencil::Op::Test && (IsTransparent(item) || HasClearVertices(item))) {
        return;
    }
    mItems.push_back(item);
}

}  // namespace quillmere::engine
