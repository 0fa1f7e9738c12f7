#pragma once

#include <cstdint>
#include <unordered_map>

namespace quillmere::engine {

class Texture;

/// Bounds the room that pictures from files take on the device. Hidden screens and earlier
/// backgrounds hold on to many; those drawn longest ago give way, and are decoded again if needed.
class TextureBudget {
public:
    static constexpr std::int64_t kBytes = 24 << 20;

    void BeginFrame() { ++mFrame; }
    /// The texture is about to be drawn. What this frame or the last has drawn never gives way.
    void Use(Texture& texture);
    void Forget(Texture& texture) { mLastUse.erase(&texture); }

private:
    bool IsExceeded() const;

    std::int64_t mFrame = 0;
    std::unordered_map<Texture*, std::int64_t> mLastUse;
};

}  // namespace quillmere::engine
