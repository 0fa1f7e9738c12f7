#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

class Material;
class Texture;
struct Mesh;

/// An upright rectangle in world space outside which nothing shows. Clipping splits no batch.
struct ClipRect {
    Rect area;
    /// How far inside each side the picture fades in, in world units.
    Vec2 softness{0};
};

/// A mesh's part in stencil masking. A mask is emitted with `Push`, then what it masks with
/// `depth` one higher, then the same mesh again with `Pop`.
struct Stencil {
    enum class Op { Test, Push, Pop };

    Op op = Op::Test;
    /// The number of masks around this mesh, its own not counted.
    int depth = 0;
    /// Whether a `Push` also shows its mesh.
    bool showMask = false;

    bool operator==(const Stencil&) const = default;
};

/// A picture whose opacity multiplies that of the meshes under it; outside it nothing shows.
struct SoftMaskArea {
    /// None stands for plain white.
    Texture* texture = nullptr;
    /// Where the picture lies in the mask's own space, and which part of the texture it shows.
    Rect area;
    Rect uv{0, 0, 1, 1};
    Affine toWorld;
};

/// One mesh to draw. What it points to is read after `Emit` returns, so it must be held by the
/// component; it is not needed once the frame is drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Affine toWorld;
    /// None stands for plain white.
    Texture* texture = nullptr;
    /// None stands for the default. A material that reads what is behind needs nothing more.
    const Material* material = nullptr;
    /// Multiplies the vertex colours. A material that reads what is behind ignores both.
    Color tint{1, 1, 1, 1};
    /// The opacity inherited from groups; every material obeys it.
    float alpha = 1;
    /// Adds light in place of covering. It splits no batch.
    bool additive = false;
    std::optional<ClipRect> clip;
    Stencil stencil;
    const SoftMaskArea* softMask = nullptr;
    /// Rectangles of the mesh's own space outside which its material draws alike whatever the
    /// material's values are, as a glint that sweeps over a thin ring. None: all of it. They may
    /// follow the values, as the glint does; an empty one alone: the values show nowhere now.
    std::span<const Rect> shownParts;
    /// Its colours, tint and opacity, too, show only on `shownParts`.
    bool colorsShowOnParts = false;
};

/// What a camera sees, back to front.
class DrawList {
public:
    /// Drops an item that is empty or transparent; those out of view are dropped later.
    void Add(const DrawItem& item);

    void Clear() { mItems.clear(); }
    const std::vector<DrawItem>& Items() const { return mItems; }

private:
    std::vector<DrawItem> mItems;
};

}  // namespace quillmere::engine
