#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gfx/damage.h"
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

    /// Decodes what it takes to know whether the pass hides those before it. Call it once every
    /// view of the frame has been gathered, so that pictures which left the screen give way first.
    void SettleCover();
    /// Whether nothing that was drawn on `area` before this pass can still be seen after it.
    bool Hides(Rect area) const;

    /// Describes what `Paint` draws, back to front, for comparing frames. Call it after
    /// `SettleCover`.
    void Survey(std::vector<Look>& frame, Vec2 surfaceSize);
    /// Draws what lies on `area` (whole pixels), or everything; of the frame's steps that the last
    /// `Survey` described, only those from `from` up to `to`.
    void Paint(Painter& painter, std::optional<Rect> area = std::nullopt, std::size_t from = 0,
               std::size_t to = SIZE_MAX) const;

private:
    void Emit(Drawable& drawable);
    void FindCover();
    /// A solid quad over the whole view, whatever its picture.
    bool CoversViewport(const DrawItem& item) const;
    static bool IsOpaque(const DrawItem& item);

    Rect mViewport;
    Affine mWorldToPixels;
    std::optional<Color> mClearColor;
    const Material* mPostPass = nullptr;
    DrawList mList;
    /// The last item that hides everything before it.
    std::optional<std::size_t> mCover;
    /// A quad above the cover may hide still more, once its picture is decoded.
    bool mUnsettled = false;
    /// Those of the items from the cover on, from the last `Survey`.
    std::vector<Look> mLooks;
    /// Where in the frame's steps its own begin.
    std::size_t mFirstLook = 0;
};

}  // namespace quillmere::engine
