/*
 * Checks the label that parses its own tags, breaks Korean lines, reveals text step by step and
 * colours each character. Make builds a fresh label into mLabel, and the tests then read its mesh,
 * where each drawn character is one quad of four vertices. Line breaking depends on the current
 * language, which is shared state, so it has to be set before the text is laid out.
 */
#include "ui/text/text_ex.h"

#include <fmt/format.h>

#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/text/markup.h"
#include "support/engine/world_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {
namespace {

using engine::Color32;

/// The label's lines hold four Hangul syllables exactly: they are 0.92 em wide.
class TextExTest : public test::WorldTest {
protected:
    // Runs before each test, so Korean is back in force after a test that switched to English.
    TextExTest() {
        mWorld->Get<engine::Settings>().LoadFile("config/local.toml");
        TextTranslator::SetCurrentLanguage(engine::SystemLanguage::Korean);
    }

    // At font size 25 a syllable is 0.92 x 25 = 23 wide, so the width of 92 holds four. The extra
    // fields go into the tag as attributes.
    void Make(std::string_view fields = {}) {
        mLabel = Build(fmt::format(R"(<Object size="92,70"><TextEx fontSize="25" {}/></Object>)",
                                   fields))
                     ->GetComponent<TextEx>();
    }
    int QuadCount() { return static_cast<int>(mLabel->GetMesh().vertices.size() / 4); }
    // Throws if the quad is not drawn, so a missing character fails the test instead of reading
    // stray memory.
    Color32 Corner(int quad, int corner = 0) {
        return mLabel->GetMesh().vertices.at(quad * 4 + corner).color;
    }

    /// The text as it is drawn: reveals it character by character, and puts a "/" where the new
    /// quad lies on a later line.
    std::string Drawn(std::string_view text) {
        mLabel->SetText(text);
        std::string drawn;
        float lineTop = 0;
        for (int i = 0, quads = 0; i < mLabel->RefinedLength(); ++i) {
            mLabel->SetVisibleTextLength(i + 1);
            // An unchanged count means that the character has no quad of its own, as with a space,
            // a line break or text cut off, so it is left out of the result.
            if (std::exchange(quads, QuadCount()) == QuadCount()) continue;
            // Goes from the newest quad to the character it was made for, whose cursor height
            // tells the line.
            const int index = mLabel->Generate().GetGlyphs().characters.at(quads - 1);
            const float top = mLabel->Generate().Characters()[index].cursor.y;
            // The first quad differs from the initial lineTop as well, hence the check that it is
            // not alone.
            if (std::exchange(lineTop, top) != top && quads > 1) drawn += '/';
            drawn += engine::Utf16Substring(mLabel->RefinedText(), i, 1);
        }
        return drawn;
    }

