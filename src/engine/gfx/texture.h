#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/gfx/bitmap.h"

namespace quillmere::engine {

struct AssetFile;
class DecodeJob;
struct DecodedPixels;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// A picture for drawing. Texture coordinates run from (0, 0) at the lower left to (1, 1).
///
/// Making, sizing and filling a texture needs no GL context: its file is decoded when it is first
/// drawn, on a thread of the `ImageDecoder`, and uploaded by a later frame once it is ready. Until
/// then it draws nothing, and hides nothing behind it. It stays on the graphics device for as long
/// as `TextureBudget` allows, and is decoded again after that.
class Texture {
public:
    static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg"};
    static std::shared_ptr<Texture> Load(AssetFile file);

    /// From the bytes of a PNG or JPEG file. Throws `ImageError` when the header is bad; a file
    /// that turns out garbled further on logs an error once it has been decoded, and shows nothing.
    static std::shared_ptr<Texture> FromFile(std::string file, std::string name = {});
    /// Takes the pixels: a bitmap that is moved in is not copied.
    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, std::string name = {});
    /// Transparent all over.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    /// One byte a pixel, drawn as white of that opacity and empty at first: a glyph atlas.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height, std::string name = {});

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vec2 Size() const { return Vec2(mWidth, mHeight); }

    FilterMode GetFilterMode() const { return mFilter; }
    void SetFilterMode(FilterMode filter);
    WrapMode GetWrapMode() const { return mWrap; }
    void SetWrapMode(WrapMode wrap);

    /// Replaces a block whose top-left corner is (x, y) from the texture's top-left corner.
    void Write(int x, int y, const Bitmap& block);
    /// The same for a coverage texture; `coverage` holds width x height bytes, top row first.
    void WriteCoverage(int x, int y, int width, int height, std::span<const std::uint8_t> coverage);
    /// The texture coordinates of such a block; the result's (x, y) is its lower-left corner.
    Rect UvOfBlock(int x, int y, int width, int height) const;

    /// Takes a new size and becomes transparent.
    void Reinitialize(int width, int height);
    /// Takes the size and the pixels of `source`, which may be a render target.
    void CopyFrom(Texture& source);

    /// The pixels, decoded on the spot if need be. Needs no GL context unless the texture has been
    /// drawn or drawn to. Throws `ImageError` for a garbled file.
    Bitmap Read();

    /// For the renderer: the GL texture, brought up to date, and whether it hides what is behind.
    /// While the file is being decoded, the first is a transparent texture; the second cannot
    /// wait, and decodes the file at once.
    unsigned Upload();
    bool IsOpaque();
    /// For the renderer: it is drawn much smaller than it is. Mipmaps cost room and time on every
    /// pixel, so only such pictures get them.
    void WantMipmaps();
    /// For the renderer, before it compares a frame with the last: takes the pixels that were
    /// decoded for it, if they are ready, but starts no decoding, which drawing it does once it
    /// knows whether the picture is drawn shrunk. True when the texture has pixels to draw.
    bool Prepare();
    /// The texels that are not wholly clear, from the lower left, once the pixels of a file or a
    /// bitmap are known: empty for a clear picture. None until then, and once a block is written.
    const std::optional<Rect>& ShownTexels() const { return mShown; }
    /// For the renderer: changes whenever what the texture shows may have changed. No two
    /// textures, not even one made where another was freed, share a stamp.
    std::uint64_t Stamp() const { return mStamp; }

protected:
    enum class Format { Rgba, Coverage };

    Texture(int width, int height, Format format, std::string name);

    /// Gives the GL texture back; the next `Upload` makes an empty one.
    virtual void ReleaseDeviceObjects();
    bool IsOnDevice() const;
    /// What the texture shows may have changed.
    void Restamp();

private:
    friend class TextureBudget;

    /// Pixels waiting for upload, as the device wants them: premultiplied, bottom row first.
    struct Patch {
        int x, y, width, height;
        /// The one that fits the texture's format is filled.
        std::vector<Color32> colors;
        std::vector<std::uint8_t> coverage;
    };

    void AddPatch(Patch patch);
    /// For the budget: gives the device's copy back. A picture that was on screen before comes
    /// back decoded at once, so that it does not blink out for the frames that a worker takes.
    void Evict();
    /// Whether there is something to upload or draw, rather than a file that waits for decoding.
    bool HasPixels() const;
    /// Asks for the file to be decoded, and takes the pixels if they are ready. True when the
    /// texture has pixels now.
    bool TakeDecoded();
    /// Takes the pixels now, waiting for or doing the decoding.
    void DecodeFile();
    void Accept(DecodedPixels pixels);
    void AllocateOnDevice();
    void ApplySampling() const;
    Bitmap ReadFromDevice();
    Bitmap ReadFromPatches() const;

    std::string mName;
    int mWidth;
    int mHeight;
    Format mFormat;
    FilterMode mFilter = FilterMode::Bilinear;
    WrapMode mWrap = WrapMode::Clamp;
    /// Kept until the pixels are changed. Shared with the decoding, which may outlive the texture.
    std::shared_ptr<const std::string> mFile;
    std::shared_ptr<DecodeJob> mDecode;
    std::vector<Patch> mPatches;
    /// The first patch is a decoded file followed by its mipmap levels; see `DecodedPixels`.
    bool mDecodedMipmaps = false;
    bool mEvicted = false;
    /// Unknown until the file has been decoded.
    std::optional<bool> mOpaque;
    std::optional<Rect> mShown;
    bool mMipmapped = false;
    bool mSamplingChanged = true;
    unsigned mGlName = 0;
    int mContextId = 0;
    std::uint64_t mStamp = 0;
};

}  // namespace quillmere::engine
