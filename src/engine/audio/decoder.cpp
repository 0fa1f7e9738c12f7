/*
 * Turns an Ogg Vorbis or WAV file held in memory into stereo float frames on demand. Decoder::Open
 * picks the implementation by the file's first four bytes and then applies the checks common to
 * both. Each decoder shares ownership of the encoded bytes but has its own read position, so
 * several can play one file at once. Mono sounds come out with the same sample on both sides.
 */
#include "engine/audio/decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace quillmere::engine {
namespace {

constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

class VorbisDecoder final : public Decoder {
public:
    explicit VorbisDecoder(std::shared_ptr<const std::string> file) : mFile(std::move(file)) {
        // The close callback is null because the bytes belong to mFile, which the shared pointer
        // releases.
        const ov_callbacks callbacks{&ReadBytes, &SeekBytes, nullptr, &TellBytes};
        if (ov_open_callbacks(this, &mVorbis, nullptr, 0, callbacks) != 0) {
            throw std::runtime_error("The Ogg Vorbis file is damaged");
        }
        mSampleRate = static_cast<int>(ov_info(&mVorbis, 0)->rate);
        mFrameCount = ov_pcm_total(&mVorbis, -1);
    }
    // The library keeps `this` as its data source, so a copy would read through the wrong object.
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder() override { ov_clear(&mVorbis); }

    int SampleRate() const override { return mSampleRate; }
    std::int64_t FrameCount() const override { return mFrameCount; }
    void Seek(std::int64_t frame) override {
        ov_pcm_seek(&mVorbis, std::clamp<std::int64_t>(frame, 0, mFrameCount));
    }

    std::size_t Read(std::span<StereoFrame> frames) override {
        float** channels = nullptr;
        const long count =
            ov_read_float(&mVorbis, &channels, static_cast<int>(frames.size()), nullptr);
        if (count <= 0) return 0;
        // The channel count is asked for on every read, as a chained Ogg file may change it
        // between streams. Anything but stereo plays its first channel on both sides.
        const float* right = channels[ov_info(&mVorbis, -1)->channels == 2 ? 1 : 0];
        for (long i = 0; i < count; ++i) frames[i] = {channels[0][i], right[i]};
        return static_cast<std::size_t>(count);
    }

private:
    static std::size_t ReadBytes(void* buffer, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<VorbisDecoder*>(source);
        // copy stops at the end of the file by itself, but throws if the offset lies beyond it;
        // SeekBytes never lets it get there.
        const std::size_t read = self.mFile->copy(static_cast<char*>(buffer), size * count,
                                                  static_cast<std::size_t>(self.mOffset));
        self.mOffset += static_cast<std::int64_t>(read);
        return read / size;
    }

    static int SeekBytes(void* source, ogg_int64_t offset, int origin) {
        auto& self = *static_cast<VorbisDecoder*>(source);
        if (origin == SEEK_CUR) offset += self.mOffset;
        if (origin == SEEK_END) offset += std::ssize(*self.mFile);
        // The end itself is a valid target: the library seeks there to learn the file's size.
        if (offset < 0 || offset > std::ssize(*self.mFile)) return -1;
        self.mOffset = offset;
        return 0;
    }

    static long TellBytes(void* source) { return static_cast<VorbisDecoder*>(source)->mOffset; }

