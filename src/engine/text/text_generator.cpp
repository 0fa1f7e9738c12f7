/*
 * Lays out one text at a time in stages that hand results on through members: shaping, line
 * breaking, truncation, measuring, placing and, only on request, rasterising. Shaped characters
 * are in ems and are reused while text, font, style and markup reading stay the same; a new size,
 * box or colour only repeats the later stages. The stages must run in the order `Populate` gives
 * them, since lines are measured from the first line's top until `PlaceCharacters` moves them
 * relative to the pivot. Measuring a preferred size uses the same members and can replace the
 * current layout.
 */
#include "engine/text/text_generator.h"

#include "engine/text/glyph_atlas.h"

namespace quillmere::engine {
namespace {

using Kind = ShapedCharacter::Kind;

/// In ems. The fonts' own line box leaves room for vertical writing and is too loose; this one
/// also puts capitals and Hangul in its middle.
constexpr float kAscent = 1.05f;
constexpr float kDescent = 0.30f;
constexpr float kItalicSlant = 0.2f;
constexpr int kLargestFontSize = 500;
/// In pixels. A box of exactly the preferred size must hold the text despite rounding errors.
constexpr float kSlack = 0.01f;
/// Uneven spacing shows only between narrow glyphs of small text; others stand on whole pixels.
constexpr float kWideGlyph = 0.9f;
constexpr float kLargeText = 48;

// Compares just the settings that shaping reads. If `ShapeText` comes to depend on another one, it
// has to be added here, or stale shapes would be reused.
bool ShapesAlike(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontStyle == b.fontStyle && a.richText == b.richText;
}

int LargestSize(const TextSettings& settings) {
    const int size =
        settings.bestFit && settings.maxFontSize > 0 ? settings.maxFontSize : settings.fontSize;
    return std::clamp(size, 1, kLargestFontSize);
}

// `pen` is on the baseline, so the slant moves points above it to the right and points below it to
// the left: at 0.2, a corner 10 pixels up moves by 2.
void AppendQuad(std::vector<Vertex>& vertices, const GlyphAtlas::Glyph& glyph, Vec2 pen,
                float slant, Color32 color) {
    for (const Vec2& corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}) {
        const Vec2 point = glyph.area.Min() + glyph.area.Size() * corner;
        vertices.push_back({pen + Vec2(point.x + point.y * slant, point.y),
                            glyph.uv.Min() + glyph.uv.Size() * corner, color});
    }
}

}  // namespace

void TextGenerator::Populate(std::u16string_view text, const TextSettings& settings) {
    // Without settings nothing was laid out yet, so even an empty text, which equals the initial
    // `mText`, goes through once and gets its line.
    const bool sameText = mSettings && text == mText;
    if (sameText && settings == *mSettings) return;
    if (!sameText || !ShapesAlike(settings, *mSettings)) {
        mShaped = ShapeText(text, settings);
        mText = text;
        mMeasured = {};
    }
    mSettings = settings;
    mGlyphsAreCurrent = false;

    // `PixelSize` reads this member, so it must be set before any line is broken.
    mFontSize = LargestSize(settings);
    if (settings.bestFit) ChooseBestFit();
    // Also needed after best fit, whose search leaves behind the lines of the last size tried, not
    // of the one chosen.
    BreakLines();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) Truncate();
    MeasureExtents();
    PlaceCharacters();
}

float TextGenerator::PreferredWidth(std::u16string_view text, TextSettings settings) {
    settings.extents.x = TextSettings::kUnbounded;
    return Measure(text, settings, 0);
}

float TextGenerator::PreferredHeight(std::u16string_view text, TextSettings settings) {
    return Measure(text, settings, 1);
}

float TextGenerator::Measure(std::u16string_view text, TextSettings settings, int axis) {
    // Reads `bestFit`, so it has to come before that is switched off. The settings cleared here do
    // not affect the measured size; equalising them lets a change of colour or box height reuse
    // the measurement.
    settings.fontSize = LargestSize(settings);
    settings.bestFit = false;
    settings.extents.y = TextSettings::kUnbounded;
    settings.color = {};
    if (text != mText || mMeasured[axis].settings != settings) {
        Populate(text, settings);
        // Stored after `Populate`, which empties both measurements when it shapes anew.
        mMeasured[axis] = {settings, mExtents[axis]};
    }
    return mMeasured[axis].size;
}

