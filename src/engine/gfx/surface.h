#pragma once

#include "engine/base/math.h"

namespace quillmere::engine {

class RenderTarget;

/// Where pixels go: a render target, or the host's window.
struct Surface {
    static Surface Of(RenderTarget& target);
    static Surface Window(int width, int height) { return {nullptr, width, height}; }

    Rect Area() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    unsigned Framebuffer(bool withStencil) const;

    /// A copy of the picture so far, good until the next one is taken.
    RenderTarget& Snapshot() const;
    /// Pixel for pixel, with its lower left corner at `corner`.
    void CopyTo(const Surface& other, glm::ivec2 corner) const;
    /// Pixel for pixel, `area` (whole pixels) of this to the same place of `other`, moved by
    /// `offset`.
    void CopyArea(const Surface& other, Rect area, glm::ivec2 offset = {0, 0}) const;

    RenderTarget* target;
    int width;
    int height;
};

/// A quarter-size Gaussian blur of `picture` with that deviation in pixels, good until the next.
RenderTarget& Blurred(RenderTarget& picture, float deviation);
/// How far, in pixels, a pixel of such a blur reads from: beyond that nothing changes it.
float BlurReach(float deviation);

}  // namespace quillmere::engine