    engine::Ref<TextEx> mLabel;
};

TEST_F(TextExTest, CountsOnlyWhatIsDisplayed) {
    Make();
    const std::pair<std::string, const char*> cases[] = {
        {"Hello<wait=0.3> world</wait><sound><speed=2>", "Hello world"},
        {"<b>a</b></b>\r\n<i>b", "a</b>\nb"},
        {"<size=abc>x<size=>y<color=junk>z", "<size=abc>xyz"},
        {"1 < 2 <u> <b", "1 < 2 <u> <b"},
        {"<i>" + engine::EscapeMarkup("<b>Ann</b>") + "</i>", "<b>Ann</b>"},
    };
    // Known tags vanish even when unclosed or with an empty value, while a stray closing tag, an
    // unreadable size and unknown tags stay as text. Escaped markup comes out as the reader should
    // see it.
    for (const auto& [text, refined] : cases) {
        mLabel->SetText(text);
        EXPECT_EQ(mLabel->RefinedText(), refined);
    }
    mLabel->SetRichText(false);
    mLabel->SetText("<wait>");
    // With rich text off, all six characters of the tag count.
    EXPECT_EQ(mLabel->RefinedLength(), 6);
}

TEST_F(TextExTest, BreaksKoreanAtAnyCharacter) {
    using enum LineFeedException;
    Make();
    // Allow lets one punctuation mark hang past the fourth syllable, so of "?!" only the first
    // stays. Drop takes the last syllable down with the mark, unless it is alone on its line: at
    // size 100 one syllable fills 92. None simply breaks before the mark. At size 200 a syllable
    // is 184 wide and cannot fit, so drawing ends there.
    const std::tuple<LineFeedException, const char*, const char*> cases[] = {
        {Allow, "가나 다라마바", "가나다/라마바"},
        {Allow, "가나다라 마바사아", "가나다라/마바사아"},
        {Allow, "가\n나다<b>라마바</b>", "가/나다라마/바"},
        {Allow, "가나다라.마", "가나다라./마"},
        {Allow, "가나다라?!", "가나다라?/!"},
        {Allow, "가나다라:마", "가나다라:/마"},
        {Drop, "가나다라:마", "가나다/라:마"},
        {None, "가나다라.마", "가나다라/.마"},
        {Drop, "가나다라.마", "가나다/라.마"},
        {Drop, "가나다<color=red>라</color>.", "가나다/라."},
        {Drop, "<size=100>가</size>.", "가/."},
        {Allow, "가나<size=200>다</size>라", "가나"},
        {Allow, "<size=200>가</size>나", ""},
    };
    for (const auto& [exception, text, drawn] : cases) {
        mLabel->SetLineFeedException(exception);
        EXPECT_EQ(Drawn(text), drawn);
    }

    EXPECT_EQ(Drawn("가나다라마"), "가나다라/마");
    mLabel->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(Drawn("가나다라마"), "가나다라마");
}

TEST_F(TextExTest, WrapsByWordsInTheGlobalService) {
    TextTranslator::SetCurrentLanguage(engine::SystemLanguage::English);
    Make(R"(horizontalOverflow="Overflow")");
    EXPECT_FALSE(mLabel->UseWordbreak());
    // The break comes at the space, though four syllables would fit, and it comes in spite of the
    // Overflow setting.
    EXPECT_EQ(Drawn("가나 다라마바"), "가나/다라마바");
}

TEST_F(TextExTest, NeverDrawsWhatTruncationCutOff) {
    Make(R"(verticalOverflow="Truncate")");
    EXPECT_EQ(Drawn("가나다라마바사아자차"), "가나다라/마바사아");
    // Drawn asked for all ten characters, but the two lines that fit in the height of 70 hold
    // eight.
    EXPECT_EQ(mLabel->InternalVisibleTextLength(), 8);
}

TEST_F(TextExTest, GradationMultipliesEachCharactersOwnColour) {
    Make(R"(color="#00FFFF" useGradation="true" gradationColors="#FFF,#FFF,#808080,#00000000")");
    mLabel->SetText("<color=#FF0000FF>A</color>B");

    // The four gradation colours go to corners 0 to 3. Red times the grey 128 at corner 2 is (128,
    // 0, 0), while B takes the label's cyan and gives (0, 128, 128).
    EXPECT_EQ(Corner(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Corner(0, 2), (Color32{128, 0, 0, 255}));
    EXPECT_EQ(Corner(1, 2), (Color32{0, 128, 128, 255}));
    EXPECT_EQ(Corner(1, 3), (Color32{0, 0, 0, 0}));
}

TEST_F(TextExTest, TypesAtItsIntervalOfScaledTime) {
    Make();
    mLabel->SetText("<b>" + std::string(20, 'a'));
    int calls = 0;
    // Adding the flag counts only the call that reports the end, which must come once.
    mLabel->AnimateType(0, TextEx::kAll, 0.05f, [&](bool done) { calls += done; });
    EXPECT_EQ(QuadCount(), 0);
    // 31 frames are just over 0.5 s, and at 0.05 s each that is ten characters. The extra frame
    // keeps the check off the exact boundary.
    Step(31);
    EXPECT_EQ(QuadCount(), 10);

    mWorld->SetTimeScale(0);
    // With time stopped, frames alone must not type anything.
    Step(100);
    EXPECT_EQ(QuadCount(), 10);

    mWorld->SetTimeScale(1);
    Step(31);
    EXPECT_EQ(mLabel->VisibleTextLength(), 20);
    EXPECT_EQ(calls, 1);

    mLabel->StartTask(mLabel->AnimateType(0.f, 0, 99999));
    // An end beyond the text leaves the label at kAll, not at 99999.
    EXPECT_EQ(mLabel->VisibleTextLength(), TextEx::kAll);
}

TEST_F(TextExTest, FadesEachNewCharacterInAndThenRests) {
    Make(R"(useVisualizeFader="true" visibleTextLength="0")");
    mLabel->SetText("가나다");
    mLabel->SetVisibleTextLength(1);
    Step(15);
    mLabel->SetVisibleTextLength(2);
    // 15 frames are half of the fade, so the first character is half opaque while the second, just
    // revealed, is still clear.
    EXPECT_NEAR(Corner(0).a, 128, 1);
    EXPECT_EQ(Corner(1).a, 0);

    Step(31);
    EXPECT_EQ(Corner(1).a, 255);
    const auto changes = engine::World::ChangeCount();
    Step(3);
    // Once the fades are over, the label must stop marking the world as changed, or it would cause
    // a redraw on every frame.
    EXPECT_EQ(engine::World::ChangeCount(), changes);

    mLabel->SetVisibleTextLength(TextEx::kAll);
    mLabel->SetActive(false);
    mLabel->SetActive(true);
    // The third character was only just revealed, but showing the label again skips its fade.
    EXPECT_EQ(Corner(2).a, 255);
}

TEST_F(TextExTest, ACappedBubbleGrowsSidewaysAndThenDownAroundItsLines) {
    for (const auto language : {engine::SystemLanguage::Korean, engine::SystemLanguage::English}) {
        TextTranslator::SetCurrentLanguage(language);
        Make(R"(useSizeCap="true" maxSize="300,0")");
        mLabel->GetTransform().SetPivot({0, 1});
        std::string text;
        for (int words = 0; words < 40; ++words) {
            text += words % 3 ? "편지를, " : "Lantern. ";
            mLabel->SetText(text);
            // Width comes first, because the preferred height depends on where the lines break at
            // that width.
            mLabel->GetTransform().SetSize(0, mLabel->PreferredWidth());
            mLabel->GetTransform().SetSize(1, mLabel->PreferredHeight());

            const engine::Vec2 size = mLabel->GetTransform().Size();
            EXPECT_LE(size.x, 300);
            EXPECT_EQ(size.y, mLabel->Generate().Extents().y) << text;
            EXPECT_NEAR(size.x, mLabel->Generate().Extents().x, 10) << text;
            // One or two words fit within the cap of 300, so the bubble must widen instead of
            // breaking the line.
            if (words < 2) EXPECT_EQ(mLabel->Generate().Lines().size(), 1u);
        }
    }
}

TEST_F(TextExTest, TakesTheGlobalFontOfItsLanguageOrElseTheDefaults) {
    Build(R"(
        <Object><TextExManager><properties>
          <Item language="English" useWordbreak="false"><styleBold font="serif-bold" sizes="20,30"/></Item>
          <Item language="Japanese"><styleBold font="sans" sizes="10"/></Item>
        </properties></TextExManager></Object>)");
    // Korean has no entry in the table, so the English one applies. Size index 7 lies past its two
    // sizes and takes the last, 30.
    Make(R"(useGlobalFont="true" defaultFontStyle="Bold" indexForSizeTable="7")");
    Step();

    EXPECT_EQ(mLabel->GetFont().Name(), "serif-bold");
    EXPECT_EQ(mLabel->FontSize(), 30);
    EXPECT_FALSE(mLabel->UseWordbreak());
}

}  // namespace
}  // namespace quillmere::ui
