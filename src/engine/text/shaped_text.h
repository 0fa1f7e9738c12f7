#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

class FontFace;
struct TextSettings;

/// One UTF-16 unit with the style that its markup gives it and its glyph. Lengths are in ems, so
/// one shaping serves every size.
struct ShapedCharacter {
    enum class Kind : std::uint8_t {
        /// Markup, control characters and the second half of a pair: no glyph and no advance.
        Hidden,
        Blank,
        LineFeed,
        Glyph
    };

    Kind kind = Kind::Hidden;
    /// A line may end after this character.
    bool breaksAfter = false;
    bool italic = false;
    /// From a size tag; 0 outside one.
    int size = 0;
    /// From a colour tag.
    std::optional<Color> color;
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    float advance = 0;
    Vec2 offset{0};
};

/// One entry for each unit of `text`. Reads only the font, the style and `richText`.
std::vector<ShapedCharacter> ShapeText(std::u16string_view text, const TextSettings& settings);

}  // namespace quillmere::engine
