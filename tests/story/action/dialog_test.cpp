/*
 * Plays lines of the dialogue action MA_1 and checks who stands on the stage, which text box
 * shows, and what the back log and the saved state record. A line is a set of sub-actions, and Say
 * plays it and returns how long it took. Characters, boxes and log entries carry over from one Say
 * to the next, so the order of the lines within a test is part of what it checks. The skip test
 * runs the same lines without playing them and expects the same state.
 */
#include "story/action/dialog/dialog.h"

#include "core/util/ugui_util.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "story/action/characters/character_game.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/classic/overlays/popup_back_log.h"
#include "story/classic/stage/character_graphic.h"
#include "tests/support/screens/action_stage_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using testing::ElementsAre;

constexpr char kPlainBox[] = "TextBox_DialogNormal";
constexpr char kPortraitBox[] = "TextBox_DialogCharacter";

class DialogTest : public test::ActionStageTest {
protected:
    static Dialog& Action() { return *Admin().GetAction<Dialog>("MA_1"); }
    // Asks without insisting, so the character must already have been made by an earlier line; the
    // result is used without a check.
    static Character_Game& Figure(int idx) { return *Action().GetCharacter(idx, false); }
    static float XOf(int idx) { return Figure(idx).GetTransform().WorldPosition().x; }
    static float SlotX(Position slot) { return Stage().GetCharacterPostion(slot).x; }
    float Say(const SubActions& subActions) { return Play("MA_1", subActions); }
};

TEST_F(DialogTest, CharactersStayUntilSentOffOrLeftBehindByANewNode) {
    // Characters are separated by a slash mark, and each gives its id, expression and position.
    // Position 2 is the centre and 0 the left, so 102 stands in the centre and 1 on the left.
    Say({{"SA_1", "102[,][,]2[/]1[,][,]0"}});
    mDriver.Step();
    EXPECT_FLOAT_EQ(XOf(1), SlotX(Position::Left));
    EXPECT_FLOAT_EQ(XOf(102), SlotX(Position::Center));

    // Character 7 was never brought on, and naming it must do no harm to the others' leaving.
    Say({{"SA_2", "1[/]102[/]7"}});
    mDriver.RunFor(0.5f);
    EXPECT_TRUE(State().BoxInCharacter.empty());
    EXPECT_FALSE(Figure(1).IsActive());
    EXPECT_EQ(Figure(1).GetTransform().LocalPosition(), engine::Vec2(0)) << "its slide was cut";

    Say({{"SA_1", "1[,][,]1[/]102[,][,]0"}});
    EXPECT_EQ(Figure(1).alpha(), 1);
    EXPECT_LT(Say({{"SA_1", "1[,]10122[,]1"}}), 0.8f) << "only the camera's reset takes time";

    // Character 1 is not sent off here. The next line played in the new node has to drop it and
    // keep only 102.
    State().SetNode("Next");
    Say({{"SA_1", "102[,][,]0"}});
    EXPECT_THAT(State().BoxInCharacter.Keys(), ElementsAre(102));
    EXPECT_FALSE(Figure(1).IsActive());

    End("MA_1");
    EXPECT_FALSE(Figure(102).IsActive());
}

