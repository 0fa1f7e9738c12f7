#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/gfx/draw_list.h"

namespace quillmere::engine {

class Camera;
class Drawable;
class Painter;

/// What one camera, or the overlays, add to a frame.
class ViewPass {
public:
    /// Takes the meshes of those among `drawables` (back to front) that the view shows.
    void Gather(const Camera& camera, const std::vector<Drawable*>& drawables);
    void GatherOverlays(Rect screen, const std::vector<Drawable*>& drawables);

    /// Whether nothing that was drawn on `area` before this pass can still be seen after it.
    bool Hides(Rect area) const;

    void Paint(Painter& painter) const;

private:
    void Emit(Drawable& drawable);
    void FindCover();
    bool CoversViewport(const DrawItem& item) const;

    Rect mViewport;
    Affine mWorldToPixels;
    std::optional<Color> mClearColor;
    const Material* mPostPass = nullptr;
    DrawList mList;
    /// The last item that hides everything before it.
    std::optional<std::size_t> mCover;
};

}  // namespace quillmere::engine
