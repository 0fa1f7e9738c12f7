/*
 * Tests the two rows that let the player shape the hero: the name box and the choice of looks.
 * Each fixture brings a driver to the lobby, enters the sample story, waits for its row to finish
 * and only then makes its own line. In both, mIsPlaying turns false once a row has done its
 * opening or closing, while mNotUseAutoPlay stays true as long as the name box still waits for the
 * player. What reached the local server is judged by its request counts and by the character
 * tables.
 */
#include "core/scene/ui_control_manager.h"
#include "core/words/banned_word_file.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "story/classic/scene_story.h"
#include "story/classic/touch_panel.h"
#include "story/commands/hero/character_customize.h"
#include "story/commands/hero/input_text_box.h"
#include "story/tables/characters/character_table_manager.h"
#include "support/screens/story.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using classic::Scene_Story;
using Kind = Enums::eStoryPrefabType;

TEST(NameField, KeepsWholeCharactersWithoutBlanksOrEmojiUpToItsLength) {
    const struct {
        std::string typed, kept;
        int length;
    } cases[] = {
        {"Seo Harin", "SeoHarin", 10},
        {"Ha\U0001F600rin", "Harin", 10},
        {"Ha\U0001F3A8\U0001F30Arin", "Harin", 10},
        {"A\u1F30\u1F5FB", "AB", 10},
        {"Bartholomew", "Bartholome", 10},
        {"서하린입니다요", "서하린입니", 5},
        {"하\U0001F600린", "하린", 5},
    };
    for (const auto& [typed, kept, length] : cases) EXPECT_EQ(TidyName(typed, length), kept);
}

/// Asks for the hero's name in the sample chapter's story scene.
class HeroName : public ::testing::Test {
protected:
    // The box must open in a story that is already idle, so the sample's own row is waited for
    // before the line is made. Int_2 is the type of input, here the one with two fields, and
    // String_3 proposes the surname and the name with a slash between them.
    HeroName() {
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, 1);
        AwaitRowFinished(mDriver);
        mLine = Scene_Story::mSceneStory->NewEvent(Kind::InputNameLine,
                                                   Scene_Story::mSceneStory->mLinePanel);
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = "F003";
        row->Int_1 = 999;
        row->Int_2 = 1;
        row->String_1 = "Sign the guest book.";
        row->String_2 = "Sign";
        row->String_3 = "Seo/Harin";
        mLine->StartEvent(row);
        // The row counts as played once the box is open; the story itself still waits for the
        // name.
        mDriver.WaitUntil([&] { return !mLine->mIsPlaying; }, "the box", 20);
    }

    // Relies on the surname's field coming before the name's among the line's children; at()
    // throws if either is missing.
    void Type(std::string surname, std::string name) {
        const auto fields = mLine->GetComponentsInChildren<InputField>();
        fields.at(0)->SetText(surname);
        fields.at(1)->SetText(name);
    }
    void Press() { mDriver.Tap({"TwoNames//Ok"}); }
    // Counts from the start of the driver, so tests take the number beforehand and compare with
    // it.
    int Sent() { return mDriver.Server().RequestCount("usergame/character"); }
    std::string HeroFirstName() const {
        return tables::CharacterTableManager::Instance().GetHeroServerTable()->FirstName.Get();
    }

    // Declared before mLine, so the reference to the line is released before the driver is
    // destroyed.
    drive::Driver mDriver;
    Ref<classic::StoryEvent> mLine;
};

TEST_F(HeroName, ABlankFieldKeepsTheProposedNameAndAPressIsSentOnce) {
    const int before = Sent();
    Type("Moon", "");
    const auto box = mLine->GetComponentsInChildren<InputTextBox>().at(0);
    // The box is brought in twice more before the press, which must still send one request and not
    // one for each entrance.
    box->BoxIn();
    box->BoxIn();
    mDriver.RunFor(1);
    Press();
    mDriver.WaitUntil([&] { return !mLine->mNotUseAutoPlay; }, "the stored name");
    EXPECT_EQ(Sent(), before + 1);
    // The empty field falls back to "Harin" from the row's "Seo/Harin", while the typed "Moon"
    // replaces "Seo".
    EXPECT_EQ(HeroFirstName(), "Harin");
    EXPECT_EQ(Scene_Story::ReplaceString("@SUR @NAME"), "Moon Harin");
}

TEST_F(HeroName, ABannedOrUnfinishedNameIsRefusedAndTheBoxWaits) {
    // The word is added at run time, so the test does not depend on what the word file holds.
    FindComponent<core::BannedWordFile>()->WordTable().Set("Grim\tall\tall\tall", "on");
    const int before = Sent();
    Type("Grim", "Reaper");
    Press();
    EXPECT_TRUE(Says("{not_use_banned_word}"));

    session::CacheDataManager::Instance().SetLanguage(SystemLanguage::Korean);
    // The name ends in a lone consonant that is not joined into a syllable, which makes it
    // unfinished.
    Type("서", "하ㄹ");
    Press();
    EXPECT_TRUE(Says("{not_use_incompletion}"));
    // Both refusals happen before anything is sent, and the story is still held for an answer.
    EXPECT_EQ(Sent(), before);
    EXPECT_TRUE(mLine->mNotUseAutoPlay);

    // The same box takes a valid name after two refusals, and a Latin surname may go with a Korean
    // name.
    Type("Moon", "하린");
    Press();
    mDriver.WaitUntil([&] { return !mLine->mNotUseAutoPlay; }, "the stored name");
    EXPECT_EQ(HeroFirstName(), "하린");
}

