/*
 * Keeps a picture on its way from file or bitmap to a GL texture and back. Pixels wait in
 * `mPatches`, premultiplied and bottom row first, until `Upload` sends them in order and drops
 * them. A file gets there through `TakeDecoded` or `DecodeFile`, both ending in `Accept`, and
 * stays in `mFile` so that the picture can be decoded again after `Evict`. Changing pixels goes
 * through `AddPatch`, which gives up the file, and from then on the texture is outside the budget.
 * What may change the look also calls `Restamp`.
 */
#include "engine/gfx/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/gfx/device.h"
#include "engine/gfx/gl_context.h"
#include "engine/gfx/image_decoder.h"
#include "engine/gfx/redraw.h"
#include "engine/scene/assets.h"

namespace quillmere::engine {
namespace {

/// Icons and posters are often shown much smaller than they are; backgrounds never.
constexpr int kLargestMipmappedSide = 1024;

// Adding 127 rounds to the nearest value: 3 at alpha 128 is 1.5, and (384 + 127) / 255 gives 2.
std::uint8_t Scale(unsigned value, unsigned alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

/// In place, since a second copy of a background costs as much as decoding it.
std::vector<Color32> ToDeviceColors(Bitmap bitmap) {
    // Swaps rows from both ends to put the bottom row first. With an odd height the middle row
    // stays where it is.
    for (int y = 0; y < bitmap.height / 2; ++y) {
        Color32* row = &bitmap.At(0, y);
        std::swap_ranges(row, row + bitmap.width, &bitmap.At(0, bitmap.height - 1 - y));
    }
    for (Color32& pixel : bitmap.pixels) {
        const std::uint8_t a = pixel.a;
        if (a != 255) pixel = {Scale(pixel.r, a), Scale(pixel.g, a), Scale(pixel.b, a), a};
    }
    return std::move(bitmap.pixels);
}

Color32 FromDeviceColor(Color32 color) {
    const unsigned alpha = color.a;
    // An alpha of 0 would divide by zero, and its colour cannot be recovered anyway.
    if (alpha == 255 || alpha == 0) return color;
    const auto restore = [alpha](unsigned value) {
        // Undoes `Scale` only roughly: 3 at alpha 128 was stored as 2 and comes back as (510 + 64)
        // / 128 = 4. A channel greater than its alpha would pass 255, hence the cap.
        return static_cast<std::uint8_t>(std::min(255U, (value * 255 + alpha / 2) / alpha));
    };
    return {restore(color.r), restore(color.g), restore(color.b), color.a};
}

bool HidesEverything(const Bitmap& bitmap) {
    const Color32* pixel = bitmap.pixels.data();
    const Color32* end = pixel + bitmap.pixels.size();
    while (pixel != end && pixel->a == 255) ++pixel;
    return pixel == end;
}

/// The texels of a picture in the device's order (bottom row first) that are not wholly clear.
Rect ShownPart(const std::vector<Color32>& colors, int width, int height) {
    // `right` and `bottom` stay at -1 until a row with a visible texel turns up, which is how a
    // wholly clear picture is told apart below.
    int left = width, right = -1, bottom = -1, top = -1;
    for (int y = 0; y < height; ++y) {
        const Color32* row = colors.data() + static_cast<std::size_t>(y) * width;
        int first = 0;
        while (first < width && row[first].a == 0) ++first;
        if (first == width) continue;
        // Needs no lower bound: the row has a visible texel at `first`, so the search from the
        // right stops there at the latest.
        int last = width - 1;
        while (row[last].a == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (bottom < 0) bottom = y;
        top = y;
    }
    if (right < 0) return {};
    // The upper corner is exclusive: a single visible texel at (2, 1) gives the corners (2, 1) and
    // (3, 2).
    return Rect::FromCorners(Vec2(left, bottom), Vec2(right + 1, top + 1));
}

// Rounds to nearest. The colours are premultiplied already, so clear texels add no tint of their
// own to the mean.
Color32 Average(Color32 a, Color32 b, Color32 c, Color32 d) {
    const auto mean = [](unsigned a, unsigned b, unsigned c, unsigned d) {
        return static_cast<std::uint8_t>((a + b + c + d + 2) / 4);
    };
    return {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b),
            mean(a.a, b.a, c.a, d.a)};
}

// Rounds down, but never below 1, as GL expects of its levels: 5 x 3, then 2 x 1, then 1 x 1.
glm::ivec2 NextLevel(glm::ivec2 size) {
    return glm::max(size / 2, glm::ivec2(1));
}

/// Appends mipmap levels 1 to 1 x 1 pixel to the picture in `pixels`, each a box filter of the
/// one before. Where `DecodeImage` left room for them, they take no new block.
void AppendMipmaps(std::vector<Color32>& pixels, glm::ivec2 size) {
    std::size_t from = 0;
    std::size_t to = pixels.size();
    // The vector gets its final size before the loop, since the row pointers below point into it
    // while new levels are written.
    pixels.resize(to + MipmapPixels(size.x, size.y));
    // `from` is the start of the level being read and `to` the next free pixel. For 4 x 2, level 0
    // fills 0 to 7, level 1 (2 x 1) goes to 8 and 9, and level 2 to 10.
    for (glm::ivec2 level = size; level != glm::ivec2(1);) {
        const glm::ivec2 next = NextLevel(level);
        for (int y = 0; y < next.y; ++y) {
            const Color32* below = &pixels[from + static_cast<std::size_t>(2 * y) * level.x];
            const Color32* above =
                &pixels[from +
                        static_cast<std::size_t>(std::min(2 * y + 1, level.y - 1)) * level.x];
            for (int x = 0; x < next.x; ++x, ++to) {
                // In a level one pixel wide the only column is read twice; `above` does the same
                // for a single row.
                const int right = std::min(2 * x + 1, level.x - 1);
                pixels[to] = Average(below[2 * x], below[right], above[2 * x], above[right]);
            }
        }
        from += static_cast<std::size_t>(level.x) * level.y;
        level = next;
    }
}

/// On a thread of the decoder: all the work that does not need the device.
DecodedPixels DecodeForDevice(const std::string& file, glm::ivec2 size, bool withMipmaps) {
    // The allocator maps a block of 512 KiB or more by itself (see allocator.cpp), and gives it
    // back as soon as it is freed; a smaller one would stay in the worker's own heap, which keeps
    // up to 4 MiB of freed blocks. Pages that are never written take no memory.
    constexpr std::size_t kOwnBlock = (1 << 20) / sizeof(Color32);
    // Counted in pixels, not bytes. A 100 x 100 picture needs 10000 and is given `kOwnBlock`,
    // 262144, instead.
    const std::size_t room = static_cast<std::size_t>(size.x) * size.y +
                             (withMipmaps ? MipmapPixels(size.x, size.y) : 0);
    try {
        Bitmap bitmap = DecodeImage(file, std::max(room, kOwnBlock));
        // Has to come before the next line, which moves the pixels out of the bitmap.
        const bool opaque = HidesEverything(bitmap);
        DecodedPixels pixels{ToDeviceColors(std::move(bitmap)), withMipmaps, opaque};
        pixels.shown = ShownPart(pixels.colors, size.x, size.y);
        if (withMipmaps) AppendMipmaps(pixels.colors, size);
        return pixels;
    } catch (const ImageError& error) {
        // The error travels back as data, so that `Accept` can log it with the texture's name on
        // the thread that takes the result.
        return {.error = error.what()};
    }
}

// Other code relies on both sides being at least 1: `UvOfBlock` divides by them, and
// `AppendMipmaps` halves them until both are 1.
void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        throw ImageError(fmt::format("a texture cannot be {} x {} pixels", width, height));
    }
}

/// Binds a texture as a framebuffer for as long as it lives.
class BoundFramebuffer {
public:
    BoundFramebuffer(GLenum target, GLuint texture) {
        glGenFramebuffers(1, &mName);
        glBindFramebuffer(target, mName);
        glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    BoundFramebuffer(const BoundFramebuffer&) = delete;
    BoundFramebuffer& operator=(const BoundFramebuffer&) = delete;
    // Deleting a bound framebuffer sets the binding to 0, not to whatever was bound before the
    // object was made.
    ~BoundFramebuffer() { glDeleteFramebuffers(1, &mName); }

private:
    GLuint mName = 0;
};

}  // namespace

Texture::Texture(int width, int height, Format format, std::string name)
    : mName(std::move(name)), mWidth(width), mHeight(height), mFormat(format) {
    CheckSize(width, height);
    Restamp();
}

void Texture::Restamp() {
    // Textures may be made on any thread.
    static std::atomic<std::uint64_t> sLastStamp = 0;
    // The increment and the read are one atomic step, so two threads cannot get the same stamp.
    // The first is 1.
    mStamp = ++sLastStamp;
}

Texture::~Texture() {
    // Named in full because a virtual call in a destructor would not reach a derived class in any
    // case; that part is already gone.
    Texture::ReleaseDeviceObjects();
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    // The constructor is protected, so `std::make_shared` could not call it.
    return std::shared_ptr<Texture>(new Texture(width, height, Format::Rgba, std::move(name)));
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, std::string name) {
    return std::shared_ptr<Texture>(new Texture(width, height, Format::Coverage, std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(AssetFile file) {
    return FromFile(std::move(file.bytes), std::move(file.name));
}

std::shared_ptr<Texture> Texture::FromFile(std::string file, std::string name) {
    // Reads the size only; the pixels are decoded later. It must run before `file` is moved away.
    const ImageInfo info = ReadImageInfo(file);
    auto texture = Create(info.width, info.height, std::move(name));
    texture->mFile = std::make_shared<const std::string>(std::move(file));
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, std::string name) {
    const int width = bitmap.width;
    const int height = bitmap.height;
    auto texture = Create(width, height, std::move(name));
    texture->mOpaque = HidesEverything(bitmap);
    texture->mPatches.push_back({0, 0, width, height, ToDeviceColors(std::move(bitmap))});
    texture->mShown = ShownPart(texture->mPatches.back().colors, width, height);
    return texture;
}

void Texture::SetFilterMode(FilterMode filter) {
    if (SetAndRedraw(mFilter, filter)) {
        // Makes the next `Upload` set the parameters again, even when no pixels are waiting.
        mSamplingChanged = true;
        Restamp();
    }
}

void Texture::SetWrapMode(WrapMode wrap) {
    if (SetAndRedraw(mWrap, wrap)) {
        mSamplingChanged = true;
        Restamp();
    }
}

void Texture::Write(int x, int y, const Bitmap& block) {
    if (mFormat != Format::Rgba) throw ImageError("a coverage texture takes no colours");
    // Turns a distance from the top into one from the bottom: in a texture 100 high, a block 20
    // high at y = 10 starts at row 70.
    AddPatch({x, mHeight - y - block.height, block.width, block.height, ToDeviceColors(block)});
}

void Texture::WriteCoverage(int x, int y, int width, int height,
                            std::span<const std::uint8_t> coverage) {
    // Comes before the casts to `std::size_t`, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) return;
    const auto rowSize = static_cast<std::size_t>(width);
    if (mFormat != Format::Coverage || coverage.size() < rowSize * height) {
        throw ImageError("the coverage does not fit the texture");
    }
    Patch patch{x, mHeight - y - height, width, height, {}};
    patch.coverage.reserve(rowSize * height);
    for (int row = height - 1; row >= 0; --row) {
        const auto bytes = coverage.subspan(rowSize * row, rowSize);
        patch.coverage.insert(patch.coverage.end(), bytes.begin(), bytes.end());
    }
    AddPatch(std::move(patch));
}

void Texture::AddPatch(Patch patch) {
    // Subtracting from the texture's size, after ruling out negative corners, avoids the overflow
    // that `patch.x + patch.width` could run into.
    if (patch.x < 0 || patch.y < 0 || patch.width > mWidth - patch.x ||
        patch.height > mHeight - patch.y) {
        throw ImageError(fmt::format("a block lies outside the texture \"{}\"", mName));
    }
    // The block may cover only part of the picture, so the file's pixels are fetched before the
    // file is dropped.
    DecodeFile();
    mFile = {};
    mDecode = {};
    mDecodedMipmaps = false;
    // Without its file the texture could not come back after an eviction, so the budget must stop
    // counting it.
    if (IsOnDevice()) Device::Current().Budget().Forget(*this);
    // A block over the whole texture makes the waiting ones pointless. Otherwise they stay, and
    // later patches are laid over earlier ones.
    if (patch.width == mWidth && patch.height == mHeight) mPatches.clear();
    mPatches.push_back(std::move(patch));
    // The new pixels are not examined. False is the careful answer, since an opaque picture lets
    // the renderer leave out what is behind it.
    mOpaque = false;
    mShown.reset();
    Restamp();
    World::MarkChanged();
}

Rect Texture::UvOfBlock(int x, int y, int width, int height) const {
    const Vec2 corner = Vec2(x, mHeight - y - height) / Size();
    const Vec2 size = Vec2(width, height) / Size();
    return {corner.x, corner.y, size.x, size.y};
}

void Texture::Reinitialize(int width, int height) {
    CheckSize(width, height);
    // Must come before the new size is set: the budget takes off the bytes it works out from the
    // current width and height.
    ReleaseDeviceObjects();
    mWidth = width;
    mHeight = height;
    mFile = {};
    mDecode = {};
    mPatches.clear();
    mDecodedMipmaps = false;
    mOpaque = false;
    mShown.reset();
    mMipmapped = false;
    Restamp();
    World::MarkChanged();
}

void Texture::CopyFrom(Texture& source) {
    if (&source == this) return;
    Reinitialize(source.mWidth, source.mHeight);
    mFormat = Format::Rgba;
    if (!source.IsOnDevice() || source.mFormat != Format::Rgba) {
        // Goes through ordinary colours, so a coverage texture arrives here as white with its
        // coverage as alpha.
        Write(0, 0, source.Read());
        return;
    }
    const GLuint from = source.Upload();
    // With neither file nor patches left, this allocates blank storage of the new size, which the
    // copy below needs to write into.
    const GLuint to = Upload();
    const BoundFramebuffer read(GL_READ_FRAMEBUFFER, from);
    glBindTexture(GL_TEXTURE_2D, to);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, mWidth, mHeight);
}

Bitmap Texture::Read() {
    // As long as there is a file the pixels are unchanged, and decoding it again avoids the
    // rounding of premultiplied colours.
    if (mFile) return DecodeImage(*mFile);
    return IsOnDevice() ? ReadFromDevice() : ReadFromPatches();
}

Bitmap Texture::ReadFromDevice() {
    std::vector<Color32> colors(static_cast<std::size_t>(mWidth) * mHeight);
    // `Upload` sends waiting patches first, so the pixels read back include the latest writes.
    const BoundFramebuffer read(GL_READ_FRAMEBUFFER, Upload());
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, colors.data());

    Bitmap bitmap(mWidth, mHeight);
    const Color32* in = colors.data();
    for (int y = mHeight - 1; y >= 0; --y) {
        Color32* row = &bitmap.At(0, y);
        for (int x = 0; x < mWidth; ++x, ++in) {
            row[x] = mFormat == Format::Rgba ? FromDeviceColor(*in) : Color32{255, 255, 255, in->r};
        }
    }
    return bitmap;
}

Bitmap Texture::ReadFromPatches() const {
    const bool coloured = mFormat == Format::Rgba;
    Bitmap bitmap(mWidth, mHeight);
    for (const Patch& patch : mPatches) {
        std::size_t in = 0;
        for (int y = 0; y < patch.height; ++y) {
            // The reverse of the flip in `Write`: at height 100, a patch starting at row 70 has
            // its first row at 29 from the top.
            Color32* row = &bitmap.At(patch.x, mHeight - 1 - patch.y - y);
            for (int x = 0; x < patch.width; ++x, ++in) {
                row[x] = coloured ? FromDeviceColor(patch.colors[in])
                                  : Color32{255, 255, 255, patch.coverage[in]};
            }
        }
    }
    return bitmap;
}

bool Texture::IsOpaque() {
    // Asked only of a picture that would fill the view. Waiting for it would draw, and decode,
    // all that it hides, so it is decoded now, as it always was.
    DecodeFile();
    return mOpaque.value_or(false);
}

void Texture::WantMipmaps() {
    // Pixels already on the device or decoded without mipmaps are no obstacle: `Upload` then has
    // the driver make the levels.
    if (mMipmapped || !mFile || std::max(mWidth, mHeight) > kLargestMipmappedSide) return;
    mMipmapped = mSamplingChanged = true;
}

bool Texture::HasPixels() const {
    return !mFile || IsOnDevice() || !mPatches.empty();
}

bool Texture::TakeDecoded() {
    if (HasPixels()) return true;
    // An evicted picture has been drawn before, and a wait would make it vanish for some frames.
    if (mEvicted || DecodeAtOnce::IsActive()) {
        DecodeFile();
        return true;
    }
    if (!mDecode) {
        ImageDecoder* decoder = ImageDecoder::Current();
        if (!decoder) {
            DecodeFile();
            return true;
        }
        // The room that mipmaps take is a third of the picture's.
        const std::int64_t bytes = std::int64_t{4} * mWidth * mHeight * (mMipmapped ? 4 : 3) / 3;
        // Whether to make mipmaps is settled here, when the job starts; a later `WantMipmaps` does
        // not change a running job.
        mDecode =
            decoder->Start([file = mFile, size = glm::ivec2(mWidth, mHeight),
                            mipmaps = mMipmapped] { return DecodeForDevice(*file, size, mipmaps); },
                           bytes);
    }
    std::optional<DecodedPixels> pixels = mDecode->Take();
    // The job is kept, and the next call asks it again.
    if (!pixels) return false;
    Accept(std::move(*pixels));
    return true;
}

bool Texture::Prepare() {
    if (HasPixels()) return true;
    if (!mDecode) return false;
    if (DecodeAtOnce::IsActive()) {
        DecodeFile();
        return true;
    }
    std::optional<DecodedPixels> pixels = mDecode->Take();
    if (!pixels) return false;
    Accept(std::move(*pixels));
    return true;
}

void Texture::DecodeFile() {
    if (HasPixels()) return;
    // `mFile` is set here, or `HasPixels` would have been true. Afterwards there is either a patch
    // or no file, so no second decoding follows.
    Accept(mDecode ? mDecode->TakeNow()
                   : DecodeForDevice(*mFile, glm::ivec2(mWidth, mHeight), mMipmapped));
}

void Texture::Evict() {
    mEvicted = true;
    ReleaseDeviceObjects();
}

void Texture::Accept(DecodedPixels pixels) {
    mDecode = {};
    mEvicted = false;
    Restamp();
    if (!pixels.error.empty()) {
        // Without a file `HasPixels` is true, so the damaged picture is not tried again on every
        // frame, and `Upload` makes a blank texture for it.
        mFile = {};
        LogError(fmt::format("The texture \"{}\" is damaged: {}", mName, pixels.error));
        return;
    }
    mOpaque = pixels.opaque;
    mShown = pixels.shown;
    mPatches.push_back({0, 0, mWidth, mHeight, std::move(pixels.colors), {}});
    mDecodedMipmaps = pixels.mipmapped;
}

bool Texture::IsOnDevice() const {
    // A name from an earlier context means nothing in the present one, so such a texture counts as
    // not uploaded and a file is decoded again.
    return mGlName != 0 && mContextId == GlContext::Id();
}

unsigned Texture::Upload() {
    if (!TakeDecoded()) return Device::Current().Transparent().Upload();
    // Comes before the early return so that each drawing counts as a use, and before allocation so
    // that older pictures give way first.
    if (mFile) Device::Current().Budget().Use(*this);
    if (IsOnDevice() && mPatches.empty() && !mSamplingChanged) return mGlName;

    GlContext::Require();
    if (!IsOnDevice()) AllocateOnDevice();
    glBindTexture(GL_TEXTURE_2D, mGlName);
    // Coverage rows are packed, one byte a pixel; by default GL would expect each row to start at
    // a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Patch& patch : mPatches) {
        const bool coloured = mFormat == Format::Rgba;
        const void* pixels = patch.coverage.data();
        if (coloured) pixels = patch.colors.data();
        glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.width, patch.height,
                        coloured ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels);
    }
    if (mMipmapped && mDecodedMipmaps) {
        // The levels lie right behind the picture in the same patch, in the order `AppendMipmaps`
        // wrote them.
        const Color32* pixels = mPatches.front().colors.data() + std::size_t{1} * mWidth * mHeight;
        glm::ivec2 level(mWidth, mHeight);
        for (int index = 1; level != glm::ivec2(1); ++index) {
            level = NextLevel(level);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.x, level.y, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
            pixels += static_cast<std::ptrdiff_t>(level.x) * level.y;
        }
    } else if (mMipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    mPatches.clear();
    mDecodedMipmaps = false;
    ApplySampling();
    mSamplingChanged = false;
    return mGlName;
}

void Texture::AllocateOnDevice() {
    ReleaseDeviceObjects();
    glGenTextures(1, &mGlName);
    mContextId = GlContext::Id();
    glBindTexture(GL_TEXTURE_2D, mGlName);

    const bool coloured = mFormat == Format::Rgba;
    const bool filled =
        !mPatches.empty() && mPatches.front().width == mWidth && mPatches.front().height == mHeight;
    std::vector<std::uint8_t> blank;
    // GL leaves storage without data undefined, so texels that no patch has written yet are
    // cleared by hand. Such a texture gets no mipmaps.
    if (!filled) {
        blank.resize(static_cast<std::size_t>(mWidth) * mHeight * (coloured ? 4 : 1));
        mMipmapped = false;
    }
    // The filter comes first: by it the driver decides whether to leave room for mipmaps.
    ApplySampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, coloured ? GL_RGBA8 : GL_R8, mWidth, mHeight, 0,
                 coloured ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, filled ? nullptr : blank.data());
    if (!coloured) {
        // The one channel in all four is premultiplied white, so glyphs need no shader of their
        // own.
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
}

void Texture::ApplySampling() const {
    const GLint filter = mFilter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Point filtering ignores mipmaps even if they exist. Otherwise the nearest level is chosen
    // and filtered linearly within itself.
    const bool useMipmaps = mMipmapped && mFilter == FilterMode::Bilinear;
    const GLint wrap = mWrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    useMipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::ReleaseDeviceObjects() {
    // In another context the same number could belong to a different texture, so it is only
    // forgotten, not deleted.
    if (IsOnDevice()) {
        Device::Current().Budget().Forget(*this);
        glDeleteTextures(1, &mGlName);
    }
    mGlName = 0;
}

}  // namespace quillmere::engine
