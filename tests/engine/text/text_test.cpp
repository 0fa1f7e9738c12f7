/*
 * Checks Text labels and the InputField that shows its value through one. The Text tests build
 * labels from templates and compare the stored text, the characters drawn, the fitted size or the
 * rendered pixels. The InputField tests feed taps, keys, typed text and compositions into the
 * shared Input and run frames so that the field takes them in. They then compare the whole value
 * from GetText with the part the label shows, which differ when the text is wider than the field
 * or a syllable is still being composed.
 */
#include "engine/text/text.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/input.h"
#include "engine/gfx/screen.h"
#include "engine/text/input_field.h"
#include "engine/text/localizer.h"
#include "engine/text/markup.h"
#include "support/engine/pixels.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using ::testing::ElementsAre;

using TextTest = test::WorldTest;

// The label is built and read before the translator is set, so its template must be kept and
// translated again later. Text from SetText that looks like a key stays as it is, and a clone has
// to remember that it came from code.
TEST_F(TextTest, TranslatesItsTemplateTextButNotWhatCodeSets) {
    const auto label =
        Build(R"(<Object active="false"><Text text="{ok}!"/></Object>)")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "{ok}!");

    Localizer::Current().SetTranslator([](auto text) { return Replace(text, "{ok}", "확인"); });
    EXPECT_EQ(label->GetText(), "확인!");

    label->SetText("{ok}");
    EXPECT_EQ(Clone(label)->GetText(), "{ok}");
}

/// The characters that the label draws, in order.
std::string Drawn(Text& label) {
    // The glyphs refer to their characters by UTF-16 index, so the text is converted before it is
    // indexed. Tags that are taken as markup leave no glyph and drop out of the result.
    const std::u16string text = ToUtf16(label.GetText());
    std::u16string drawn;
    for (const int i : label.Generate().GetGlyphs().characters) drawn += text.at(i);
    return ToUtf8(drawn);
}

TEST_F(TextTest, ReadsTheMarkupOfItsOwnTextsButShowsWhatCodeSetsAsItStands) {
    enum class Way { Template, Plain, Styled, Localized };
    struct Case {
        Way way;
        std::string text;
        std::string drawn;
        bool rich = true;
    };
    const Case cases[] = {
        {Way::Template, "<b>Hi</b>", "Hi"},
        {Way::Localized, "<i>Hi</i>", "Hi"},
        {Way::Styled, "<color=#FF0000>Hi</color>", "Hi"},
        {Way::Styled, "<b>Hi</b>", "<b>Hi</b>", false},
        // A name or a message from the server.
        {Way::Plain, "<b>Ann</b>", "<b>Ann</b>"},
        {Way::Plain, "<color=#FF0000>Ann</color><size=90>!",
         "<color=#FF0000>Ann</color><size=90>!"},
        // A name inside a text of the game's own.
        {Way::Styled, Format("<b>{0}</b>", EscapeMarkup("<i>Ann</i>")), "<i>Ann</i>"},
        {Way::Styled, Format("<size=40>{0}</size>", EscapeMarkup("</size><<b>")), "</size><<b>"},
    };
    for (const Case& test : cases) {
        // Only the Template way puts the text into the attribute, where its angle brackets must be
        // written as entities. The other ways start from an empty label and set the text
        // afterwards.
        const auto label = Build(Format(R"(<Object><Text text="{0}" richText="{1}"/></Object>)",
                                        test.way == Way::Template
                                            ? Replace(Replace(test.text, "<", "&lt;"), ">", "&gt;")
                                            : "",
                                        test.rich ? "true" : "false"))
                               ->GetComponent<Text>();
        if (test.way == Way::Plain) label->SetText(test.text);
        if (test.way == Way::Styled) label->SetStyledText(test.text);
        if (test.way == Way::Localized) label->SetLocalizedText(test.text);
        EXPECT_EQ(Drawn(*label), test.drawn) << test.text;
        // A clone must carry over how its text was set, or a plain "<b>Ann</b>" would turn bold
        // and lose its tags in the copy.
        EXPECT_EQ(Drawn(*Clone(label)), test.drawn) << "a copy of " << test.text;
    }
    // What the player reads of an escaped name, as the back-log and the tests see it.
    for (const char* name : {"<i>Ann</i>", "</size><<b>", "a < b"}) {
        EXPECT_EQ(StripMarkup(EscapeMarkup(name)), name);
    }
}