TEST(HeroNameRow, AnUnknownKindOfNameGivesTheStoryBack) {
    drive::Driver driver;
    // Allowed before the row starts, since the row reports its unknown type 7 as an error.
    driver.AllowError("asks for input type 7");
    ReachQuietLobby(driver);
    EnterStory(driver, 1);
    AwaitRowFinished(driver);
    const auto line = Scene_Story::mSceneStory->NewEvent(Kind::InputNameLine,
                                                         Scene_Story::mSceneStory->mLinePanel);
    auto row = std::make_shared<tables::ScriptTable>();
    row->ActionType = "F003";
    row->Int_1 = 1;
    row->Int_2 = 7;
    line->StartEvent(row);
    driver.WaitUntil([&] { return !line->mIsPlaying; }, "the row", 20);
    // With no box to answer, the story would hang unless the line gave back both auto play and the
    // touch panel.
    EXPECT_FALSE(line->mNotUseAutoPlay);
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
}

TEST_F(HeroName, ANameThatCannotBeStoredSaysSoAndMayBeSentAgain) {
    // The fault hits one request only: the second press below succeeds without its being cleared.
    mDriver.Server().AddFault("usergame/character", "status:1007");
    Type("Moon", "Bora");
    Press();
    mDriver.RunFor(1);
    EXPECT_TRUE(Says("{InputName_NotStored}"));
    // A failed request leaves the box open with the typed name, so pressing again is enough to
    // retry.
    EXPECT_TRUE(mLine->mNotUseAutoPlay);
    const auto toast = core::UIControlManager::Instance().GetObject().FindDeep("Toast");
    const auto box = mLine->GetComponentInChildren<InputTextBox>();
    ASSERT_TRUE(toast && box);
    EXPECT_FALSE(ScreenRect(*toast).Overlaps(ScreenRect(box->GetObject())))
        << "the toast leaves the box and its button free";
    Press();
    mDriver.WaitUntil([&] { return !mLine->mNotUseAutoPlay; }, "the stored name");
    EXPECT_EQ(HeroFirstName(), "Bora");
}

/// Offers the hero's hair in the sample chapter's story scene: chestnut, an option whose index is
/// no number, ink behind a lock that stays shut, and honey for 10 gems.
class HeroLook : public ::testing::Test {
protected:
    // No row is started here, unlike in HeroName, because the tests first allow its errors or
    // alter it.
    HeroLook() {
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, 1);
        AwaitRowFinished(mDriver);
        mLine = Scene_Story::mSceneStory->NewEvent(Kind::CharacterCustomizeLine,
                                                   Scene_Story::mSceneStory->mLinePanel);
    }

    // The names in String_3 and the options in String_4 are paired by position. [/] parts the
    // options and [,] the cells of one: the second cell is the index, the fourth a lock as
    // condition[%]text, the fifth the item for sale, and -2 an empty cell. Chestnut is thus 0, ink
    // 1 and honey 2, while Broken has x.
    static classic::ScriptRow Row(std::string code, int partsType = 0) {
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = std::move(code);
        row->Int_1 = 1;
        row->Int_2 = partsType;
        row->String_3 = "Chestnut[/]Broken[/]Ink[/]Honey";
        row->String_4 =
            "-2[,]0[,]-2[,]-2[,]-2[,]-2[/]-2[,]x[,]-2[,]-2[,]-2[,]-2[/]"
            "-2[,]1[,]-2[,][val1] > 900[%]Not yet[,]-2[,]-2[/]"
            "-2[,]2[,]-2[,]-2[,]Look_Harin_Honey[,]-2";
        return row;
    }
    void Settle() {
        mDriver.WaitUntil([&] { return !mLine->mIsPlaying; }, "the look", 20);
    }
    std::string Shown() const {
        return mLine->GetComponentInChildren<CharacterCustomizeChoice>()
            ->GetComponentInChildren<Text>()
            ->GetText();
    }
    // True steps back to the previous option, false on to the next.
    void Browse(bool back) { mLine->GetComponent<CharacterCustomize>()->Next(back); }
    void PressOk() { mLine->GetComponentInChildren<CharacterCustomizeChoice>()->OnClick(); }
    std::string BaseDress() const {
        return tables::CharacterTableManager::Instance().GetCharacterServerTable(1)->Base_dress;
    }

    drive::Driver mDriver;
    Ref<classic::StoryEvent> mLine;
};

