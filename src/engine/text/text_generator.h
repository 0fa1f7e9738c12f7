#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/mesh.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_settings.h"

namespace quillmere::engine {

class Texture;

/// Lays a text out into lines, characters and glyph quads, and keeps the result until the text or
/// the settings differ. Results are in pixels (label units x `scaleFactor`) from the pivot, y
/// upwards; indices count UTF-16 units.
class TextGenerator {
public:
    struct Character {
        /// The left end of the character, at the top of its line.
        Vec2 cursor{0};
        /// 0 for markup and line feeds.
        float advance = 0;
    };
    struct Line {
        int start = 0;
        int end = 0;
        /// Without trailing blanks.
        float width = 0;
        float top = 0;
        float height = 0;
        float baseline = 0;
    };
    struct Glyphs {
        /// Four for each glyph: upper left, upper right, lower right, lower left.
        std::vector<Vertex> vertices;
        /// For each glyph, the index of its character.
        std::vector<int> characters;
        std::shared_ptr<Texture> texture;
    };

    void Populate(std::u16string_view text, const TextSettings& settings);

    /// One for each unit of the text that was not truncated, and one more for the place after it.
    std::span<const Character> Characters() const { return mCharacters; }
    /// Never empty once populated: an empty text has one empty line.
    std::span<const Line> Lines() const { return mLines; }
    /// The widest line and the height of all, rounded up to whole pixels.
    Vec2 Extents() const { return mExtents; }
    /// The size that best fit chose, else the settings' own.
    int FontSizeUsed() const { return mFontSize; }
    /// Rasterises on the first call after a change; measuring alone never does.
    const Glyphs& GetGlyphs();

    /// These leave out best fit and truncation, and the width also wrapping. They may populate.
    float PreferredWidth(std::u16string_view text, TextSettings settings);
    float PreferredHeight(std::u16string_view text, TextSettings settings);

private:
    struct Measurement {
        std::optional<TextSettings> settings;
        float size = 0;
    };

    float Measure(std::u16string_view text, TextSettings settings, int axis);
    float PixelSize(const ShapedCharacter& character) const;
    void ChooseBestFit();
    bool FitsExtents();
    /// False when a word had to be split.
    bool BreakLines();
    void AddLine(int start, int end);
    void Truncate();
    void MeasureExtents();
    void PlaceCharacters();
    /// False when the atlas page filled up.
    bool BuildGlyphs();

    std::u16string mText;
    std::optional<TextSettings> mSettings;
    std::vector<ShapedCharacter> mShaped;
    int mFontSize = 0;
    std::vector<Line> mLines;
    std::vector<Character> mCharacters;
    Vec2 mExtents{0};
    std::array<Measurement, 2> mMeasured;
    Glyphs mGlyphs;
    bool mGlyphsAreCurrent = false;
};

}  // namespace quillmere::engine
