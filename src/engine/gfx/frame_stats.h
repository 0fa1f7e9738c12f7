#pragma once

namespace quillmere::engine {

/// What the last drawn frame cost.
struct FrameStats {
    int drawCalls = 0;
    /// Meshes that reached the device: not those out of view, transparent or covered.
    int meshes = 0;
    int vertices = 0;
};

}  // namespace quillmere::engine
