#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "engine/gfx/bitmap.h"

namespace quillmere::engine {

class Camera;
class Drawable;

/// What the last drawn frame cost.
struct FrameStats {
    int drawCalls = 0;
    /// Meshes that reached the device: not those out of view, transparent or covered.
    int meshes = 0;
    int vertices = 0;
};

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
    void Invalidate();

    /// Draws the screen as it is now and gives back its pixels.
    Bitmap ReadScreen();
    /// Draws one camera into its target.
    void Render(Camera& camera);

    const FrameStats& Stats() const;
    std::int64_t FramesDrawn() const;

    /// Called by cameras and drawables as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    /// The enabled cameras, lowest depth first.
    std::vector<Camera*> Cameras() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace quillmere::engine
