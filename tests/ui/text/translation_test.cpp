/*
 * Follows a text from its table to the screen: ReadTextTable fills a TextMap, Expand puts texts in
 * place of keys, and a loaded TextContainer brings them to TextTranslator and the labels. The
 * first tests need only a TextMap of their own. Those on the TranslationTest fixture share the
 * current Assets and Localizer, and the ones that load set the device language and add a container
 * first.
 */
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/text/localizer.h"
#include "engine/text/text.h"
#include "support/engine/world_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_table.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::ui {
namespace {

using enum engine::SystemLanguage;

TEST(TextTable, ReadsCommaRowsAndKeepsColumnsInPlace) {
    TextMap texts;
    // Elvish is no known language but still takes up its column, so the heading 10, which English
    // reads here, stands over the fourth cell.
    const auto faults = ReadTextTable(
        "\xEF\xBB\xBFkey, korean ,Elvish,10\r\n"
        "no row here\n"
        "Text_pair , 하나\\, 둘,x, one\\ntwo\n"
        "// 한글_키,가,x,a\n"
        "Text_long,가,x,a,b\n",
        texts);

    EXPECT_EQ(texts.GetText(Korean, "Text_pair"), "하나, 둘");
    EXPECT_EQ(texts.GetText(English, "Text_pair"), " one\ntwo");
    EXPECT_EQ(texts.GetText(English, "한글_키"), "a");
    EXPECT_EQ(texts.GetText(English, "Text_long"), "a");
    // The line without a comma and the unknown heading go unreported. The row with a cell too many
    // is reported, though its first four cells are still used.
    EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr("Text_long")));
}

TEST(WithAmount, FillsASoundPatternAndShowsAnyOtherTextAsItStands) {
    // A text is filled only if the one amount fits all of it; a named field, a loose brace or a
    // field {1} leaves it unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} gems", "5 gems"},         {"Gems", "Gems"},
        {"{Sol} gems", "{Sol} gems"},   {"{0} gems {", "{0} gems {"},
        {"{1} tickets", "{1} tickets"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(WithAmount(text, 5), shown) << text;
}

TEST(TextMap, ExpandsKeysAndThenEscapes) {
    TextMap texts;
    ReadTextTable("key,English,Korean\nA,x\nB,see {A}\nEmpty,,있음\nCount,{0} gems", texts);
    // A replaced text is searched for keys again, so {B} ends as "see x". A text without any key
    // keeps its escapes, and an unknown escape such as \q keeps its backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"{A} and {A}", "x and x"},
        {"{B}", "see x"},
        {"{Missing} {Empty} {a} {} {A", "{Missing} {Empty} {a} {} {A"},
        {"{Count}", "{0} gems"},
        {R"({A}\t\u0041\.\q\)", "x\tA.\\q\\"},
        {R"(no key\t)", R"(no key\t)"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(texts.Expand(English, source), expected);
}

TEST(TextMap, EndsForKeysThatLeadBackToThemselves) {
    TextMap texts;
    ReadTextTable("key,English\nA,x{A}\nB,{C}\nC,{B}\nD,{D}{D}{D}{D}", texts);

    EXPECT_THAT(texts.Expand(English, "{A}"), testing::MatchesRegex("x+\\{A\\}"));
    EXPECT_THAT(texts.Expand(English, "{B}"), testing::AnyOf("{B}", "{C}"));
    // D grows fourfold with every round of replacement: nine rounds would give 786,432 characters,
    // and a tenth would pass this limit.
    EXPECT_LT(texts.Expand(English, "{D}").size(), 1'000'000u);
}

class TranslationTest : public test::WorldTest {
protected:
    TranslationTest() {
        mWorld->Get<engine::Settings>().LoadFile("config/local.toml");
        auto builtIn = std::make_shared<engine::MemorySource>();
        builtIn->Add("Language/system.txt",
                     "key,Korean,English\nok,확인,OK\nno,아니요,No\\, thanks");
        engine::Assets::Current().SetBuiltIn(builtIn);
    }

    engine::Ref<TextContainer> AddContainer() {
        return engine::Object::Create("Texts")->AddComponent<TextContainer>();
    }
    void Load() {
        // A container must have been added, since instance() is asked for it. On a timeout
        // ASSERT_TRUE ends only this helper, and the calling test runs on.
        const engine::TaskHandle load = TextContainer::instance()->Load("system");
        ASSERT_TRUE(RunUntil([&] { return !load; }));
    }
};

TEST_F(TranslationTest, LabelsFollowTheTablesAndTheLanguage) {
    // The tables have no French column, so the labels fall back to English.
    engine::Localizer::Current().SetDeviceLanguage(French);
    const auto label =
        Build(R"(<Object><Text text="{ok}/{no}"/></Object>)")->GetComponent<engine::Text>();
    AddContainer();
    Load();
    EXPECT_EQ(label->GetText(), "OK/No, thanks");

    engine::MemorySource bundle;
    bundle.Add("tables/system.txt", "key,Korean,English\nok,좋아요,Fine");
    engine::Assets::Current().Mount(bundle);
    Load();
    EXPECT_EQ(label->GetText(), "Fine/No, thanks");

    TextTranslator::SetCurrentLanguage(Korean);
    EXPECT_EQ(label->GetText(), "좋아요/아니요");
}

TEST_F(TranslationTest, OnlyTheFirstContainerLivesAndACancelledLoadMapsNothing) {
    engine::Localizer::Current().SetDeviceLanguage(Korean);
    const auto first = AddContainer();
    const auto second = AddContainer();
    // The cancellation comes before the load and still strikes it. The load after that one maps
    // the texts, which then outlive their container.
    first->TerminateLoad();
    Load();
    EXPECT_FALSE(second);
    EXPECT_EQ(TextTranslator::Translate("{ok}"), "{ok}");

    Load();
    first->GetObject().DestroyImmediate();
    EXPECT_EQ(TextTranslator::Translate("{ok}"), "확인");
}

TEST_F(TranslationTest, WithoutAHandlerAReplacerShowsItsId) {
    const auto label = Build(R"(<Object><Text/><LocalizationReplacer id="ok"/></Object>)")
                           ->GetComponent<engine::Text>();
    Step();
    EXPECT_EQ(label->GetText(), "ok");
    EXPECT_TRUE(TookError("TranslateHandler is not set."));
}

}  // namespace
}  // namespace quillmere::ui
