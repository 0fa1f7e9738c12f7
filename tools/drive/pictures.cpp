#include "tools/drive/pictures.h"

#include <fmt/format.h>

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
        engine::WriteFile(keptFile, engine::EncodeSmallestPng(reduced));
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
