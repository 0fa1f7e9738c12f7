#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace quillmere::engine {

struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// Reads a sound file from memory bit by bit, so that music is never held decoded.
class Decoder {
public:
    /// Ogg Vorbis, or WAV with 8-bit or 16-bit PCM. Throws std::runtime_error for anything else.
    static std::unique_ptr<Decoder> Open(std::shared_ptr<const std::string> file);
    virtual ~Decoder() = default;

    virtual int SampleRate() const = 0;
    virtual std::int64_t FrameCount() const = 0;
    virtual void Seek(std::int64_t frame) = 0;
    /// Reads some frames; none at the end of the sound, or where it is damaged.
    virtual std::size_t Read(std::span<StereoFrame> frames) = 0;
};

}  // namespace quillmere::engine
