/*
 * Enters the sample chapter and plays choice rows through several kinds of choice command,
 * checking what is shown, when a row is ready for a tap and what the server is sent. The usual
 * path is to make a command, give it a row, wait for its busy flag to fall, click an answer and
 * wait until the story has moved to the script named in that answer's cell. A row lists its
 * answers in one cell and their data in another, both split at "[/]" and matched by position.
 */
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/scene/assets.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "story/buff/game_buff_vip.h"
#include "story/classic/overlays/popup_back_log.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/choice/input_text_line.h"
#include "support/screens/story.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using classic::Scene_Story;
using Kind = Enums::eStoryPrefabType;

// The longer side sets the factor, and nothing is enlarged: 400 x 100 is scaled by 200 / 400 to
// 200 x 50, 100 x 300 by 200 / 300 to 66.7 x 200, and 150 x 150 stays as it is.
TEST(PictureSize, ABigPictureShrinksToTheSquareAndASmallOneKeepsItsSize) {
    const struct {
        Vec2 size, shown;
    } cases[] = {{{400, 100}, {200, 50}},
                 {{100, 300}, {200.f / 3, 200}},
                 {{150, 150}, {150, 150}},
                 {{300, 300}, {200, 200}}};
    for (const auto& [size, shown] : cases) {
        EXPECT_NEAR(FittedSize(size, 200).x, shown.x, 0.01f);
        EXPECT_NEAR(FittedSize(size, 200).y, shown.y, 0.01f);
    }
}

/// Plays rows of its own with one command of the sample chapter's story scene.
class ChoiceLines : public ::testing::Test {
protected:
    ChoiceLines() {
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, 1);
        // The chapter's own row has to finish first, so that a test's row does not run beside it
        // in the same scene.
        AwaitRowFinished(mDriver);
    }

    Ref<classic::StoryEvent> Command(Kind kind) {
        return Scene_Story::mSceneStory->NewEvent(kind, Scene_Story::mSceneStory->mLinePanel);
    }
    static classic::ScriptRow Row(std::string code) {
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = std::move(code);
        return row;
    }
    void Start(const Ref<classic::StoryEvent>& command, classic::ScriptRow row) {
        command->StartEvent(std::move(row));
        Settle(command);
    }
    // Start and end calls return while the command may still be busy, so checks on their outcome
    // have to come after this wait.
    void Settle(const Ref<classic::StoryEvent>& command) {
        mDriver.WaitUntil([&] { return !command->mIsPlaying; }, "the command", 10);
    }
    // Inactive buttons are included, so those that have not appeared yet can be watched, and an
    // empty result means that none exist, not that they are hidden.
    std::vector<Ref<Choice>> Buttons(const Ref<classic::StoryEvent>& command) const {
        return command->GetComponentsInChildren<Choice>(Inactive::Include);
    }
    int ChoicesSent() { return mDriver.Server().RequestCount("usergame/choice"); }

    drive::Driver mDriver;
};

// The data of one answer, its parts split at "[,]". The first names the script the answer leads
// to, and -2 leaves a part unused.
constexpr char kToScriptTwo[] = "UlvoStoryScenario_1_2[,]-2[,]1+10[,]-2[,]-2[,]-2";

TEST_F(ChoiceLines, PicturesAreOfferedOnceAllHaveComeInAndTakenOnce) {
    const auto line = Command(Kind::ImageChoiceLine);
    auto row = Row("A005");
    row->String_3 = "item_lantern[/]item_key[/]no_such_picture";
    row->String_4 = std::string(kToScriptTwo) + "[/]" + kToScriptTwo + "[/]" + kToScriptTwo;
    // Started without the Start helper, which would return only after the frames this test has to
    // watch.
    line->StartEvent(row);
    const auto buttons = Buttons(line);
    bool busyWhileComingIn = true;
    mDriver.WaitUntil(
        [&] {
            const bool comingIn =
                std::ranges::any_of(buttons, [](const auto& b) { return b->IsComingIn(); });
            // Stays true only if each polled frame with a button still coming in also finds the
            // command busy. A single frame with a button coming in and the flag down gives false
            // || false, and the result is false from then on.
            busyWhileComingIn &= !comingIn || line->mIsPlaying;
            return !line->mIsPlaying;
        },
        "the pictures");
    EXPECT_TRUE(busyWhileComingIn) << "the row is not ready while a picture comes in";
    EXPECT_FALSE(classic::TouchPanel::Instance()->isOn());
    const int before = ChoicesSent();
    EXPECT_TRUE(Says("{ImageChoice_DefaultTitle}"));

    // The second click comes while the first answer is on its way. Both lead to the same script,
    // so the request count is what shows that just one was sent.
    Buttons(line).at(1)->OnClick();
    Buttons(line).at(0)->OnClick();
    mDriver.WaitUntil([] { return Scene_Story::mStoryInfo->StoryXmlName.ends_with("_1_2"); },
                      "the answer");
    EXPECT_EQ(ChoicesSent(), before + 1);
}

