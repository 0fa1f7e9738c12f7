#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quillmere::engine {

class Font;

/// A glyph chosen for one character. Lengths are in ems.
struct ShapedGlyph {
    /// The character's index in the shaped text.
    int index = 0;
    std::uint32_t glyph = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// A glyph's coverage, top row first; (left, top) is its corner seen from the pen, y upwards.
struct GlyphPicture {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One installed font file, mapped into memory. Measuring never starts the rasteriser.
class FontFace {
public:
    /// The current world's face for `font`. Throws when the file is not installed.
    static FontFace& Of(const Font& font);

    explicit FontFace(const Font& font);
    ~FontFace();

    /// Differs between the faces, and is below 4.
    int Id() const { return mId; }

    /// Kerned, without ligatures. The result holds until the next call.
    std::span<const ShapedGlyph> Shape(std::u16string_view text);
    /// `shiftX` moves the outline right by a fraction of a pixel.
    GlyphPicture Rasterize(std::uint32_t glyph, float pixelSize, float shiftX);

private:
    struct Shaper;
    struct Rasterizer;

    int mId;
    std::unique_ptr<Shaper> mShaper;
    /// Reads the file that the shaper maps, so it is declared after it.
    std::unique_ptr<Rasterizer> mRasterizer;
    std::vector<ShapedGlyph> mShaped;
};

}  // namespace quillmere::engine
