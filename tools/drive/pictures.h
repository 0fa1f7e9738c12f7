#pragma once

#include <filesystem>
#include <string>

#include "engine/gfx/bitmap.h"

/// The journeys' pictures, each compared with a kept copy of itself at a reduced size.
namespace quillmere::drive {

/// The side, in screen pixels, of the square that one pixel of a kept picture averages.
inline constexpr int kReduction = 16;

/// The screen averaged down to the size that is kept, opaque.
engine::Bitmap Reduce(const engine::Bitmap& screen);

/// Why `reduced` is not the picture that was kept, beyond what the renderer's noise can change:
/// empty when it is.
std::string Difference(const engine::Bitmap& kept, const engine::Bitmap& reduced);

/// Compares the screen with the picture kept in `keptFile`, or keeps it there when `accept`.
/// Throws `Failure` when it differs or none was kept.
void CompareWithKept(const engine::Bitmap& screen, const std::filesystem::path& keptFile,
                     bool accept);

}  // namespace quillmere::drive
