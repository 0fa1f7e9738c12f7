#pragma once

#include <optional>

#include "engine/gfx/draw_list.h"

namespace quillmere::engine {

/// What a graphic inherits from the objects above it.
struct DrawState {
    float alpha = 1;
    std::optional<ClipRect> clip;
    Stencil stencil;
    const SoftMaskArea* softMask = nullptr;
    /// A movement in world space that is only shown: layout and hit testing do not know of it.
    std::optional<Affine> shift;

    Affine Place(const Affine& toWorld) const { return shift ? *shift * toWorld : toWorld; }
};

/// A component that changes how its object, and all under it, are drawn.
struct DrawModifier {
    virtual ~DrawModifier() = default;
    virtual void ModifyDrawing(DrawState& state) const = 0;
};

}  // namespace quillmere::engine
