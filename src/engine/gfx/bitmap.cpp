/*
 * Reads PNG and JPEG files into RGBA bitmaps and writes bitmaps as PNG files, all in memory.
 * `WithReader` picks a reader by the file's first bytes; the reader must take the header with
 * `ReadInfo` before `ReadPixels`, as the size found there shapes the bitmap that the rows are
 * written into. Library errors jump back to the `Try` function that is running, which returns
 * false, and its caller then throws `ImageError` from an ordinary frame.
 */
#include "engine/gfx/bitmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

// Both libraries report errors by a long jump. The functions that call setjmp therefore keep
// everything that has a destructor outside their own frame.

namespace quillmere::engine {
namespace {

// Rows of `Color32` are handed to the libraries as plain bytes, four to a pixel, so padding would
// shift the channels.
static_assert(sizeof(Color32) == 4);

constexpr char kSpriteKey[] = "sprite";

// Takes 64-bit sides so that the unsigned sizes from a file header are compared before anything
// narrows them to int.
void CheckSize(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        throw ImageError(fmt::format("a picture cannot be {} x {} pixels", width, height));
    }
}

// The message is copied into the owner's `mError` first, because the jump abandons the library's
// frames. libpng requires that an error handler does not return.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

class PngReader {
public:
    // libpng keeps the addresses of `mError` and of this object, so a reader has to stay where it
    // was built. `mError` is declared before `mPng` because members are built in that order and
    // the create call already takes its address.
    explicit PngReader(std::string_view file)
        : mRest(file),
          mPng(png_create_read_struct(PNG_LIBPNG_VER_STRING, &mError, OnPngError, OnPngWarning)),
          mInfo(png_create_info_struct(mPng)) {
        png_set_read_fn(mPng, this, &PngReader::Feed);
    }
    ~PngReader() { png_destroy_read_struct(&mPng, &mInfo, nullptr); }

    ImageInfo ReadInfo() {
        if (!TryReadInfo()) Fail();
        CheckSize(png_get_image_width(mPng, mInfo), png_get_image_height(mPng, mInfo));
        ImageInfo info{static_cast<int>(png_get_image_width(mPng, mInfo)),
                       static_cast<int>(png_get_image_height(mPng, mInfo)),
                       {}};
        png_textp texts = nullptr;
        const int count = png_get_text(mPng, mInfo, &texts, nullptr);
        // The text chunks seen here are those ahead of the pixel data, where `png_read_info`
        // stops. If several have the key, the last one wins.
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(texts[i].key, kSpriteKey) == 0 && texts[i].text) {
                info.spriteText = texts[i].text;
            }
        }
        return info;
    }

    void ReadPixels(Bitmap& bitmap) {
        if (!TryReadPixels(bitmap)) Fail();
    }

private:
    static void Feed(png_structp png, png_bytep out, std::size_t size) {
        auto& rest = static_cast<PngReader*>(png_get_io_ptr(png))->mRest;
        // `png_error` does not return, so a short file never reaches the copy.
        if (size > rest.size()) png_error(png, "the file ends too early");
        std::memcpy(out, rest.data(), size);
        rest.remove_prefix(size);
    }

    bool TryReadInfo() {
        if (setjmp(png_jmpbuf(mPng))) return false;
        png_read_info(mPng, mInfo);
        return true;
    }

    // Sets its own jump point, since the one from `TryReadInfo` died when that function returned.
    bool TryReadPixels(Bitmap& bitmap) {
        if (setjmp(png_jmpbuf(mPng))) return false;
        // These steps bring each kind of PNG to four 8-bit channels: palettes and small greys are
        // expanded, 16 bits become 8, grey becomes RGB, and pictures without alpha get 255. They
        // must come before `png_read_update_info`, which works out the new row size.
        png_set_expand(mPng);
        png_set_scale_16(mPng);
        png_set_gray_to_rgb(mPng);
        png_set_add_alpha(mPng, 0xFF, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(mPng);
        png_read_update_info(mPng, mInfo);
        // libpng writes a full row wherever it is pointed, so a row must fit exactly: 100 pixels
        // need 400 bytes.
        if (png_get_rowbytes(mPng, mInfo) != bitmap.width * sizeof(Color32)) {
            png_error(mPng, "unsupported pixel format");
        }
        // An interlaced picture comes in several passes, each adding pixels to the same rows, so
        // the bitmap has to keep its contents between them.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < bitmap.height; ++y) {
                png_read_row(mPng, reinterpret_cast<png_bytep>(&bitmap.At(0, y)), nullptr);
            }
        }
        return true;
    }

    [[noreturn]] void Fail() const { throw ImageError("bad PNG file: " + mError); }

    std::string_view mRest;
    std::string mError;
    png_structp mPng;
    png_infop mInfo;
};