TEST_F(HeroLook, OptionsWithoutAnIndexAreLeftOutAndTheOthersGoRound) {
    // Broken's index x is reported as an error, so every test that starts this row allows it
    // first.
    mDriver.AllowError("잘못된 인덱스");
    mLine->StartEvent(Row("F002"));
    Settle();
    std::vector<std::string> shown{Shown()};
    // Three options are left, so the third step forward comes round to chestnut again, and one
    // step back from there wraps to honey.
    for (int step = 0; step < 3; ++step) {
        Browse(false);
        shown.push_back(Shown());
    }
    Browse(true);
    shown.push_back(Shown());
    EXPECT_EQ(shown, (std::vector<std::string>{"Chestnut", "Ink", "Honey", "Chestnut", "Honey"}));
}

TEST_F(HeroLook, ALockHidesOnlyTheGaugesUnlessItGuardsALookForSale) {
    mDriver.AllowError("잘못된 인덱스");
    // The replacement looks for the empty lock together with the item's name, so only honey's
    // cells change and the other options keep theirs.
    auto row = Row("F002");
    // Honey, for sale, behind the same lock as ink.
    row->String_4 = Replace(row->String_4, "-2[,]Look_Harin_Honey",
                            "[val1] > 900[%]Not yet[,]Look_Harin_Honey");
    mLine->StartEvent(row);
    Settle();
    const auto controls = mLine->GetObject().Find("Controls")->GetComponent<CanvasGroup>();
    // One step back from chestnut, which is shown first, wraps to honey; the next step back
    // reaches ink.
    Browse(true);
    ASSERT_EQ(Shown(), "Honey");
    PressOk();
    mDriver.RunFor(2);
    // Controls that still react mean that the press was not taken as a choice; no payment may have
    // been asked for either.
    EXPECT_TRUE(controls->Interactable()) << "the locked honey is not given away";
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/pay_base_dress"), 0);

    Browse(true);
    ASSERT_EQ(Shown(), "Ink");
    PressOk();
    mDriver.RunFor(2);
    // Ink's lock is the same, but ink has no item to pay for, so the press is taken and the
    // controls close.
    EXPECT_FALSE(controls->Interactable()) << "the locked ink is taken";
    // The free look is sent to the server when the line ends, not at the press, hence the one
    // request counted afterwards.
    mLine->EndEvent(Row("A001"));
    Settle();
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/change_character_base_dress"), 1);
    // The stored dress begins with the index of the look, and ink's is 1.
    EXPECT_EQ(BaseDress().substr(0, 2), "1,") << "the locked ink, which costs nothing";
}

TEST_F(HeroLook, TheOptionBeingBoughtStaysShownUntilItIsPaidFor) {
    mDriver.AllowError("잘못된 인덱스");
    mLine->StartEvent(Row("F002"));
    Settle();
    Browse(true);
    ASSERT_EQ(Shown(), "Honey");
    PressOk();
    // Browses in the same frame as the press, before the server can have answered. If the step
    // were taken, chestnut would be shown and could be stored in place of the honey.
    Browse(false);
    EXPECT_EQ(Shown(), "Honey") << "no browsing while the purchase is on its way";
    mDriver.WaitUntil([&] { return mDriver.Server().RequestCount("usergame/pay_base_dress") == 1; },
                      "the purchase");
    mDriver.RunFor(2);
    mLine->EndEvent(Row("A001"));
    Settle();
    EXPECT_EQ(BaseDress().substr(0, 2), "2,") << "the honey that was paid for";
}

// The character's own fade is set to 30 s through the type's field table once the opening is over.
// The closing must still finish within the 5 s limit, which it could not if it used that value.
TEST_F(HeroLook, TheCharacterLeavesAtTheControlsPace) {
    mDriver.AllowError("잘못된 인덱스");
    mLine->StartEvent(Row("F002"));
    Settle();
    // Its own fade in may be long; the last fade takes the controls' duration all the same.
    const auto look = mLine->GetComponent<CharacterCustomize>();
    *static_cast<float*>(look->Type()
                             ->FindField("mCharacterFadeDuration")
                             ->locate(static_cast<Component*>(look.Get()))) = 30;
    mLine->EndEvent(Row("A001"));
    mDriver.WaitUntil([&] { return !mLine->mIsPlaying; }, "the look's last fade", 5);
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/change_character_base_dress"), 1);
}

TEST_F(HeroLook, ACharacterWithoutLooksOfTheKindGivesTheStoryBack) {
    mDriver.AllowError("파츠 불러오기 실패");
    mDriver.AllowError("잘못된 인덱스");
    // Parts type 1 stands for a kind of look this character has none of, so the row has nothing to
    // offer and must let the story go on by itself.
    mLine->StartEvent(Row("F002", 1));
    Settle();
    EXPECT_FALSE(mLine->mNotUseAutoPlay);
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
}

}  // namespace
}  // namespace quillmere::test