// A tagged size replaces the label's, so best fit does not shrink tagged characters. Both are
// multiplied by the scale.
float TextGenerator::PixelSize(const ShapedCharacter& character) const {
    const int size = character.size > 0 ? std::min(character.size, kLargestFontSize) : mFontSize;
    return size * mSettings->scaleFactor;
}

// Halves the range between a size known not to fit and the best candidate. From 12 to 28 with room
// for 22, it tries 20, 24, 22 and 23 and settles on 22. The minimum itself is not tested: it is
// used even if the text overfills the box.
void TextGenerator::ChooseBestFit() {
    if (FitsExtents()) return;
    int tooLarge = mFontSize;
    int chosen = std::clamp(mSettings->minFontSize, 1, tooLarge);
    while (tooLarge - chosen > 1) {
        mFontSize = (chosen + tooLarge) / 2;
        (FitsExtents() ? chosen : tooLarge) = mFontSize;
    }
    mFontSize = chosen;
}

bool TextGenerator::FitsExtents() {
    const bool wordsAreWhole = BreakLines();
    MeasureExtents();
    // The extents are rounded up to whole pixels, so the box must be too; otherwise a text 100.4
    // wide would fail in a box of 100.4.
    const Vec2 box = glm::ceil(mSettings->extents * mSettings->scaleFactor);
    return wordsAreWhole && mExtents.x <= box.x && mExtents.y <= box.y;
}

// Fills each line until a glyph passes the limit, then goes back to the last break, or splits the
// word if the line has none. With glyphs 30 wide, a blank of 10 and a limit of 100, "ab cd"
// reaches 130 at "d" and breaks before "c".
bool TextGenerator::BreakLines() {
    const float limit = mSettings->horizontalOverflow == HorizontalWrapMode::Wrap
                            ? mSettings->extents.x * mSettings->scaleFactor + kSlack
                            : TextSettings::kUnbounded;
    const int count = static_cast<int>(mShaped.size());
    bool wordsAreWhole = true;
    mLines.clear();

    int start = 0;
    int wordStart = 0;
    float x = 0;
    bool hasGlyph = false;
    for (int i = 0; i < count;) {
        const ShapedCharacter& character = mShaped[i];
        const float advance = character.advance * PixelSize(character);
        // Blanks may hang over the edge, and glyphs without advance stay with the one before.
        // Requiring an earlier glyph keeps at least one on each wrapped line, so the loop moves on
        // even in a box narrower than a glyph.
        const bool overflows =
            character.kind == Kind::Glyph && hasGlyph && advance > 0 && x + advance > limit;
        if (character.kind != Kind::LineFeed && !overflows) {
            x += advance;
            hasGlyph |= character.kind == Kind::Glyph;
            ++i;
            // Breaks before the first glyph do not count, or leading blanks could end up alone on
            // a line.
            if (character.breaksAfter && hasGlyph) wordStart = i;
            continue;
        }

        if (!overflows) {
            // The line feed belongs to the line it ends.
            ++i;
        } else if (wordStart > start) {
            i = wordStart;
        } else {
            wordsAreWhole = false;
        }
        AddLine(start, i);
        start = i;
        x = 0;
        hasGlyph = false;
    }
    // Gives an empty text its one line, and a text ending in a line feed an empty last line.
    AddLine(start, count);
    return wordsAreWhole;
}

/// Until the characters are placed, a line's `top` and `baseline` are measured from the first
/// line's top.
void TextGenerator::AddLine(int start, int end) {
    Line line{.start = start, .end = end};
    float x = 0;
    float size = 0;
    for (int i = start; i < end; ++i) {
        const ShapedCharacter& character = mShaped[i];
        if (character.kind == Kind::Hidden) continue;
        x += character.advance * PixelSize(character);
        if (character.kind != Kind::Glyph) continue;
        // Taken only at glyphs, so blanks between words count and trailing ones do not.
        line.width = x;
        size = std::max(size, PixelSize(character));
    }
    // A line without glyphs is as high as one in the label's own size.
    if (size == 0) size = PixelSize({});

    if (!mLines.empty()) {
        // Steps down by whole pixels. At 20 pixels and a spacing of 1 a line is 27 high, so the
        // tops are 0, -27, -54 and the baselines -21, -48, -75.
        line.top = mLines.back().top - std::round(mLines.back().height * mSettings->lineSpacing);
    }
    line.height = size * (kAscent + kDescent);
    line.baseline = line.top - size * kAscent;
    mLines.push_back(line);
}