class PngWriter {
public:
    PngWriter()
        : mPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, &mError, OnPngError, OnPngWarning)),
          mInfo(png_create_info_struct(mPng)) {
        // The empty flush function matters: given null, libpng would use its default, which treats
        // the string pointer as a `FILE*`.
        png_set_write_fn(mPng, &mFile, &PngWriter::Append, [](png_structp) {});
    }
    ~PngWriter() { png_destroy_write_struct(&mPng, &mInfo); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The text is taken by value because `png_text` wants writable characters, and it lives here,
    // outside the frame that calls setjmp. The finished file is moved out, so a writer serves for
    // one picture.
    std::string Write(const Bitmap& bitmap, std::string spriteText) {
        // A photo is saved while the player waits, so speed matters more than the last tenth.
        const Packing packing{PNG_COLOR_TYPE_RGBA, 3, PNG_FILTER_SUB | PNG_FILTER_UP};
        if (!TryWrite(bitmap, packing, spriteText)) Fail();
        return std::move(mFile);
    }

    std::string WriteSmallest(const Bitmap& opaque) {
        // Filling `mRows` is what makes `TryWrite` send three bytes a pixel instead of the
        // bitmap's four. At a width of 100, row 2 then starts at byte 600.
        mRows.reserve(static_cast<std::size_t>(opaque.width) * opaque.height * 3);
        for (int y = 0; y < opaque.height; ++y) {
            for (int x = 0; x < opaque.width; ++x) {
                const Color32 pixel = opaque.At(x, y);
                mRows.insert(mRows.end(), {pixel.r, pixel.g, pixel.b});
            }
        }
        std::string noText;
        if (!TryWrite(opaque, {PNG_COLOR_TYPE_RGB, 9, PNG_ALL_FILTERS}, noText)) Fail();
        return std::move(mFile);
    }

private:
    struct Packing {
        int colorType;
        int level;
        int filters;
    };

    static void Append(png_structp png, png_bytep bytes, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<char*>(bytes), size);
    }

    [[noreturn]] void Fail() const { throw ImageError("cannot write a PNG file: " + mError); }

    /// The rows are the bitmap's own, or those of `mRows` when it holds any.
    bool TryWrite(const Bitmap& bitmap, const Packing& packing, std::string& spriteText) {
        if (setjmp(png_jmpbuf(mPng))) return false;
        png_set_IHDR(mPng, mInfo, bitmap.width, bitmap.height, 8, packing.colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(mPng, packing.level);
        png_set_filter(mPng, 0, packing.filters);
        if (!spriteText.empty()) {
            png_text text{};
            text.compression = PNG_TEXT_COMPRESSION_NONE;
            text.key = const_cast<char*>(kSpriteKey);
            text.text = spriteText.data();
            png_set_text(mPng, mInfo, &text, 1);
        }
        png_write_info(mPng, mInfo);
        for (int y = 0; y < bitmap.height; ++y) {
            png_write_row(mPng, mRows.empty()
                                    ? reinterpret_cast<png_const_bytep>(&bitmap.At(0, y))
                                    : &mRows[static_cast<std::size_t>(y) * bitmap.width * 3]);
        }
        png_write_end(mPng, nullptr);
        return true;
    }

    std::vector<png_byte> mRows;
    std::string mFile;
    std::string mError;
    png_structp mPng;
    png_infop mInfo;
};

class JpegReader {
public:
    // The error handlers and `client_data` are set before `jpeg_create_decompress`, which can
    // already fail and leaves both in place. If it never runs, the zeroed `mJpeg` gives the
    // destructor nothing to free.
    explicit JpegReader(std::string_view file) : mFile(file) {
        mJpeg.err = jpeg_std_error(&mErrors);
        mJpeg.client_data = this;
        mErrors.error_exit = &JpegReader::OnError;
        // The library calls missing or corrupt data a warning (level -1) and would fill in grey.
        mErrors.emit_message = [](j_common_ptr jpeg, int level) {
            // Levels of 0 and above are trace messages and are dropped.
            if (level < 0) OnError(jpeg);
        };
    }
    ~JpegReader() { jpeg_destroy_decompress(&mJpeg); }

