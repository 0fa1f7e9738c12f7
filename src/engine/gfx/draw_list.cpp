#include "engine/gfx/draw_list.h"

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"

namespace quillmere::engine {
namespace {

bool IsTransparent(const DrawItem& item) {
    constexpr float kInvisible = 0.5f / 255;
    const bool ignoresTint = item.material && item.material->ReadsBehind();
    return item.alpha * (ignoresTint ? 1 : item.tint.a) < kInvisible;
}

}  // namespace

void DrawList::Add(const DrawItem& item) {
    if (!item.mesh || item.mesh->Empty()) return;
    // A mask does its work by its shape alone.
    if (item.stencil.op == Stencil::Op::Test && IsTransparent(item)) return;
    mItems.push_back(item);
}

}  // namespace quillmere::engine
