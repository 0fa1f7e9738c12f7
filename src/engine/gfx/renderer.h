#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/damage.h"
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

    /// Draws what changed since the last frame on a picture of the screen's size, which keeps the
    /// frame, and shows that on the host's window, if there is one. True when it drew anything;
    /// the host then presents `Presented()`, if that holds anything.
    bool DrawFrame();
    bool NeedsFrame() const;
    /// Makes the next frame draw all of the screen: the window was uncovered.
    void Invalidate();
    /// The window's pixels, from the lower left, that the last drawn frame changed.
    const std::vector<Rect>& Presented() const { return mPresented; }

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
    /// Where the last frame is kept: on the window itself, when it keeps its pixels and is the
    /// screen's size; otherwise on the screen's picture.
    Surface KeptFrame();
    /// Where the frame's steps begin.
    struct FrameStart {
        std::size_t firstPass;
        /// The first step is black all over.
        bool clearsBlack;
        /// So many steps draw as they did in the last frame.
        std::size_t unchanged;
    };
    /// What the steps up to one of them drew on an area that changes frame after frame.
    struct Underlay {
        std::shared_ptr<RenderTarget> picture;
        Rect area;
        std::size_t upTo = 0;
        /// It was drawn on, or kept, in this frame.
        bool isUsed = false;
    };

    /// Draws what changed, and gives where.
    Damage DrawScreen(const Surface& surface);
    void DrawArea(const Surface& surface, Rect area, const FrameStart& start,
                  const std::vector<Look>& frame);
    /// Draws the area on what lies under its changes, kept from an earlier frame, or keeps that
    /// while it draws. Gives where it drew the frame whole, or none when neither is worth it.
    std::optional<Rect> DrawOnUnderlay(const Surface& surface, Rect area, const FrameStart& start,
                                       const std::vector<Look>& frame);
    /// Where to keep what the steps before `from` draw, for an area that changes frame after frame.
    Rect AreaToKeep(Rect area, const std::vector<Look>& frame, std::size_t from) const;
    void Paint(Painter& painter, Rect area, const FrameStart& start, std::size_t from,
               std::size_t to) const;
    void Present(const Surface& picture, glm::ivec2 window);
    void DrawToTarget(const Camera& camera, const std::vector<Drawable*>& drawables);
    void Finish(Painter& painter);

    std::vector<Ref<Camera>> mCameras;
    std::vector<Ref<Drawable>> mDrawables;
    /// Kept for the room in their lists.
    std::vector<ViewPass> mPasses;
    std::shared_ptr<RenderTarget> mScreenPicture;
    std::optional<std::uint64_t> mDrawnChanges;
    /// How the kept frame was drawn, or none when all of it is to be drawn.
    std::optional<std::vector<Look>> mLastFrame;
    Vec2 mLastFrameSize{0};
    std::vector<Rect> mLastDamage;
    /// Where this frame has been drawn whole already.
    std::vector<Rect> mDrawnWhole;
    /// One for each area that changes frame after frame, at most.
    std::vector<Underlay> mUnderlays;
    bool mKeptOnWindow = false;
    /// What the kept frame has and the window does not show yet.
    Damage mUnpresented;
    std::optional<glm::ivec2> mPresentedSize;
    std::vector<Rect> mPresented;
    bool mShowsAnimatedShader = false;
    FrameStats mStats;
    std::int64_t mFramesDrawn = 0;
};

}  // namespace quillmere::engine
