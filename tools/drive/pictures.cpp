#include "tools/drive/pictures.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "engine/io/files.h"
#include "tools/drive/driver.h"

namespace quillmere::drive {
namespace {

using engine::Bitmap;
using engine::Color32;

/// A kept pixel is an average of 256, so that a few pixels of different edge smoothing move it by a
/// few levels at most; a panel, a button or a colour moves it by far more.
constexpr int kLevels = 24;
/// Kept pixels that may differ by more than that: a stray glyph's edge, never a box's.
constexpr int kStrayPixels = 3;

int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

/// A kept picture as a PNG file of three channels, packed as tightly as the format allows: over a
/// thousand of them live in the repository, and they are written only when they are accepted.
class KeptPng {
public:
    KeptPng()
        : mPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, &mError, OnPngError, nullptr)),
          mInfo(png_create_info_struct(mPng)) {
        png_set_write_fn(mPng, &mFile, &KeptPng::Append, [](png_structp) {});
    }
    ~KeptPng() { png_destroy_write_struct(&mPng, &mInfo); }
    KeptPng(const KeptPng&) = delete;
    KeptPng& operator=(const KeptPng&) = delete;

    std::string Write(const Bitmap& reduced) {
        for (const Color32& pixel : reduced.pixels)
            mRows.insert(mRows.end(), {pixel.r, pixel.g, pixel.b});
        if (!TryWrite(reduced.width, reduced.height)) {
            throw Failure("cannot write a kept picture: " + mError);
        }
        return std::move(mFile);
    }

private:
    static void Append(png_structp png, png_bytep bytes, std::size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<char*>(bytes), size);
    }

    bool TryWrite(int width, int height) {
        if (setjmp(png_jmpbuf(mPng))) return false;
        png_set_IHDR(mPng, mInfo, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(mPng, 9);
        png_set_filter(mPng, 0, PNG_ALL_FILTERS);
        png_write_info(mPng, mInfo);
        for (int y = 0; y < height; ++y) png_write_row(mPng, &mRows[std::size_t(y) * width * 3]);
        png_write_end(mPng, nullptr);
        return true;
    }

    std::vector<png_byte> mRows;
    std::string mFile;
    std::string mError;
    png_structp mPng;
    png_infop mInfo;
};

}  // namespace

Bitmap Reduce(const Bitmap& screen) {
    Bitmap reduced(std::max(1, screen.width / kReduction), std::max(1, screen.height / kReduction));
    for (int y = 0; y < reduced.height; ++y) {
        for (int x = 0; x < reduced.width; ++x) {
            int sum[3] = {}, count = 0;
            for (int dy = 0; dy < kReduction && y * kReduction + dy < screen.height; ++dy) {
                for (int dx = 0; dx < kReduction && x * kReduction + dx < screen.width; ++dx) {
                    const Color32 pixel = screen.At(x * kReduction + dx, y * kReduction + dy);
                    sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b, ++count;
                }
            }
            // Kept in steps of 16, finer than what counts as a change, so that the files pack
            // small.
            const auto mean = [&](int total) {
                const int level = (total + count / 2) / std::max(count, 1);
                return static_cast<std::uint8_t>(std::min(255, (level + 8) / 16 * 16));
            };
            reduced.At(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), 255};
        }
    }
    return reduced;
}

std::string Difference(const Bitmap& kept, const Bitmap& reduced) {
    if (kept.width != reduced.width || kept.height != reduced.height) {
        return fmt::format("it is {}x{} where the kept picture is {}x{}", reduced.width,
                           reduced.height, kept.width, kept.height);
    }
    int differing = 0, left = kept.width, top = kept.height, right = -1, bottom = -1;
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            if (Distance(kept.At(x, y), reduced.At(x, y)) <= kLevels) continue;
            ++differing;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (differing <= kStrayPixels) return {};
    return fmt::format(
        "{} of its {}x{} squares differ from the kept picture, between ({}, {}) and "
        "({}, {}) on the screen",
        differing, kReduction, kReduction, left * kReduction, top * kReduction,
        (right + 1) * kReduction, (bottom + 1) * kReduction);
}

void CompareWithKept(const Bitmap& screen, const std::filesystem::path& keptFile, bool accept) {
    const Bitmap reduced = Reduce(screen);
    if (accept) {
        std::filesystem::create_directories(keptFile.parent_path());
        engine::WriteFile(keptFile, KeptPng().Write(reduced));
        return;
    }
    const auto bytes = engine::TryReadFile(keptFile);
    if (!bytes) {
        throw Failure(fmt::format("no picture is kept as {}: `./dev shots --accept` keeps one",
                                  keptFile.string()));
    }
    if (const std::string why = Difference(engine::DecodeImage(*bytes), reduced); !why.empty()) {
        throw Failure(fmt::format("{} ({}): `./dev shots --accept` keeps the new one", why,
                                  keptFile.string()));
    }
}

}  // namespace quillmere::drive
