#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/gfx/color32.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

/// A picture file's pixels as the device takes them (premultiplied, bottom row first), or why a
/// garbled file has none.
struct DecodedPixels {
    /// With `mipmapped`, the picture is followed by its mipmap levels, from half its size to one
    /// pixel: made on the worker, they cost the main thread only their upload.
    std::vector<Color32> colors;
    bool mipmapped = false;
    bool opaque = false;
    /// The texels that are not wholly clear, from the lower left.
    Rect shown;
    std::string error;
};

/// One file on its way through the `ImageDecoder`. Its owner, a texture, asks for the pixels on
/// the main thread; the worker sees only the job, so the texture may drop it at any time.
class DecodeJob : public std::enable_shared_from_this<DecodeJob> {
public:
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;
    ~DecodeJob();

    /// The pixels, once, if they were ready when the frame began. Until then none. A result that
    /// a frame passed over was thrown away, and asking again queues the file anew.
    std::optional<DecodedPixels> Take();
    /// The pixels now: decoded on this thread if no worker has begun, else waited for.
    DecodedPixels TakeNow();

private:
    friend class ImageDecoder;
    struct Shared;
    enum class State { Queued, Running, Done, Taken, Dropped };

    DecodeJob(std::shared_ptr<Shared> shared, std::function<DecodedPixels()> decode,
              std::int64_t bytes);
    /// Gives back the room that the pixels were counted for. Under the lock.
    void Release();

    std::shared_ptr<Shared> mShared;
    /// Run by one thread at a time, as the state says.
    const std::function<DecodedPixels()> mDecode;
    const std::int64_t mBytes;
    // The rest is guarded by the shared lock.
    State mState = State::Queued;
    DecodedPixels mResult;
    bool mHeld = false;
    /// The frames drawn when it was handed over to be taken.
    std::optional<std::int64_t> mHandedOverAt;
};

/// Decodes picture files on a few threads of its own, so that the main thread only uploads them.
///
/// Pictures become ready for their textures between frames, all at once, so that the frame in
/// which one shows depends only on when it was asked for and when the workers were waited for:
/// a driver that settles the decoder before each frame sees each picture one frame after it was
/// first drawn. A picture that becomes ready asks for a redraw; if a frame is drawn without taking
/// it, it is thrown away, so that what scrolled out of view does not keep the queue waiting.
///
/// Decoded pictures that wait for their textures may hold no more than `kHeldBytes` together; a
/// file that would pass that waits in the queue (one picture is always let through, however
/// large).
class ImageDecoder final : public Tracked {
public:
    static constexpr int kThreads = 2;
    static constexpr std::int64_t kHeldBytes = 8 << 20;

    /// The world's, made on first use; none without a world or while it ends.
    static ImageDecoder* Current();

    ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;
    ~ImageDecoder() override;

    /// Queues `decode`, whose result holds about `bytes`. It must not throw, and is run on a
    /// worker, or on the main thread by `TakeNow`.
    std::shared_ptr<DecodeJob> Start(std::function<DecodedPixels()> decode, std::int64_t bytes);

    /// Blocks until the workers have done all that they can before the main thread takes what
    /// they made, and hands it over. True when a picture became ready, which asks for a redraw.
    /// For drivers and tests, which want the same pictures on every run; waiting costs the main
    /// thread nothing.
    bool Settle();

private:
    /// Lets the textures take what the workers have done, and asks for a frame to do so. With
    /// `dropPassedOver`, which the frame does, a picture that a drawn frame did not take is
    /// thrown away.
    bool HandOver(bool dropPassedOver);

    std::shared_ptr<DecodeJob::Shared> mShared;
    std::vector<std::thread> mThreads;
};

/// While one exists, textures decode their files on the spot, or wait for the decoder to finish
/// them: for drawing whose pixels are read back at once (render targets, reading the screen).
class DecodeAtOnce {
public:
    DecodeAtOnce() { ++*sDepth; }
    DecodeAtOnce(const DecodeAtOnce&) = delete;
    DecodeAtOnce& operator=(const DecodeAtOnce&) = delete;
    ~DecodeAtOnce() { --*sDepth; }

    static bool IsActive() { return World::Exists() && *sDepth > 0; }

private:
    static inline WorldLocal<int> sDepth{0};
};

}  // namespace quillmere::engine