TEST_F(TextTest, SizesItsFitterAndThenStaysIdle) {
    const auto label = Build(R"(
        <Object><Canvas/>
          <Object>
            <Text text="가나" fontSize="25"/>
            <ContentSizeFitter horizontal="PreferredSize" vertical="PreferredSize"/>
          </Object>
        </Object>)")
                           ->GetComponentInChildren<Text>();
    Step();
    // Two syllables at size 25 take 46, so each is 23 wide. The longest line below has three,
    // hence 69, and its two lines are 68 high.
    EXPECT_NEAR(label->GetTransform().Size().x, 46, 1);

    label->SetText("가나다\n라");
    Step(2);
    EXPECT_NEAR(label->GetTransform().Size().x, 69, 1);
    EXPECT_NEAR(label->GetTransform().Size().y, 68, 1);

    // Setting the same text again must not mark anything as changed, or an idle label would cause
    // layout work in every frame.
    const auto changes = World::ChangeCount();
    label->SetText("가나다\n라");
    Step(3);
    EXPECT_EQ(World::ChangeCount(), changes);
}

TEST_F(TextTest, LooksTheSameWhereverItStandsBetweenPixels) {
    Screen::SetSize(450, 800);
    const auto label = Build(R"(
        <Object><Canvas/>
          <Object size="300,60"><Text text="Quill 깃펜"/></Object>
        </Object>)")
                           ->GetComponentInChildren<Text>();
    Step();
    const Bitmap still = test::RenderScreen();
    // Makes sure that something bright was drawn, since two blank screens would also compare equal
    // below.
    EXPECT_TRUE(std::ranges::any_of(still.pixels, [](Color32 pixel) { return pixel.r > 240; }));

    label->GetTransform().SetAnchoredPosition({0.6f, -0.6f});
    Step();
    EXPECT_TRUE(test::RenderScreen().pixels == still.pixels);
}

class InputFieldTest : public test::WorldTest {
protected:
    // The default member initializers run before this body, so the field exists when the tap at
    // its centre focuses it. Each test therefore starts with the field active.
    InputFieldTest() { Tap({360, 640}); }

    // The frame before the press puts in place what was built or resized just before, so that the
    // tap lands on it.
    void Tap(Vec2 point) {
        Step();
        mInput.FeedPointerDown(point);
        mInput.FeedPointerUp(point);
        Step(2);
    }
    // All keys are fed before the one step, so a sequence is handled in order within a single
    // update.
    void Press(std::initializer_list<EditKey> keys) {
        for (const EditKey key : keys) mInput.FeedKey(key);
        Step();
    }
    void Type(std::string text) {
        mInput.FeedText(std::move(text));
        Step();
    }
    // What the label displays: the visible stretch of the value, including a syllable still being
    // composed. GetText on the field gives the whole committed value.
    const std::string& Shown() const { return mField->TextComponent()->GetText(); }

    Ref<InputField> mField = Build(R"(
        <Object><Canvas/>
          <Object size="120,60">
            <InputField textComponent="@Value" placeholder="@Hint"/>
            <Object name="Hint" anchor="stretch"><Text text="Name"/></Object>
            <Object name="Value" anchor="stretch"><Text fontSize="25"/></Object>
          </Object>
        </Object>)")
                                 ->GetComponentInChildren<InputField>();
    Input& mInput = Input::Current();
};

TEST_F(InputFieldTest, ComposesHangulAndKeepsTheLastSyllableWhenLeft) {
    std::vector<std::string> heard;
    mField->onValueChanged.Add(*mField, [&](const std::string& text) { heard.push_back(text); });
    // The added full stop tells the end of editing apart from a change of value in the one list.
    mField->onEndEdit.Add(*mField, [&](const std::string& text) { heard.push_back(text + "."); });
    ASSERT_TRUE(mInput.IsTextInputActive());

    for (const char* stage : {"ㅎ", "하", "한"}) {
        mInput.FeedComposition(stage);
        Step();
        EXPECT_EQ(Shown(), stage);
        EXPECT_FALSE(mField->Placeholder()->IsEnabled());
    }
    mInput.FeedText("한");
    mInput.FeedComposition("글");
    // While a syllable is being composed, Backspace belongs to the input method, so the field must
    // not delete the finished "한".
    Press({EditKey::Backspace});
    EXPECT_EQ(Shown(), "한글");

    Tap({10, 10});
    // The composing stages are not announced. "한" comes from the committed text, and "한글" from the
    // tap outside, which commits the open syllable before the end of editing is reported.
    EXPECT_THAT(heard, ElementsAre("한", "한글", "한글."));
    EXPECT_FALSE(mInput.IsTextInputActive());
}

