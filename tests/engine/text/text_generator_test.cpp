/*
 * Checks how text with markup is turned into lines, character entries and glyph quads. Populate
 * lays out a text under mSettings, and the getters then describe that latest run. Widths are given
 * in multiples of kSyllable, so the expected breaks can be worked out by counting syllables.
 * PreferredWidth supplies the measure where the letters are not Hangul.
 */
#include "engine/text/text_generator.h"

#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using ::testing::ElementsAre;

/// A Hangul syllable is 0.92 em wide: 23 pixels at this size.
constexpr int kFontSize = 25;
constexpr float kSyllable = 23;

class TextGeneratorTest : public test::WorldTest {
protected:
    // Cuts the source by each line's start and end. A line may keep the blanks at which it was
    // wrapped, so they are trimmed before comparing.
    std::vector<std::string> LinesOf(std::u16string_view text) {
        mGenerator.Populate(text, mSettings);
        std::vector<std::string> lines;
        for (const TextGenerator::Line& line : mGenerator.Lines()) {
            lines.push_back(TrimEnd(ToUtf8(text.substr(line.start, line.end - line.start))));
        }
        return lines;
    }

    TextSettings mSettings{.fontSize = kFontSize};
    TextGenerator mGenerator;
};

TEST_F(TextGeneratorTest, GivesEveryUnitAnEntryAndEveryGlyphAQuad) {
    mGenerator.Populate(u"<color=#FF0000>가</color> <size=50>나</size>\n😀", mSettings);

    const auto characters = mGenerator.Characters();
    // The text has 45 UTF-16 units, tags and the surrogate pair included, and one more entry marks
    // the end. The opening color tag takes 0 to 14, so the first syllable is at 15.
    ASSERT_EQ(characters.size(), 46u);
    EXPECT_EQ(characters[0].advance, 0);
    EXPECT_FLOAT_EQ(characters[15].advance, kSyllable);
    // Size 50 is twice the base size, so the advance doubles. Entry 44 is the second half of the
    // emoji and has none of its own.
    EXPECT_FLOAT_EQ(characters[34].advance, 2 * kSyllable);
    EXPECT_EQ(characters[44].advance, 0);

    const TextGenerator::Glyphs& glyphs = mGenerator.GetGlyphs();
    // Tags, the blank and the line break get no quad. Each glyph has four vertices, so vertex 4
    // opens the second one, past the closed color tag.
    EXPECT_THAT(glyphs.characters, ElementsAre(15, 34, 43));
    EXPECT_EQ(glyphs.vertices.at(0).color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(glyphs.vertices.at(4).color, (Color32{255, 255, 255, 255}));
}

TEST_F(TextGeneratorTest, ShowsWhatIsNotATag) {
    for (const char* text : {"</b>x", "<size=abc>x", "<u>x</u>", "a < b", "<b", "<>"}) {
        EXPECT_EQ(StripMarkup(text), text);
    }
    // An empty size and an unknown colour still count as tags and vanish, unlike size=abc above.
    EXPECT_EQ(StripMarkup("<b><size=>x</size><color=junk>y"), "xy");
}

TEST_F(TextGeneratorTest, WrapsAtBlanksAndSplitsOnlyWordsLongerThanALine) {
    mSettings.extents.x = 4 * kSyllable;
    // Joining the second word to either neighbour would need at least four syllables and a blank,
    // more than the line holds. Exactly four, as in the next case, still fit.
    EXPECT_THAT(LinesOf(u"가나 다라마 바"), ElementsAre("가나", "다라마", "바"));
    EXPECT_THAT(LinesOf(u"가나다라 마"), ElementsAre("가나다라", "마"));
    EXPECT_THAT(LinesOf(u"가나다라마바\n\n사"), ElementsAre("가나다라", "마바", "", "사"));

    mSettings.extents.x = -5;
    // Even with no room at all a line takes one syllable, otherwise the layout could not advance.
    EXPECT_THAT(LinesOf(u"가나"), ElementsAre("가", "나"));

    // An address breaks after a slash; a fraction stays whole.
    mSettings.extents.x = mGenerator.PreferredWidth(u"quillmere.example/pr", mSettings) - 1;
    EXPECT_THAT(LinesOf(u"quillmere.example/provision"),
                ElementsAre("quillmere.example/", "provision"));
    mSettings.extents.x = mGenerator.PreferredWidth(u"가 3/1", mSettings) - 1;
    // There would be room for the syllable and "3/", so a break after the slash was possible here
    // and must not be taken.
    EXPECT_THAT(LinesOf(u"가 3/10"), ElementsAre("가", "3/10"));
}

TEST_F(TextGeneratorTest, ABoxOfThePreferredWidthHoldsTheTextAtAnyScale) {
    const std::u16string text = u"The lantern-keeper’s 마지막 편지";
    for (const float scale : {0.4f, 0.625f, 1.f, 1.337f, 2.f}) {
        mSettings.scaleFactor = scale;
        // PreferredWidth is in scaled pixels and extents are not, hence the division. Rounding
        // must not wrap the text at this width, while 1.1 pixels less must.
        mSettings.extents.x = mGenerator.PreferredWidth(text, mSettings) / scale;
        EXPECT_EQ(LinesOf(text).size(), 1u) << scale;
        mSettings.extents.x -= 1.1f / scale;
        EXPECT_EQ(LinesOf(text).size(), 2u) << scale;
    }
}

TEST_F(TextGeneratorTest, AlignsAboutThePivotWithoutTrailingBlanks) {
    mSettings.extents = {200, 100};
    mSettings.pivot = {0.5f, 0.5f};
    mSettings.alignment = Alignment::LowerRight;
    mGenerator.Populate(u"가나  ", mSettings);

    // With the pivot in the middle the right edge is at 100. Two syllables take 46, so the first
    // starts at 54, and the blanks after them do not push it left.
    EXPECT_NEAR(mGenerator.Characters()[0].cursor.x, 100 - 2 * kSyllable, 0.01);
    // Y points up, so top minus height is the lower edge, half of 100 below the pivot.
    EXPECT_NEAR(mGenerator.Lines()[0].top - mGenerator.Lines()[0].height, -50, 1);
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatKeepsWordsWhole) {
    mSettings.bestFit = true;
    mSettings.maxFontSize = 60;
    mSettings.extents = {4 * kSyllable, 500};
    mGenerator.Populate(u"가나다라", mSettings);
    // Four syllables at 25 fill the 92 pixels exactly. At 26 they would need about 95.7 and the
    // word would split, although the height has plenty of room.
    EXPECT_EQ(mGenerator.FontSizeUsed(), kFontSize);

    mSettings.extents = {10, 10};
    mGenerator.Populate(u"가나다라", mSettings);
    // Nothing fits into this box, so the search stops at the lower limit.
    EXPECT_EQ(mGenerator.FontSizeUsed(), mSettings.minFontSize);
}

TEST_F(TextGeneratorTest, AFullAtlasLeavesEarlierTextsTheirPage) {
    mGenerator.Populate(u"가", mSettings);
    const auto firstPage = mGenerator.GetGlyphs().texture;

    mSettings.fontSize = 190;
    TextGenerator filler;
    // Two hundred different syllables, each about 175 pixels wide, overflow the first page. Every
    // pair must still get both its quads.
    for (char16_t syllable = u'가'; syllable < u'가' + 200; syllable += 2) {
        filler.Populate(std::u16string{syllable, char16_t(syllable + 1)}, mSettings);
        ASSERT_EQ(filler.GetGlyphs().characters.size(), 2u);
    }
    EXPECT_NE(filler.GetGlyphs().texture, firstPage);
    // The first text was not laid out again, so its quads still point into the old page, which
    // must stay as it was.
    EXPECT_EQ(mGenerator.GetGlyphs().texture, firstPage);
}

}  // namespace
}  // namespace quillmere::engine
