/*
 * Turns a text with markup into one ShapedCharacter for each UTF-16 unit, so that an index in the
 * result is an index in the text. ReadStyles first gives the characters their kind, style and
 * face. ShapeText then gathers runs that share a face, across tags and hidden characters, and
 * ShapeRun fills in glyphs and advances in ems.
 */
#include "engine/text/shaped_text.h"

#include "engine/base/strings.h"
#include "engine/text/font_face.h"
#include "engine/text/markup.h"
#include "engine/text/text_settings.h"

namespace quillmere::engine {
namespace {

using Kind = ShapedCharacter::Kind;

constexpr float kBlanksInTab = 4;

/// The tags that are open at one place in a text.
class OpenStyles {
public:
    explicit OpenStyles(const TextSettings& settings) : mFamily(settings.font.GetFamily()) {
        const FontStyle style = settings.fontStyle;
        const bool both = style == FontStyle::BoldAndItalic;
        // Bold and italic are counts that start at 1 when the settings ask for them. The reader
        // admits a closing tag only for an open one, so tags cannot take them below that.
        mBold = settings.font.IsBold() || style == FontStyle::Bold || both;
        mItalic = style == FontStyle::Italic || both;
    }

    void Apply(const MarkupTag& tag) {
        if (tag.name == u"b") {
            mBold += tag.closing ? -1 : 1;
        } else if (tag.name == u"i") {
            mItalic += tag.closing ? -1 : 1;
        } else if (tag.name == u"size") {
            // The entry at the bottom belongs to no tag and is never popped, so back() is valid
            // throughout.
            if (tag.closing) return mSizes.pop_back();
            // A size without a value repeats the one around it, so that its closing tag has an
            // entry to remove. Negative sizes become 0.
            mSizes.push_back(std::max(0, ParseMarkupSize(tag.value).value_or(mSizes.back())));
        } else {
            if (tag.closing) return mColors.pop_back();
            const auto color = Color::Parse(ToUtf8(tag.value));
            // A colour that cannot be parsed repeats the outer one, for the same reason.
            mColors.push_back(color ? color : mColors.back());
        }
    }

    ShapedCharacter Styled(Kind kind) const {
        return {.kind = kind,
                .italic = mItalic > 0,
                .size = mSizes.back(),
                .color = mColors.back(),
                .face = &FontFace::Of(Font(mFamily, mBold > 0))};
    }

private:
    Font::Family mFamily;
    int mBold;
    int mItalic;
    std::vector<int> mSizes{0};
    std::vector<std::optional<Color>> mColors{std::nullopt};
};

Kind KindOf(char16_t unit) {
    if (unit == u'\n') return Kind::LineFeed;
    if (unit == u' ' || unit == u'\t' || unit == u'\u3000') return Kind::Blank;
    const bool hidden = unit < u' ' || unit == 0x7F || unit == u'\u200B' || unit == kMarkupEscape;
    return hidden ? Kind::Hidden : Kind::Glyph;
}

/// Hangul is left out on purpose: Korean wraps at blanks, as English does.
bool BreaksAfter(char16_t unit, char16_t next) {
    const auto isHanOrKana = [](char16_t c) {
        return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
    };
    const bool letterFollows = (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z');
    // An address too long for its line breaks after a slash, not within a word.
    if (unit == u'-' || unit == u'\u2014' || unit == u'/') return letterFollows;
    return KindOf(unit) == Kind::Blank || unit == u'\u200B' || isHanOrKana(next);
}

std::vector<ShapedCharacter> ReadStyles(std::u16string_view text, const TextSettings& settings) {
    // The units of a tag keep their default entry, which holds the later indices in place.
    std::vector<ShapedCharacter> characters(text.size());
    MarkupReader reader;
    OpenStyles styles(settings);
    for (std::size_t i = 0; i < text.size();) {
        if (const auto tag = settings.richText ? reader.Read(text.substr(i)) : std::nullopt) {
            styles.Apply(*tag);
            i += tag->length;
            continue;
        }
        characters[i] = styles.Styled(KindOf(text[i]));
        characters[i].breaksAfter = BreaksAfter(text[i], i + 1 < text.size() ? text[i + 1] : u' ');
        ++i;
    }
    return characters;
}

/// Shapes the characters at `run`, which share a face, as one string: kerning crosses markup.
void ShapeRun(std::u16string_view text, const std::vector<std::size_t>& run,
              std::vector<ShapedCharacter>& characters) {
    if (run.empty()) return;
    std::u16string units;
    for (const std::size_t i : run) {
        units += text[i] == u'\t' ? u' ' : text[i];
        // Units that receive no glyph of their own, such as the second half of a surrogate pair,
        // stay hidden.
        characters[i].kind = Kind::Hidden;
    }
    for (const ShapedGlyph& shaped : characters[run.front()].face->Shape(units)) {
        // For "A<i>V</i>" the run is 0 and 4, so the glyph with index 1 belongs to character 4.
        const std::size_t i = run.at(shaped.index);
        ShapedCharacter& character = characters[i];
        // When one character yields several glyphs their advances add up, but the first glyph
        // alone is kept.
        character.advance += shaped.advance * (text[i] == u'\t' ? kBlanksInTab : 1);
        if (character.kind != Kind::Hidden) continue;
        character.kind = KindOf(text[i]);
        character.glyph = shaped.glyph;
        character.offset = {shaped.offsetX, shaped.offsetY};
    }
}

}  // namespace

std::vector<ShapedCharacter> ShapeText(std::u16string_view text, const TextSettings& settings) {
    std::vector<ShapedCharacter> characters = ReadStyles(text, settings);
    std::vector<std::size_t> run;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Kind kind = characters[i].kind;
        // Skipped without ending the run, so its neighbours are still kerned together.
        if (kind == Kind::Hidden) continue;
        const bool faceChanges = !run.empty() && characters[run.front()].face != characters[i].face;
        // A line feed ends the run and does not join it, so it is never shaped.
        if (kind == Kind::LineFeed || faceChanges) {
            ShapeRun(text, run, characters);
            run.clear();
        }
        if (kind != Kind::LineFeed) run.push_back(i);
    }
    // The last run has no line feed or change of face behind it to close it.
    ShapeRun(text, run, characters);
    return characters;
}

}  // namespace quillmere::engine