TEST_F(ChoiceLines, ATypedAnswerIsRightOnlyAsWrittenAndIsSentOnce) {
    const auto line = Command(Kind::InputTextLine);
    auto row = Row("A009");
    row->String_1 = "Its name?";
    row->String_2 = "Answer";
    // Either spelling is accepted, but case counts: "CAT" is neither "cat" nor "Cat", so it takes
    // the second cell and the story goes to the script ending in _1_3.
    row->String_3 = "cat[/]Cat";
    row->String_4 = std::string(kToScriptTwo) + "[/]UlvoStoryScenario_1_3[,]-2[,]-2[,]-2[,]-2";
    Start(line, row);
    const auto field = line->GetComponentInChildren<InputField>();
    const auto ok = [&] { line->GetComponent<InputTextLine>()->BoxIn(); };

    const int before = ChoicesSent();
    field->SetText("   ");
    ok();
    mDriver.RunFor(1);
    EXPECT_EQ(ChoicesSent(), before) << "a blank answer is no answer";

    field->SetText("CAT");
    // Confirmed twice in a row; the second call must not send the answer again.
    ok();
    ok();
    mDriver.WaitUntil([] { return Scene_Story::mStoryInfo->StoryXmlName.ends_with("_1_3"); },
                      "the wrong way");
    EXPECT_EQ(ChoicesSent(), before + 1);
}

TEST_F(ChoiceLines, ADecisivePanelThatCannotShowTheRowGivesTheStoryBack) {
    mDriver.AllowError("has no layout for 4 answers");
    const auto panel = Scene_Story::mSceneStory->NewEvent(Kind::DecisiveChoicePanel,
                                                          Scene_Story::mSceneStory->mLinePanel);
    auto row = Row("A013");
    row->Int_1 = 2;
    row->String_3 = "A[/]B[/]C[/]D";
    row->String_4 = std::string(kToScriptTwo) + "[/]" + kToScriptTwo + "[/]" + kToScriptTwo +
                    "[/]" + kToScriptTwo;
    // With no layout for four answers there is nothing to click. The panel must therefore leave
    // auto play allowed and the touch panel on, or the story could not go on.
    Start(panel, row);
    EXPECT_FALSE(panel->mNotUseAutoPlay);
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());

    row->String_3 = "A[/]B";
    // The same panel is started again without an end call, so the failed start must not keep it
    // from showing a row it has a layout for.
    Start(panel, row);
    EXPECT_TRUE(panel->mNotUseAutoPlay);
    // Without Inactive::Include hidden buttons are left out, so a count of two shows that the
    // other layouts are off.
    const auto buttons = panel->GetComponentsInChildren<Choice>();
    ASSERT_EQ(buttons.size(), 2U) << "only the layout for two answers shows";
    buttons[1]->OnClick();
    buttons[0]->OnClick();
    mDriver.WaitUntil([] { return Scene_Story::mStoryInfo->StoryXmlName.ends_with("_1_2"); },
                      "the answer");
    const auto animator = panel->GetComponentInChildren<Animator>();
    panel->EndEvent(Row("A001"));
    // The index counts from 1: buttons[1] gives 2, and the later click on buttons[0] would have
    // given 1.
    EXPECT_EQ(animator->GetInteger("selectedIndex"), 2)
        << "the answer sent, not the tap made while it was on its way";
    Settle(panel);
    EXPECT_TRUE(Buttons(panel).empty()) << "the panel is made anew for each row";
}

TEST_F(ChoiceLines, APictureShownAloneStaysUpForTheQuestionAboutIt) {
    const auto line = Command(Kind::BigImageChoiceLine);
    auto shown = Row("A011");
    shown->String_5 = "item_compass";
    Start(line, shown);
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn()) << "a picture alone is tapped past";

    auto asked = Row("A006");
    asked->String_5 = "item_compass";
    asked->String_3 = "Keep it[/]Let it go";
    asked->String_4 = std::string(kToScriptTwo) + "[/]" + kToScriptTwo;
    // The next row asks about the same picture, so ending this one must leave it up. The opening
    // animation of the circle would show that it had been taken down and brought in again.
    line->EndEvent(asked);
    Settle(line);
    const auto circle = line->GetComponent<Animation>();
    line->StartEvent(asked);
    // Long enough for a start animation to have begun, and short enough to look before the row
    // settles.
    mDriver.RunFor(0.1f);
    EXPECT_FALSE(circle->IsPlaying("BigImageChoiceCircle_Start"));
    Settle(line);
    EXPECT_TRUE(Says("Keep it"));
    EXPECT_FALSE(classic::TouchPanel::Instance()->isOn());
}