void TextGenerator::Truncate() {
    const float floor = -mSettings->extents.y * mSettings->scaleFactor - kSlack;
    while (mLines.size() > 1 && mLines.back().top - mLines.back().height < floor) mLines.pop_back();
}

void TextGenerator::MeasureExtents() {
    Vec2 size(0);
    // `top` is zero or negative here, so this is the distance from the first top to the line's
    // bottom.
    for (const Line& line : mLines) size = glm::max(size, Vec2(line.width, line.height - line.top));
    mExtents = glm::ceil(size);
}

void TextGenerator::PlaceCharacters() {
    Vec2 box = mSettings->extents * mSettings->scaleFactor;
    if (!std::isfinite(box.x)) box.x = mExtents.x;
    if (!std::isfinite(box.y)) box.y = mExtents.y;
    const Vec2 shares(AlignmentFraction(mSettings->alignment, 0),
                      AlignmentFraction(mSettings->alignment, 1));
    const float left = -box.x * mSettings->pivot.x;
    // The height left over is shared out by alignment. A box of 100 with its pivot at 0.5, a text
    // of 54 and a share of 0.5 give 50 - 23 = 27, so the text spans 27 to -27.
    const float top = box.y * (1 - mSettings->pivot.y) - (box.y - mExtents.y) * shares.y;

    mCharacters.clear();
    Vec2 cursor(0);
    for (Line& line : mLines) {
        line.top += top;
        line.baseline = std::round(line.baseline + top);
        cursor = {left + (box.x - line.width) * shares.x, line.top};
        for (int i = line.start; i < line.end; ++i) {
            mCharacters.push_back({cursor, mShaped[i].advance * PixelSize(mShaped[i])});
            cursor.x += mCharacters.back().advance;
        }
    }
    mCharacters.push_back({cursor, 0});
}

const TextGenerator::Glyphs& TextGenerator::GetGlyphs() {
    if (mGlyphsAreCurrent || !mSettings) return mGlyphs;
    if (!BuildGlyphs()) {
        // A text that overfills an empty page too shows as far as it got.
        GlyphAtlas::Current().BeginNewPage();
        BuildGlyphs();
    }
    mGlyphsAreCurrent = true;
    return mGlyphs;
}

bool TextGenerator::BuildGlyphs() {
    GlyphAtlas& atlas = GlyphAtlas::Current();
    mGlyphs.vertices.clear();
    mGlyphs.characters.clear();
    mGlyphs.texture = atlas.Page();

    for (const Line& line : mLines) {
        for (int i = line.start; i < line.end; ++i) {
            const ShapedCharacter& character = mShaped[i];
            if (character.kind != Kind::Glyph) continue;

            const float size = PixelSize(character);
            Vec2 exact = Vec2(mCharacters[i].cursor.x, line.baseline) + character.offset * size;
            exact.y = std::round(exact.y);
            if (character.advance >= kWideGlyph || size >= kLargeText)
                exact.x = std::round(exact.x);
            // The atlas gets the fraction that the whole-pixel pen leaves out: 12.25 gives a pen
            // at 12 and 0.25. Rounded positions give 0.
            const Vec2 pen = glm::floor(exact);
            const auto glyph = atlas.Get(*character.face, character.glyph, size, exact.x - pen.x);
            if (!glyph) return false;
            if (glyph->area.IsEmpty()) continue;

            // A tagged colour still fades with its label.
            Color color = character.color.value_or(mSettings->color);
            if (character.color) color.a *= mSettings->color.a;
            AppendQuad(mGlyphs.vertices, *glyph, pen, character.italic ? kItalicSlant : 0,
                       Color32::From(color));
            mGlyphs.characters.push_back(i);
        }
    }
    return true;
}

}  // namespace quillmere::engine