    ImageInfo ReadInfo() {
        if (!TryReadInfo()) Fail();
        CheckSize(mJpeg.image_width, mJpeg.image_height);
        return {static_cast<int>(mJpeg.image_width), static_cast<int>(mJpeg.image_height), {}};
    }

    void ReadPixels(Bitmap& bitmap) {
        if (!TryReadPixels(bitmap)) Fail();
    }

private:
    [[noreturn]] static void OnError(j_common_ptr jpeg) {
        auto* self = static_cast<JpegReader*>(jpeg->client_data);
        jpeg->err->format_message(jpeg, self->mMessage);
        std::longjmp(self->mJump, 1);
    }

    bool TryReadInfo() {
        if (setjmp(mJump)) return false;
        jpeg_create_decompress(&mJpeg);
        jpeg_mem_src(&mJpeg, reinterpret_cast<const unsigned char*>(mFile.data()), mFile.size());
        jpeg_read_header(&mJpeg, TRUE);
        return true;
    }

    bool TryReadPixels(Bitmap& bitmap) {
        if (setjmp(mJump)) return false;
        // Has to be set after the header is read, which picks a default, and before decompression
        // starts. This libjpeg-turbo format fills the fourth byte with 255, so rows land directly
        // in the bitmap.
        mJpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&mJpeg);
        for (int y = 0; y < bitmap.height; ++y) {
            auto* row = reinterpret_cast<JSAMPROW>(&bitmap.At(0, y));
            jpeg_read_scanlines(&mJpeg, &row, 1);
        }
        return true;
    }

    [[noreturn]] void Fail() const { throw ImageError(fmt::format("bad JPEG file: {}", mMessage)); }

    std::string_view mFile;
    jpeg_decompress_struct mJpeg{};
    jpeg_error_mgr mErrors{};
    std::jmp_buf mJump{};
    char mMessage[JMSG_LENGTH_MAX] = {};
};

// The reader is a temporary that lives until `use` returns, so `use` must return values and no
// references into it.
template <class Use>
auto WithReader(std::string_view file, Use use) {
    if (file.starts_with("\x89PNG")) return use(PngReader(file));
    if (file.starts_with("\xFF\xD8")) return use(JpegReader(file));
    throw ImageError("neither a PNG nor a JPEG file");
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width(width), height(height) {
    CheckSize(width, height);
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

// Pixels lie row by row: in a picture 10 wide, (3, 2) is at 2 * 10 + 3 = 23. The check on x
// matters even where the index would fit, since x = 10 would land in the next row.
const Color32& Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range(fmt::format("no pixel ({}, {}) in {} x {}", x, y, width, height));
    }
    return pixels[static_cast<std::size_t>(y) * width + x];
}

Color32& Bitmap::At(int x, int y) {
    return const_cast<Color32&>(std::as_const(*this).At(x, y));
}

ImageInfo ReadImageInfo(std::string_view file) {
    return WithReader(file, [](auto&& reader) { return reader.ReadInfo(); });
}

Bitmap DecodeImage(std::string_view file, std::size_t room) {
    return WithReader(file, [&](auto&& reader) {
        const ImageInfo info = reader.ReadInfo();
        Bitmap bitmap;
        CheckSize(info.width, info.height);
        const std::size_t size = static_cast<std::size_t>(info.width) * info.height;
        // Reserving before the resize gets by with one allocation, and lets the caller append up
        // to `room` pixels in total without moving the picture. A `room` below the picture's own
        // size has no effect.
        bitmap.pixels.reserve(std::max(size, room));
        bitmap.pixels.resize(size);
        bitmap.width = info.width;
        bitmap.height = info.height;
        reader.ReadPixels(bitmap);
        return bitmap;
    });
}

// The longer side decides when to stop, while the shorter one is held at 1. For 8 x 2 the levels
// are 4 x 1, 2 x 1 and 1 x 1, which makes 7; a 1 x 1 picture gives 0.
std::size_t MipmapPixels(int width, int height) {
    std::size_t pixels = 0;
    while (width > 1 || height > 1) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        pixels += static_cast<std::size_t>(width) * height;
    }
    return pixels;
}

std::string EncodePng(const Bitmap& bitmap, std::string_view spriteText) {
    return PngWriter().Write(bitmap, std::string(spriteText));
}

std::string EncodeSmallestPng(const Bitmap& opaque) {
    return PngWriter().WriteSmallest(opaque);
}

}  // namespace quillmere::engine