TEST_F(ChoiceLines, ACostumeOnSaleIsWornByItsCharacterAndThePickIsLogged) {
    const auto line = Command(Kind::CostumeSaleLine);
    auto row = Row("A007");
    row->Int_1 = 1;
    row->String_3 = "Wear it[/]Not today";
    // The costume is named in the fifth part of the second cell, while the first cell has none.
    // The figure must find it by looking through the cells, not by taking the first.
    row->String_4 =
        "UlvoStoryScenario_1_2[,]-2[,]-2[,]-2[,]-2[,]-2[/]"
        "UlvoStoryScenario_1_2[,]-2[,]-2[,]-2[,]Dress_Harin_Festival[,]-2";
    const auto offers =
        (*Scene_Story::mStoryUIManager)->mBuff_Vip->GetComponent<engine::CanvasGroup>();
    Start(line, row);
    EXPECT_EQ(offers->Alpha(), 0) << "the story's own offers stand aside for the sale";
    const auto figure = line->GetComponentInChildren<classic::Character>();
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->GetCurrentPartInfo().find(",1,"), std::string::npos)
        << "the festival body, from the only cell with an item key";
    EXPECT_EQ(line->GetObject().Find("Answers")->GetTransform().AnchoredPosition(), Vec2(0, -500));

    Buttons(line).at(1)->OnClick();
    mDriver.WaitUntil([] { return Scene_Story::mStoryInfo->StoryXmlName.ends_with("_1_2"); },
                      "the answer");
    mDriver.RunFor(2);
    const auto log = FindComponent<classic::PopupBackLog>(Inactive::Include);
    // Counted right before the end call, so the one entry added must come from ending the row and
    // not from the click.
    const int logged = log->LogCount();
    line->EndEvent(Row("A001"));
    Settle(line);
    EXPECT_EQ(log->LogCount(), logged + 1) << "the pick is written to the back-log";
    // The sale hid the offers through their canvas group, so the end has to bring back both their
    // visibility and their response to taps.
    EXPECT_EQ(offers->Alpha(), 1);
    EXPECT_TRUE(offers->BlocksRaycasts());
}

TEST_F(ChoiceLines, MadeBurstsLinesAndPanelsDrawWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    // This changes the templates themselves, so it has to come before anything is made from them.
    // Graphics without a material and those with the default shader are given the stray one.
    for (const char* name : {"LeftLine", "NormalChoice_A", "ItemChoice_A", "PhoneCallLine",
                             "title1_decisivechoicepanel"}) {
        const auto original = Assets::FindTemplate(name);
        ASSERT_TRUE(original) << name;
        for (const auto& graphic : original->GetComponentsInChildren<Graphic>(Inactive::Include)) {
            const auto material = graphic->GetMaterial();
            if (!material || material->GetShader() == Shader::Default())
                graphic->SetMaterial(std::make_shared<Material>(stray));
        }
    }
    // Cloned straight from the template, where the other objects are made through commands, so
    // both ways of making one are covered.
    const Ref<Object> speaker =
        Assets::FindTemplate("LeftLine")->Clone(Scene_Story::mSceneStory->mLinePanel);
    const auto panel = Command(Kind::DecisiveChoicePanel);
    auto row = Row("A013");
    row->Int_1 = 2;
    row->String_3 = "A[/]B";
    row->String_4 = std::string(kToScriptTwo) + "[/]" + kToScriptTwo;
    Start(panel, row);
    const Ref<Object> made[] = {speaker, Command(Kind::ImageChoiceLine)->GetObject(),
                                Command(Kind::CharacterCustomizeLine)->GetObject(),
                                Command(Kind::PhoneCallLine)->GetObject(), panel->GetObject()};
    for (const Ref<Object>& root : made) {
        const auto graphics = root->GetComponentsInChildren<Graphic>(Inactive::Include);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(graphics.empty()) << root->Name();
        for (const auto& graphic : graphics) {
            const auto material = graphic->GetMaterial();
            EXPECT_TRUE(!material || material->GetShader() != stray) << graphic->GetObject().Path();
        }
    }
}

}  // namespace
}  // namespace quillmere::test
