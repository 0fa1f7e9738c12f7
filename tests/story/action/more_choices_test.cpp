// The choices beside the text column: pictures, a typed answer, a title's own buttons, costumes.
#include <gmock/gmock.h>

#include "core/ports/action_story_port.h"
#include "core/ports/ports.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/text/input_field.h"
#include "lobby/title/title_start_manager.h"
#include "records/content/dress_data.h"
#include "session/closet_state.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/choice/choice_custom.h"
#include "story/action/choice/choice_dress.h"
#include "story/action/choice/choice_image.h"
#include "story/action/choice/choice_input_text.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/action/ui/reward_chapter_end.h"
#include "tests/support/screens/action_stage_test.h"

namespace quillmere::action {
namespace {

using namespace records;
using session::Store;

// Gathers the buttons under an action's object, inactive ones included, so that an index keeps
// meaning the same button whether or not the current line uses it. The found object is
// dereferenced at once, so the name must exist in the scene.
template <class Button>
std::vector<engine::Ref<Button>> ButtonsOf(const std::string& action) {
    return engine::FindObject(action)->GetComponentsInChildren<Button>(engine::Inactive::Include);
}

class MoreChoicesTest : public test::ActionStageTest {
protected:
    // Starts a line without waiting for it and hands back its task. A choice stays open until it
    // is answered, so the tests move time on themselves, look at the buttons in between and stop
    // the task when done.
    engine::TaskHandle Begin(const std::string& key, const SubActions& subActions) {
        return Admin().StartTask(Admin().GetAction(key)->StartAction(Line(key, subActions)));
    }
    // A running total for the path, so a test takes a count first and compares later counts with
    // it.
    int Requests(const char* path) { return mDriver.Server().RequestCount(path); }
};

TEST_F(MoreChoicesTest, AButtonTakesNoPressUntilItHasComeIn) {
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    // The column is called directly here, without a script line. An entry has seven fields split
    // by [,]: the first is the node name and the last the label, so these are node a with "One"
    // and node b with "Two".
    auto choosing = Admin().StartTask(column->SetChoice(
        {"a[,][,][,][,][,][,]One", "b[,][,][,][,][,][,]Two"}, "", "", "", {}, false));
    const auto first = ButtonsOf<Choice_TextBoxType>("Choice_Controller").front();
    // One frame switches the button on but does not finish bringing it in, and the press below
    // falls into that gap.
    mDriver.Step();
    ASSERT_TRUE(first->IsActiveSelf());
    first->BoxIn();
    EXPECT_FALSE(first->mIsSelected) << "a tap meant for the line before";

    const auto picture = ButtonsOf<Choice_ImageType>("Choice_Image").front();
    auto picking = Begin("MA_17", {{"SA_5", "a[,][,][,][,][,][,][/]b[,][,][,][,][,][,]"}});
    mDriver.Step();
    picture->BoxIn();
    EXPECT_FALSE(picture->mIsSelected);

    // Two seconds later the same BoxIn calls are accepted, so the earlier presses failed on timing
    // alone.
    mDriver.RunFor(2);
    first->BoxIn();
    picture->BoxIn();
    EXPECT_TRUE(first->mIsSelected && picture->mIsSelected);
    choosing.Stop();
    picking.Stop();
}

/// The title whose chapter has its own choice object.
class BallChoicesTest : public testing::Test {
protected:
    static constexpr int kBallTitle = 6;
    drive::Driver mDriver;
};

// The choice object belongs to the title's chapter, so the test travels from the lobby through the
// download into the game scene instead of starting on a prepared stage.
TEST_F(BallChoicesTest, ATitlesOwnButtonsTakeNoPressBeforeTheirObjectHasComeIn) {
    test::AgreeUntilLobby(mDriver);
    lobby::TitleStartManager::Instance().PlayInfoData(kBallTitle, true, Enums::MoveType::Story);
    // Waits until a GameAdmin can be found, because everything below works through its instance.
    test::DownloadUntil(
        mDriver, [] { return static_cast<bool>(engine::FindComponent<GameAdmin>()); }, "the ball");
    test::AwaitScene(mDriver, "Scene_Game");
    mDriver.RunFor(3);

    GameAdmin& admin = GameAdmin::Instance();
    // The param is written out as the JSON list of sub-actions: one SA_5 with a single entry, node
    // a and label A.
    const std::string entries =
        R"([{"type":"SA_5","param":"a[,]FBF6EE[,]30[,]btn_choice_A[,]false[,][,]A"}])";
    auto custom = admin.StartTask(
        admin.GetAction("MA_20")->StartAction({.mainAction = "MA_20", .param = entries}));
    mDriver.Step();
    const auto card = ButtonsOf<Choice_CustomType>("Choice_Custom").front();
    // The card must be active already, or the refused press below would prove nothing about its
    // object coming in.
    ASSERT_TRUE(card->IsActive());
    card->BoxIn();
    EXPECT_FALSE(card->mIsSelected) << "its object is still coming in";
    mDriver.RunFor(1);
    card->BoxIn();
    EXPECT_TRUE(card->mIsSelected);
    custom.Stop();
}

TEST_F(MoreChoicesTest, ThreePicturesStandLowAndAMissingOneLeavesItsButtonBare) {
    // The last field of these entries names the picture. The one for b cannot be found, yet b must
    // keep its button so that c stays the third.
    auto picking = Begin("MA_17", {{"SA_13", "[,]Which?"},
                                   {"SA_5",
                                    "a[,][,][,][,][,][,]factor_cael_portrait[/]"
                                    "b[,][,][,][,][,][,]no_such_picture[/]"
                                    "c[,][,][,][,][,][,]factor_nerve_portrait"}});
    mDriver.RunFor(2);
    const auto buttons = ButtonsOf<Choice_ImageType>("Choice_Image");
    EXPECT_EQ(engine::FindObject("Choices")->GetTransform().AnchoredPosition(),
              engine::Vec2(0, -55));
    // NodeIdx is the entry's place counted from zero, held as text. The bare b still counts, so c
    // has "2".
    EXPECT_EQ(buttons[2]->mCurrentChoiceInfo.NodeIdx, "2");
    EXPECT_TRUE(buttons[0]->mItemImg->IsActiveSelf());
    // Only the picture inside the second button is off. The fourth button is off as a whole, since
    // the line has three entries.
    EXPECT_FALSE(buttons[1]->mItemImg->IsActiveSelf());
    EXPECT_FALSE(buttons[3]->IsActiveSelf());
    EXPECT_TRUE(test::Says("Which?"));
    picking.Stop();
}

TEST_F(MoreChoicesTest, ThePicturesVeilIsDownOverALineWithoutThem) {
    // Fetched before the line begins, so that one and the same object is checked without and with
    // pictures.
    const auto veil = engine::FindObject("Choice_Image")->Find("Gradation");
    ASSERT_TRUE(veil);
    EXPECT_FALSE(veil->IsActiveSelf()) << "over a line with no pictures";
    auto picking = Begin("MA_17", {{"SA_5", "a[,][,][,][,][,][,][/]b[,][,][,][,][,][,]"}});
    mDriver.RunFor(2);
    EXPECT_TRUE(veil->IsActiveSelf());
    // Being active is not enough, as a group with alpha 0 would still be invisible. Two seconds
    // leave time for it to reach full alpha.
    EXPECT_EQ(veil->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    picking.Stop();
}

TEST_F(MoreChoicesTest, ATypedAnswerMustMatchExactlyAndABlankOneIsNotSent) {
    // The last field of SA_37 lists the accepted answers, split by [%]. The first SA_5 entry is
    // where an accepted answer leads, the second where any other does.
    auto asking = Begin("MA_19", {{"SA_37", "Her name?[,]Answer[,]Type it[,]Rose[%]rose"},
                                  {"SA_5", "right[,][,][,][,][,][,][/]wrong[,][,][,][,][,][,]"}});
    mDriver.RunFor(1);
    const auto question = Admin().GetAction<Choice_InputText>("MA_19");
    // Case and spaces count: "Rose" and "rose" are both listed, while "ROSE" and "rose " with its
    // trailing space match neither.
    for (const auto& [typed, accepted] : std::vector<std::pair<std::string, bool>>{
             {"rose", true}, {"Rose", true}, {"ROSE", false}, {"rose ", false}}) {
        EXPECT_EQ(question->IsAccepted(typed), accepted) << typed;
    }

    // Three spaces are typed and confirmed, and the count must not move: a blank answer is stopped
    // before a request is made.
    const int sent = Requests("usergame/choice");
    mDriver.Tap({"Choice_InputText//Answer"});
    mDriver.Type("   ");
    mDriver.Tap({"Choice_InputText//Confirm"});
    mDriver.RunFor(1);
    EXPECT_EQ(Requests("usergame/choice"), sent);

    mDriver.Tap({"Choice_InputText//Answer"});
    mDriver.Type("ROSE");
    mDriver.Tap({"Choice_InputText//Confirm"});
    mDriver.RunFor(1);
    // A wrong answer is still an answer, so it is sent once, with the second entry as the button's
    // choice.
    EXPECT_EQ(Requests("usergame/choice"), sent + 1);
    const auto button = ButtonsOf<Choice_InputTextType>("Choice_InputText").front();
    EXPECT_EQ(button->mCurrentChoiceInfo.NodeName, "wrong");
    EXPECT_TRUE(Shown("Choice_InputText//Answer")) << "refused, it waits for another press";
    asking.Stop();
}

TEST_F(MoreChoicesTest, ARefusedTypedAnswerIsSentAgainAsFirstJudged) {
    auto asking = Begin("MA_19", {{"SA_37", "Her name?[,]Answer[,]Type it[,]Rose"},
                                  {"SA_5", "right[,][,][,][,][,][,][/]wrong[,][,][,][,][,][,]"}});
    mDriver.RunFor(1);
    // The choice request is answered with status 3001, and that error is declared as expected. The
    // press below therefore judges "ROSE" but does not get its choice accepted.
    mDriver.AddFault("usergame/choice", "status:3001");
    mDriver.AllowError("3001");
    mDriver.Tap({"Choice_InputText//Answer"});
    mDriver.Type("ROSE");
    mDriver.Tap({"Choice_InputText//Confirm"});
    mDriver.Tap(test::kErrorOk);
    // Counted after the refused attempt, so the one more request expected below is the second
    // sending.
    const int sent = Requests("usergame/choice");

    // The field now reads the accepted answer. If the second press judged the text afresh, the
    // button would hold "right" instead of "wrong".
    engine::FindObject("Choice_InputText")
        ->GetComponentInChildren<engine::InputField>(engine::Inactive::Include)
        ->SetText("Rose");
    mDriver.Tap({"Choice_InputText//Confirm"});
    mDriver.RunFor(1);
    EXPECT_EQ(Requests("usergame/choice"), sent + 1);
    const auto button = ButtonsOf<Choice_InputTextType>("Choice_InputText").front();
    EXPECT_EQ(button->mCurrentChoiceInfo.NodeName, "wrong") << "the answer that was refused";
    asking.Stop();
}

TEST_F(MoreChoicesTest, ALargePictureComesBackForALaterLineOfItsKey) {
    const auto picture = Admin().GetAction("MA_18");
    Play("MA_18", {{"SA_13", "factor_cael_portrait[,]The warden"}});
    // A copy, not a reference: ending the action empties ExpandImageInfo in the live state, and
    // the restores below need the value from before that.
    const Data_Game saved = State();
    EXPECT_EQ(saved.ExpandImageInfo, "factor_cael_portrait[,]The warden");
    End("MA_18");
    EXPECT_TRUE(State().ExpandImageInfo.empty());
    EXPECT_FALSE(Shown("Choice_ExpandImage//Circle"));

    // The saved picture is there, but the line has another key, so nothing may come back.
    Run(picture->Restore(saved, Line("MA_1", {})));
    EXPECT_FALSE(Shown("Choice_ExpandImage//Circle"));
    // The line names no picture of its own, only SA_24, so what appears can come only from the
    // saved state.
    Run(picture->Restore(saved, Line("MA_18", {{"SA_24", "Well?"}})));
    mDriver.RunFor(0.5f);
    EXPECT_TRUE(Shown("Choice_ExpandImage//Circle") && test::Says("The warden"));
}

TEST_F(MoreChoicesTest, ATitlesButtonsArePooledAndLeadOnlyToANode) {
    const auto object = engine::Object::Create("Custom", engine::FindObject("Choice_Custom"));
    const auto custom = object->AddComponent<Choice_CustomObj>();
    // The component is added in code, so the place for its buttons is set by hand, here to its own
    // object.
    custom->mRespawnPos = object;
    // The fields that all entries share. Putting a node name before it and a label after it makes
    // one full entry.
    const std::string entry = "[,]FBF6EE[,]30[,]btn_choice_A[,]false[,][,]";
    custom->SetObject("one" + entry + "One[/]two" + entry + "Two");
    // Copies the list of two buttons before the second call, to tell reused buttons from new ones.
    const auto pooled = custom->mChoices;
    custom->SetObject("a" + entry + "A[/]b" + entry + "B[/]c" + entry + "C");

    ASSERT_EQ(custom->mChoices.size(), 3u);
    // Identity is compared, not content: the first two buttons are the same objects with new
    // entries, and just the third had to be added.
    EXPECT_EQ(custom->mChoices[0], pooled[0]);
    EXPECT_EQ(custom->mChoices[1], pooled[1]);
    const ChoiceInfo& info = custom->mChoices[2]->mCurrentChoiceInfo;
    EXPECT_EQ(info.NodeName, "c");
    EXPECT_EQ(info.NodeIdx, "2");
    EXPECT_EQ(info.State, net::ChoiceState::Normal);
    // An entry on such a button carries no item, key or factor, so choosing it can do no more than
    // lead to its node.
    EXPECT_TRUE(info.ItemKey.empty() && info.FactorInfo.empty() && !info.Item);
}

TEST_F(MoreChoicesTest, TheDressesTurnRoundOnlyOnceATurnIsOverAndNameTheOneOnShow) {
    // The chain behind the name "Coat": the line gives 80, the dress room record with tid 80 has
    // id 9, and the item stored under 9 holds the dress name.
    Store().Closet().SetDressItemData(
        9, std::make_shared<DressItemData>(
               DressItemData{.tid = 9, .seq_character = 1, .slot_index = 2, .dress = "Coat"}));
    Store().Closet().SetDressRoomData(std::make_shared<DressRoomData>(
        DressRoomData{.tid = 80, .char_filter_id = 1, .table_type = 1, .id = 9}));
    // [/] parts the two costumes and [,,] the parts of each: after the leading number come the
    // first button, the second button and the caption. The first costume has buttons n1 and n2,
    // the second just n3 and no caption.
    auto dressing = Begin("MA_21", {{"SA_38",
                                     "1[,,]n1[,]80[,][,][,][,][,]Wear it[,,]"
                                     "n2[,][,][,][,][,][,]Not that[,,]A coat[/]"
                                     "1[,,]n3[,][,][,][,][,][,]As I am[,,][,,]"}});
    mDriver.RunFor(1);
    const auto dress = Admin().GetAction<Choice_Dress>("MA_21");
    const auto& story = core::Port<core::ActionStoryPort>();
    const auto column = ButtonsOf<Choice_TextBoxType>("Choice_Controller");
    EXPECT_EQ(dress->CurrentIdx(), 0);
    EXPECT_EQ(story.SelectedSingleDressName(), "Coat");
    // The index joins the costume and its button, both from zero: "0_1" is the second button of
    // the first costume, and "1_0" below is the first button of the second.
    EXPECT_EQ(column[1]->mCurrentChoiceInfo.NodeIdx, "0_1");
    EXPECT_TRUE(Shown("Choice_Dress//btnLeft") && test::Says("A coat"));

    // This press comes while the costumes are still turning, so it is dropped and not kept for
    // later. Had it counted, the index would go to 1 here, and the Next(-1) below would bring it
    // back to 0 instead of wrapping round to 1.
    dress->Next(1);
    mDriver.RunFor(0.2f);
    EXPECT_EQ(dress->CurrentIdx(), 0) << "within the turn";

    mDriver.RunFor(1);
    dress->Next(-1);
    mDriver.RunFor(1);
    EXPECT_EQ(dress->CurrentIdx(), 1) << "left of the first is the last";
    EXPECT_EQ(column[0]->mCurrentChoiceInfo.NodeIdx, "1_0");
    // The second costume has one button, so the column's second one must go off and not keep the
    // entry of the first costume.
    EXPECT_FALSE(column[1]->IsActiveSelf());
    dressing.Stop();
    End("MA_21");
    // Ending the action must clear both the costume it holds and the name that the story port
    // reports.
    EXPECT_FALSE(dress->DressInfo());
    EXPECT_EQ(story.SelectedSingleDressName(), std::nullopt);
}

// The canvas group holds both what is seen (alpha) and what takes taps (raycasts), and the layout
// tests check the two apart.
engine::Ref<engine::CanvasGroup> GroupOf(const char* name) {
    return engine::FindObject(name)->GetComponent<engine::CanvasGroup>();
}

// ForcedSetTopUI is a switch: the first call enters the layout and the second leaves it. Calls
// must therefore come in pairs, or the menu button stays deaf.
TEST_F(MoreChoicesTest, TheForcedLayoutKeepsTheMenuButtonInSightButDeafUntilItEnds) {
    const auto menu = GroupOf("btnMenu");
    GameUIManager::Instance().ForcedSetTopUI();
    mDriver.RunFor(0.5f);
    EXPECT_FALSE(menu->BlocksRaycasts());
    EXPECT_TRUE(menu->IsActive());
    EXPECT_EQ(menu->Alpha(), 1) << "only the bars fade";
    EXPECT_EQ(GroupOf("TopBar")->Alpha(), 1);
    EXPECT_TRUE(GroupOf("TopBar")->BlocksRaycasts());
    EXPECT_EQ(GroupOf("BottomBar")->Alpha(), 0);
    EXPECT_FALSE(GroupOf("BottomBar")->BlocksRaycasts());

    GameUIManager::Instance().ForcedSetTopUI();
    mDriver.RunFor(0.5f);
    EXPECT_TRUE(menu->BlocksRaycasts());
    EXPECT_EQ(menu->Alpha(), 1);
    EXPECT_EQ(GroupOf("TopBar")->Alpha(), 0) << "both bars hidden again";
}

/// The menu button stays in its corner under the forced layout, so what that layout shows keeps
/// clear of it on every screen.
class ForcedLayoutTest : public test::ActionStageTest,
                         public testing::WithParamInterface<test::Screen> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so the stage can be made for the
    // right screen from the start.
    ForcedLayoutTest() : ActionStageTest(test::OptionsOn(GetParam())) {}
    static engine::Rect Menu() { return engine::ScreenRect(*engine::FindObject("btnMenu")); }
};

TEST_P(ForcedLayoutTest, TheLongestChoiceLeavesTheMenuButtonFree) {
    // Five of these fill the five buttons of the column, and with the tip above them they take the
    // most room that this test can ask for.
    const std::string entry = "a[,][,][,][,][,][,]A long enough answer for its whole row";
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    auto choosing = Admin().StartTask(column->SetChoice(
        {entry, entry, entry, entry, entry}, "A tip above the answers", "", "", {}, true));
    mDriver.RunFor(3);
    const auto answers = ButtonsOf<Choice_TextBoxType>("Choice_Controller");
    ASSERT_EQ(answers.size(), 5u);
    for (const auto& answer : answers) {
        // A button that is off would make the overlap check meaningless, so each must be on show
        // first.
        ASSERT_TRUE(answer->IsActive());
        EXPECT_FALSE(engine::ScreenRect(answer->GetObject()).Overlaps(Menu()))
            << answer->GetObject().Name() << " lies under the menu button";
    }
    EXPECT_EQ(GroupOf("btnMenu")->Alpha(), 1);
    choosing.Stop();
}

TEST_P(ForcedLayoutTest, TheChapterEndPanelLeavesTheMenuButtonFree) {
    Reward_ChapterEnd::Instance().ChapterEnd(false);
    mDriver.RunFor(1);
    const auto panel = engine::FindObject("Reward_ChapterEnd")->FindDeep("Column");
    // The panel must exist and be active before its rectangle says anything about what the reader
    // sees.
    ASSERT_TRUE(panel && panel->IsActive());
    EXPECT_FALSE(engine::ScreenRect(*panel).Overlaps(Menu()));
    EXPECT_EQ(GroupOf("btnMenu")->Alpha(), 1);
}

// Runs both layout tests on three screens: the default one, a tall 720 by 1600 and a squarer 960
// by 1280. The last argument names each run after its screen.
INSTANTIATE_TEST_SUITE_P(Screens, ForcedLayoutTest,
                         testing::Values(test::Screen{}, test::Screen{720, 1600, 88, 48},
                                         test::Screen{960, 1280}),
                         [](const auto& info) { return test::ScreenName(info.param); });

TEST_F(MoreChoicesTest, ADressLineWithoutCostumesLeavesTheBarsAsTheyWere) {
    const auto menu = GroupOf("btnMenu");
    ASSERT_TRUE(menu->BlocksRaycasts());
    // The line has no SA_38 and so no costume. As the forced layout is a switch, a single
    // unmatched call at the start or the end of this line would leave the menu button deaf.
    Play("MA_21", {});
    End("MA_21");
    EXPECT_TRUE(menu->BlocksRaycasts()) << "the story's taps still reach it";
}

}  // namespace
}  // namespace quillmere::action
