#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace quillmere::engine {

class Texture;

/// Bounds the room that pictures from files take on the device. Hidden screens and earlier
/// backgrounds hold on to many; those drawn longest ago give way, and are decoded again if needed.
///
/// Each view marks what it will draw as it is gathered, and pictures are decoded only after that,
/// so that one which has just left the screen gives way before the one that replaces it takes room.
class TextureBudget {
public:
    static constexpr std::int64_t kBytes = 24 << 20;

    void BeginFrame();
    /// Every view of the frame has marked what it draws: from now on what the last frame drew may
    /// give way too. Until then it may still be drawn again.
    void EndGathering() { mGathered = true; }
    /// Needs no decoding to be drawn: it is on the device, or has no file.
    bool IsReady(Texture& texture) const;
    /// The texture is drawn in this frame, so it does not give way.
    void Mark(Texture& texture);
    /// The texture is about to be decoded, to be drawn in this frame: the oldest of those that
    /// the frame does not draw give way until it fits, and its room is kept for it.
    void MakeRoomFor(Texture& texture);
    /// The texture is about to be drawn: it is marked, and counted from now on.
    void Use(Texture& texture);
    void Forget(Texture& texture);
    /// Of the pictures on the device.
    std::int64_t Bytes() const { return mBytes; }

private:
    static std::int64_t BytesOf(const Texture& texture);

    /// When a texture was last drawn: the frame, and the place among the frame's draws, so that
    /// the one to give way never depends on where the textures happen to lie in memory.
    struct LastUse {
        std::int64_t frame = 0;
        std::int64_t order = 0;
    };

    LastUse Now() { return {mFrame, ++mUses}; }

    std::int64_t mFrame = 0;
    std::int64_t mUses = 0;
    bool mGathered = false;
    /// Those of the counted textures, which are the ones on the device.
    std::int64_t mBytes = 0;
    std::unordered_map<Texture*, LastUse> mLastUse;
    /// Decoded in this frame and not drawn yet. Only compared, never followed.
    std::unordered_set<const Texture*> mPending;
    std::int64_t mPendingBytes = 0;
};

}  // namespace quillmere::engine