    std::shared_ptr<const std::string> mFile;
    std::int64_t mOffset = 0;
    OggVorbis_File mVorbis{};
    int mSampleRate = 0;
    std::int64_t mFrameCount = 0;
};

// Starts from the last byte, the most significant one: the bytes 44 AC (hex) give 0xAC44, which is
// 44100. The cast to unsigned keeps bytes from 0x80 up from being sign-extended over the others.
std::uint32_t LittleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

/// Reads in place, where the audio library's loader would decode a copy for every voice.
class WaveDecoder final : public Decoder {
public:
    explicit WaveDecoder(std::shared_ptr<const std::string> file) : mFile(std::move(file)) {
        const std::string_view format = Chunk("fmt ");
        // A view into the string that mFile keeps alive, so no samples are copied.
        mData = Chunk("data");
        if (format.size() < 16) throw std::runtime_error("The WAV file is damaged");

        const bool isPcm = LittleEndian(format.substr(0, 2)) == 1;
        const std::uint32_t bits = LittleEndian(format.substr(14, 2));
        mChannels = LittleEndian(format.substr(2, 2));
        // A rate too large for int turns negative here and is then refused by the range check in
        // Open.
        mSampleRate = static_cast<int>(LittleEndian(format.substr(4, 4)));
        mSampleSize = bits / 8;
        // Also guarantees that the sample size and channel count are not zero, which FrameCount
        // divides by.
        if (!isPcm || (bits != 8 && bits != 16) || (mChannels != 1 && mChannels != 2)) {
            throw std::runtime_error("A WAV file must hold mono or stereo PCM of 8 or 16 bits");
        }
    }

    int SampleRate() const override { return mSampleRate; }
    std::int64_t FrameCount() const override {
        return static_cast<std::int64_t>(mData.size() / (mSampleSize * mChannels));
    }
    void Seek(std::int64_t frame) override {
        mFrame = std::clamp<std::int64_t>(frame, 0, FrameCount());
    }

    std::size_t Read(std::span<StereoFrame> frames) override {
        frames = frames.first(std::min<std::size_t>(frames.size(), FrameCount() - mFrame));
        for (StereoFrame& frame : frames) {
            const std::size_t first = static_cast<std::size_t>(mFrame++) * mChannels;
            // For mono both indices are the same. For stereo, frame 3 takes samples 6 and 7.
            frame = {Sample(first), Sample(first + mChannels - 1)};
        }
        return frames.size();
    }

private:
    // Walks the chunks that follow the 12-byte RIFF header, each with a 4-byte id and a 4-byte
    // size. A chunk that claims more bytes than remain ends the search, so the returned view
    // always lies within the file.
    std::string_view Chunk(std::string_view id) const {
        const std::string_view file = *mFile;
        for (std::size_t offset = 12; offset + 8 <= file.size();) {
            const std::size_t size = LittleEndian(file.substr(offset + 4, 4));
            if (size > file.size() - offset - 8) break;
            if (file.substr(offset, 4) == id) return file.substr(offset + 8, size);
            // Chunks are padded to an even length, and the size leaves the padding out: a chunk of
            // 5 bytes takes up 8 + 5 + 1 = 14.
            offset += 8 + size + size % 2;
        }
        throw std::runtime_error("The WAV file is damaged");
    }

    // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 about 0.99. 16-bit
    // ones are signed: 0x8000 becomes -32768 and gives -1.
    float Sample(std::size_t index) const {
        const std::uint32_t raw = LittleEndian(mData.substr(index * mSampleSize, mSampleSize));
        return mSampleSize == 1 ? (static_cast<float>(raw) - 128) / 128
                                : static_cast<std::int16_t>(raw) / 32768.0f;
    }

    std::shared_ptr<const std::string> mFile;
    std::string_view mData;
    std::size_t mChannels = 0;
    std::size_t mSampleSize = 0;
    int mSampleRate = 0;
    std::int64_t mFrame = 0;
};

}  // namespace

std::unique_ptr<Decoder> Decoder::Open(std::shared_ptr<const std::string> file) {
    std::unique_ptr<Decoder> decoder;
    if (file->starts_with("OggS")) {
        decoder = std::make_unique<VorbisDecoder>(std::move(file));
    } else if (file->starts_with("RIFF")) {
        decoder = std::make_unique<WaveDecoder>(std::move(file));
    } else {
        throw std::runtime_error("The file is neither Ogg Vorbis nor WAV");
    }
    // Also catches the negative error code that ov_pcm_total returns when it can't tell the
    // length.
    if (decoder->FrameCount() <= 0) throw std::runtime_error("The sound is empty");
    if (decoder->SampleRate() < kLowestRate || decoder->SampleRate() > kHighestRate) {
        throw std::runtime_error("The sound's sample rate is out of range");
    }
    return decoder;
}

}  // namespace quillmere::engine