TEST_F(DialogTest, AVeryLongNameKeepsToOneLineWithinItsBox) {
    // The fields of SA_0 are the text, the way of speaking, the talker's id, a name that replaces
    // the recorded one, and whether the portrait box is used.
    Say({{"SA_1", "102[,][,]1"},
         {"SA_0", "The line being read.[,]0[,]102[,]" + std::string(10'000, 'W') + "[,]false"}});
    mDriver.Step();
    const auto box = engine::FindObject(kPlainBox);
    const auto tag = box->FindDeep("NameTag");
    const auto name = tag->FindDeep("Name")->GetComponent<engine::Text>();
    ASSERT_EQ(name->Generate().Lines().size(), 1u);
    // One unit of slack allows for rounding in the measured width.
    EXPECT_LE(name->Generate().Lines()[0].width, name->GetTransform().GetRect().width + 1);
    EXPECT_LE(tag->GetTransform().GetRect().width, box->GetTransform().GetRect().width);
}

TEST_F(DialogTest, ABoxContinuesOnlyForTheSameTalkerInTheSameWay) {
    const auto log = GameUIManager::Instance().mPopupBackLog;
    // Joins the labels of the newest entry, so the name and the text run together: CaelOne is a
    // new entry with its name, while a bare Two is a continued one without it.
    const auto newestEntry = [&] {
        const auto entry = log->GetComponentsInChildren<classic::BackLogSpeech>().back();
        std::string texts;
        for (const auto& label : entry->GetComponentsInChildren<engine::Text>()) {
            texts += label->GetText();
        }
        return engine::Trim(texts);
    };

    Say({{"SA_1", "102[,][,]1"}, {"SA_0", "One[,]0[,]102[,][,]false"}});
    const auto box = engine::FindObject(kPlainBox);
    EXPECT_EQ(box->GetTransform().AnchoredPosition(), engine::Vec2(55, -32));
    EXPECT_EQ(newestEntry(), "CaelOne");

    // The time of a continued line is kept as the measure. The next line changes the way of
    // speaking and the name, so the box must open again and take at least 0.1 seconds longer.
    const float continuing = Say({{"SA_0", "Two[,]0[,]102[,][,]false"}});
    EXPECT_EQ(newestEntry(), "Two");

    EXPECT_GT(Say({{"SA_0", "Hmm[,]1[,]102[,]Warden[,]FALSE"}}), continuing + 0.1f);
    EXPECT_EQ(newestEntry(), "WardenHmm");
    EXPECT_EQ(box->GetComponentInChildren<ui::TextEx>()->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(State().DialogTextBoxInfo, "Hmm[,]1[,]102[,]Warden[,]FALSE");

    // The hero's entries are told apart by the component they carry, not by their text.
    const auto isTheHeros = [&] {
        const auto entry = log->GetComponentsInChildren<classic::BackLogSpeech>().back();
        return static_cast<bool>(entry->GetComponent<classic::BackLogType_A>());
    };
    EXPECT_FALSE(isTheHeros());
    Say({{"SA_0", "Three[,]0[,]1[,][,]false"}});
    EXPECT_EQ(newestEntry(), "WrenThree");
    EXPECT_TRUE(isTheHeros());
}

TEST_F(DialogTest, TheBackLogShowsANameOnTheColourOfItsTagAndAStrangersOnNone) {
    // Searches the log on each call, because every line played adds an entry and the newest one is
    // wanted.
    const auto newestPlate = [] {
        return GameUIManager::Instance()
            .mPopupBackLog->GetComponentsInChildren<classic::BackLogSpeech>()
            .back()
            ->GetObject()
            .FindDeep("Plate")
            ->GetComponent<engine::Image>();
    };
    Say({{"SA_1", "102[,][,]1"}, {"SA_0", "One[,]0[,]102[,][,]false"}});
    const auto tag =
        engine::FindObject(kPlainBox)->FindDeep("NameTag")->GetComponent<engine::Image>();
    EXPECT_TRUE(newestPlate()->IsEnabled());
    EXPECT_EQ(newestPlate()->GetColor(), tag->GetColor());

    Say({{"SA_0", "Who?[,]0[,]999[,]Stranger[,]false"}});
    EXPECT_FALSE(newestPlate()->IsEnabled()) << "a speaker without a record keeps the plain name";
}

TEST_F(DialogTest, ABlankLineHidesTheBoxButIsLoggedAndAStrangersTagIsGrey) {
    const auto log = GameUIManager::Instance().mPopupBackLog;
    const auto entries = [&] {
        return log->GetComponentsInChildren<classic::BackLogSpeech>().size();
    };
    const std::size_t before = entries();
    // Only markup and a blank are in the text, so it counts as blank. The box hides, yet the log
    // grows by one.
    Say({{"SA_0", "<b> </b>[,]0[,]999[,]Stranger[,]false"}});
    EXPECT_FALSE(Shown(kPlainBox));
    EXPECT_EQ(entries(), before + 1);
    // The tag is searched for beneath the action's own object, since the box is hidden at this
    // point.
    const auto tag = Action()
                         .GetObject()
                         .FindDeep(kPlainBox)
                         ->FindDeep("NameTag")
                         ->GetComponent<engine::Image>();
    EXPECT_EQ(tag->GetColor(), core::UGUIUtil::HexToColor("888B93"));

    Say({{"SA_0", "Now it shows.[,]0[,]999[,]Stranger[,]false"}});
    EXPECT_TRUE(Shown(kPlainBox)) << "the same box, no longer blank";
    EXPECT_EQ(entries(), before + 2);
}

TEST_F(DialogTest, TheTagTakesTheNameWithoutItsLeadingBlankAndStaysForALineWithoutOne) {
    const auto tag = [] { return engine::FindObject(kPlainBox)->FindDeep("NameTag"); };
    const auto name = [&] { return tag()->FindDeep("Name")->GetComponent<engine::Text>(); };
    Say({{"SA_0", "Who is there?[,]0[,]999[,] Stranger[,]false"}});
    EXPECT_EQ(name()->GetText(), "Stranger");

    // Talker 0 with no name must clear the Stranger of the line before, while the tag itself
    // stays.
    Say({{"SA_0", "Only the wind.[,]0[,]0[,][,]false"}});
    EXPECT_TRUE(Shown(kPlainBox));
    EXPECT_EQ(name()->GetText(), "");
    EXPECT_TRUE(tag()->IsActive()) << "the tag stands, with no name";
}

TEST_F(DialogTest, ThePortraitBoxKeepsFivePortraitsAndShowsOne) {
    // A plain line comes first, so that the portrait box can be seen to replace its box.
    Say({{"SA_0", "Plain[,]0[,]1[,][,]false"}});
    // Six different talkers speak and the first returns at the end. That is one more than the box
    // keeps, so a portrait has to give way, and the returning talker must be the one shown.
    for (const int talker : {1, 102, 3, 4, 5, 6, 1}) {
        Say({{"SA_0", "Hi[,]0[,]" + std::to_string(talker) + "[,]Somebody[,]true[,]1[,]face_2"}});
    }
    EXPECT_FALSE(Shown(kPlainBox));
    const auto box = engine::FindObject(kPortraitBox);
    using classic::CharacterGraphic;
    // The count with inactive objects gives all portraits kept, and the one without them below
    // gives those on show.
    EXPECT_EQ(box->GetComponentsInChildren<CharacterGraphic>(engine::Inactive::Include).size(), 5u);
    const auto shown = box->GetComponentsInChildren<CharacterGraphic>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Name(), "Character_1");
}

TEST_F(DialogTest, NarrationReplacesTheBoxAndANoteLastsOneLine) {
    const auto shows = [](const char* text) { return test::Shows({text, true}); };
    Say({{"SA_0", "Spoken[,]0[,]1[,][,]false"}, {"SA_41", "Explained"}});
    EXPECT_TRUE(shows("Explained"));

    // The numbers after the text place the narration. The second narration moves the box to 10 and
    // -200, and both the note and the spoken line must be gone.
    Say({{"SA_8", "Told[,]0[,]100"}});
    Say({{"SA_8", "Retold[,]10[,]-200"}});
    EXPECT_FALSE(shows("Explained") || shows("Spoken"));
    EXPECT_TRUE(shows("Retold"));
    EXPECT_EQ(engine::FindObject("Narration_Box/Box")->GetTransform().AnchoredPosition(),
              engine::Vec2(10, -200));
    EXPECT_EQ(State().DialogTextBoxInfo, "");

    // A line with no text closes the narration and asks for the next line to follow at once.
    Say({{"SA_0", "[,]0[,]1[,][,]false"}});
    EXPECT_FALSE(shows("Retold"));
    EXPECT_TRUE(Admin().mContinueNext);
}

TEST_F(DialogTest, ASkipRecordsWhatPlayingWould) {
    const SubActions lines[] = {
        {{"SA_1", "1[,]face_2[,]0[/]102[,][,]1"}, {"SA_0", "One[,]0[,]1[,][,]false"}},
        {{"SA_3", "1[,]face_5[,]cheek_1"}, {"SA_8", "Told[,]0[,]0"}},
        {{"SA_2", "102"}, {"SA_0", "Two[,]1[,]1[,][,]false"}},
        {{"SA_23", "0.1"}}};
    // The state is copied before playing and put back before skipping, so both passes start alike.
    // The copies taken after each line show at which line a skip first differs.
    const Data_Game before = State();
    std::vector<Data_Game> played;
    for (const SubActions& line : lines) {
        Say(line);
        played.push_back(State());
    }

    State() = before;
    for (std::size_t i = 0; i < played.size(); ++i) {
        Action().SkipStartAction(Line("MA_1", lines[i]));
        EXPECT_EQ(State().ToJson(), played[i].ToJson()) << "line " << i;
    }
}

// With true the character is required and a missing skeleton throws; with false the caller gets an
// empty result to test.
TEST_F(DialogTest, ACharacterWithoutASkeletonIsAnError) {
    EXPECT_THROW(Action().GetCharacter(77, true), std::runtime_error);
    EXPECT_FALSE(Action().GetCharacter(77, false));
}

}  // namespace
}  // namespace quillmere::action