TEST_F(InputFieldTest, EditsByWholeCharactersWithinItsLimit) {
    mField->SetCharacterLimit(4);
    Type("a\n😀b😀");
    // The line break is dropped. The limit fits a count in UTF-16 units, where an emoji takes two:
    // a, 😀 and b make 4, so the second 😀 is left out whole.
    EXPECT_EQ(mField->GetText(), "a😀b");

    Press({EditKey::Left, EditKey::Backspace});
    Type("가나다");
    // Backspace removes the whole emoji and leaves "ab" with the caret after a. Two places are
    // free, so 다 is refused.
    EXPECT_EQ(mField->GetText(), "a가나b");

    // Backspace at the start and Delete at the end do nothing; only the Delete after Home removes
    // a character, the a.
    Press({EditKey::Home, EditKey::Backspace, EditKey::Delete, EditKey::End, EditKey::Delete});
    EXPECT_EQ(mField->GetText(), "가나b");
}

TEST_F(InputFieldTest, KeepsItsCaretWhenAListenerRejectsACharacter) {
    mField->onValueChanged.Add(*mField, [&](const std::string& text) {
        // Replacing the text without notifying keeps this listener from calling itself.
        mField->SetTextWithoutNotify(Replace(text, " ", ""));
    });
    Type("ac");
    Press({EditKey::Left});
    Type(" ");
    // The caret stood between a and c when the space was rejected. It has to stay there for b to
    // give "abc".
    Type("b");
    EXPECT_EQ(mField->GetText(), "abc");
}

TEST_F(InputFieldTest, ScrollsToItsCaretWhichATapPlaces) {
    Type("가나다라마바사");
    // At 23 a syllable, the field's width of 120 holds five of the seven, and the caret at the end
    // brings the last five into view.
    EXPECT_EQ(Shown(), "다라마바사");

    // The field is 120 wide around x = 360, so its left edge is at 300. A tap 25 further in falls
    // just behind the first visible syllable, 다, which Backspace then removes.
    Tap({300 + 25, 640});
    Press({EditKey::Backspace, EditKey::Enter});
    EXPECT_EQ(mField->GetText(), "가나라마바사");
    EXPECT_EQ(Shown(), "가나라마바");
}

TEST_F(InputFieldTest, ShowsWhatFitsTheWidthItIsLaidOutTo) {
    // Leaving the field first makes it show its text from the start instead of following the
    // caret.
    Tap({10, 10});
    mField->SetText("1234567890");
    EXPECT_EQ(Shown(), "12345678");

    Transform& place = mField->GetTransform();
    // Only the size changes here, so the visible part must be worked out again from the layout,
    // without a new SetText.
    for (const auto& [width, shown] : {std::pair{240.f, "1234567890"}, {100.f, "1234567"}}) {
        place.SetSize({width, 60});
        Step(2);
        EXPECT_EQ(Shown(), shown) << "at a width of " << width;
    }
}

TEST_F(InputFieldTest, ShowsAnIdThatJustFitsWholeWhetherSetOrTyped) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    Text& label = *mField->TextComponent();
    label.SetText(id);
    const float whole = label.PreferredWidth();
    // The label stretches with the field, so it gets exactly its preferred width, where a slight
    // rounding error would already cut a digit.
    mField->GetTransform().SetSize({whole, 60});
    Step(2);
    for (const char digit : id) Type(std::string(1, digit));
    EXPECT_EQ(Shown(), id) << "typed";

    Tap({10, 10});
    for (const float spare : {0.0f, 0.3f, 0.7f}) {
        mField->GetTransform().SetSize({whole + spare, 60});
        // Clearing first makes the next call a real change even though the id is the same in each
        // round.
        mField->SetText("");
        mField->SetText(id);
        Step(2);
        EXPECT_EQ(Shown(), id) << "set, with " << spare << " to spare";
    }
}

TEST_F(InputFieldTest, TakesHangulUpToItsLimitAndNoFurther) {
    mField->SetCharacterLimit(3);
    Type("한글");
    for (const char* stage : {"ㅁ", "마", "말"}) {
        mInput.FeedComposition(stage);
        Step();
        EXPECT_EQ(Shown(), std::string("한글") + stage);
    }
    // The next syllable begins: the last one is finished and the field is full.
    mInput.FeedText("말");
    mInput.FeedComposition("ㅆ");
    Step();
    EXPECT_EQ(mField->GetText(), "한글말");
    EXPECT_EQ(Shown(), "한글말");

    // Unshown, the syllable is still the input method's to erase.
    Press({EditKey::Backspace});
    // The empty composition ends the input method's hold on the keys, so the next Backspace
    // reaches the field and removes 말.
    mInput.FeedComposition("");
    Press({EditKey::Backspace});
    EXPECT_EQ(mField->GetText(), "한글");
    mInput.FeedComposition("씨");
    // Enter commits the open syllable, which now fits because 말 has made room for it.
    Press({EditKey::Enter});
    EXPECT_EQ(mField->GetText(), "한글씨");
}

}  // namespace
}  // namespace quillmere::engine
