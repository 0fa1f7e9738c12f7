#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/frame_stats.h"

namespace quillmere::engine {

class Camera;
class Drawable;
class Painter;
class RenderTarget;
class ViewPass;
struct Surface;

/// Draws the world: every enabled camera in order of depth, then the overlays.
class Renderer {
public:
    static Renderer& Current();

    Renderer();
    ~Renderer();

    /// Draws to the host's window (without one, to a picture of the screen's size) unless that
    /// would repeat the last frame. True when it drew, so that the host swaps buffers.
    bool DrawFrame();
    bool NeedsFrame() const;
    /// Makes the next frame draw: the window was uncovered.
    void Invalidate() { mDrawnChanges.reset(); }

    /// Draws the screen as it is now and gives back its pixels. These two decode at once the
    /// pictures that a frame would wait for.
    Bitmap ReadScreen();
    /// Draws one camera into its target.
    void Render(Camera& camera);

    /// Raised before `Render` and `ReadScreen`, which may come before the frame's layout has run.
    Event<> onBeforeRender;

    const FrameStats& Stats() const { return mStats; }
    std::int64_t FramesDrawn() const { return mFramesDrawn; }

    /// Called by cameras and drawables as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// The enabled cameras, lowest depth first.
    std::vector<Camera*> Cameras() const;
    /// The enabled drawables, back to front.
    std::vector<Drawable*> SortedDrawables() const;

private:
    RenderTarget& ScreenPicture();
    void DrawScreen(const Surface& surface);
    void DrawToTarget(const Camera& camera, const std::vector<Drawable*>& drawables);
    void Finish(Painter& painter);

    std::vector<Ref<Camera>> mCameras;
    std::vector<Ref<Drawable>> mDrawables;
    /// Kept for the room in their lists.
    std::vector<ViewPass> mPasses;
    std::shared_ptr<RenderTarget> mScreenPicture;
    std::optional<std::uint64_t> mDrawnChanges;
    bool mShowsAnimatedShader = false;
    FrameStats mStats;
    std::int64_t mFramesDrawn = 0;
};

}  // namespace quillmere::engine
