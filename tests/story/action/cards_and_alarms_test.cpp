// The episode card, the lock screen's message and the naming of a character, played on their own.
#include <gmock/gmock.h>

#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/text/input_field.h"
#include "session/delivery/asset_manager.h"
#include "standin/server/local_server.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/cover/cover_episode.h"
#include "story/action/game_admin.h"
#include "story/action/naming/user_info_name.h"
#include "story/action/phone/alarm_actions.h"
#include "tests/support/screens/action_stage_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

// Begin hands back the task while the action is still running, where Play runs a line through. It
// suits the lines below that wait for the player's answer; a test then either stops the handle or
// waits until it turns false.
class CardsAndAlarmsTest : public test::ActionStageTest {
protected:
    engine::TaskHandle Begin(const std::string& key, const SubActions& subActions) {
        return Admin().StartTask(Admin().GetAction(key)->StartAction(Line(key, subActions)));
    }
};

TEST_F(CardsAndAlarmsTest, ALaterCardKeepsItsObjectAndTakesItsOwnColours) {
    // The fields are title, subtitle, title colour and subtitle colour. Two colours joined by a
    // percent sign make a gradient, as in FBF6EE%F2C14E, while a single one tints the text evenly.
    Play("MA_8", {{"SA_17", "Handle With Care[,]Episode 1[,]FBF6EE%F2C14E[,]F2C14E"}});
    const auto cover = engine::FindComponent<Cover_EpisodeObj>();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->mTitleText->GetText(), "Handle With Care");
    EXPECT_TRUE(cover->mTitleText->UseGradation());
    // The colour after the percent sign is found at index 2 of the gradient.
    EXPECT_EQ(cover->mTitleText->GradationColors()[2], core::UGUIUtil::HexToColor("F2C14E"));
    EXPECT_FALSE(cover->mSubTitleText->UseGradation());
    // The alpha is set to 1 before comparing, because the fade may not have finished and only the
    // hue matters here.
    EXPECT_EQ(cover->mSubTitleText->GetColor().WithAlpha(1), core::UGUIUtil::HexToColor("F2C14E"))
        << "the clip fades it in";

    End("MA_8");
    Play("MA_8", {{"SA_17", "Return to Sender[,]Episode 2[,]1B1830[,]FBF6EE%F0628C"}});
    // One component in the scene means the second card reused the first one's object, so the old
    // pointer is read on below. The colours have changed roles, the title now plain and the
    // subtitle a gradient, so a gradient left over from the first card would show.
    EXPECT_EQ(engine::FindComponents<Cover_EpisodeObj>().size(), 1u);
    EXPECT_FALSE(cover->mTitleText->UseGradation());
    EXPECT_EQ(cover->mTitleText->GetColor().WithAlpha(1), core::UGUIUtil::HexToColor("1B1830"));
    EXPECT_TRUE(cover->mSubTitleText->UseGradation());
}

TEST_F(CardsAndAlarmsTest, ACardWithoutItsClipsIsNotLeftStandingAndTheLinesGoOn) {
    const std::string name = engine::Format("title{0}_logo_obj", GameAdmin::TitleSeq());
    // Later cards are made from this template, so taking the Animation off it leaves each of them
    // without clips.
    const auto original = session::AssetManager::Instance().getTemplate(name);
    ASSERT_TRUE(original);
    original->GetComponent<engine::Animation>()->DestroyComponent();
    // A frame passes before the check, so that the removal has gone through.
    mDriver.Step();
    ASSERT_FALSE(original->GetComponent<engine::Animation>());
    const engine::Object& action = Admin().GetAction("MA_8")->GetObject();
    // Inactive cards are counted too, since a card that was merely hidden would still have been
    // left behind.
    const auto cards = [&] {
        return action.GetComponentsInChildren<Cover_EpisodeObj>(engine::Inactive::Include);
    };
    // The chapter's opening card was made from the whole template.
    for (const auto& card : cards()) card->GetObject().DestroyImmediate();

    mDriver.AllowError("could not be shown");
    // Two cards are tried in a row, so the second also shows that the first failure did not stop
    // the lines after it.
    for (const char* title : {"Handle With Care", "Return to Sender"}) {
        Play("MA_8", {{"SA_17", std::string(title) + "[,]Episode[,]FBF6EE[,]F2C14E"}});
        End("MA_8");
        EXPECT_TRUE(cards().empty()) << title;
    }
}

TEST_F(CardsAndAlarmsTest, TheAlarmIconRingsOverABlurUntilItsActionEnds) {
    const auto& icon = *Admin().GetAction<Alarm_Icon>("MA_15");
    // Looks the object up and reads the material on each call, so the value during the ringing can
    // be compared with the one after the end.
    const auto blur = [] {
        return engine::FindObject("Alarm_Icon")
            ->FindDeep("Blur")
            ->GetComponent<engine::Image>()
            ->GetMaterial()
            ->GetFloat("_BlurScale");
    };
    // Play returns after about 0.7 seconds with the icon still up; only EndAction below takes it
    // down and brings the blur from 2 back to 0.
    EXPECT_NEAR(Play("MA_15", {}), 0.7f, 0.1f) << "until it rings";
    EXPECT_EQ(icon.AnimType(), "B") << "the letter of alarm_ring_B";
    EXPECT_TRUE(Shown("Alarm_Icon/AlarmIcon"));
    EXPECT_FLOAT_EQ(blur(), 2);

    EXPECT_NEAR(Run(Admin().GetAction("MA_15")->EndAction(Line("MA_7", {}))), 0.35f, 0.1f);
    EXPECT_FALSE(Shown("Alarm_Icon/AlarmIcon"));
    EXPECT_FLOAT_EQ(blur(), 0);
}

TEST_F(CardsAndAlarmsTest, AMessageNamesItsSenderAndItsAnswersLeadToTheirNodes) {
    // The fields used are the sender 102, whose name appears as Cael, the message, a portrait and
    // the two nodes the answers lead to, up and away.
    auto alarm =
        Begin("MA_16", {{"SA_50", "102[,][,]Roof. Now.[,]factor_cael_portrait[,]up[,]away"}});
    mDriver.RunFor(1);
    EXPECT_TRUE(test::Says("Cael") && test::Says("Roof. Now."));
    EXPECT_FALSE(Shown("Alarm_Messenger//Tip"));
    const auto buttons = engine::FindObject("Alarm_Messenger")
                             ->GetComponentsInChildren<Choice_Alarm>(engine::Inactive::Include);
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons stand in the reverse order of the nodes in the script: the last field, away,
    // belongs to button 0, which has the index close, and up belongs to button 1.
    EXPECT_EQ(buttons[0]->mCurrentChoiceInfo.NodeIdx, "close");
    EXPECT_EQ(buttons[0]->mCurrentChoiceInfo.NodeName, "away");
    EXPECT_EQ(buttons[1]->mCurrentChoiceInfo.NodeName, "up");
    // No answer is tapped, so the task is stopped by hand.
    alarm.Stop();
}

TEST_F(CardsAndAlarmsTest, AFieldKeepsNoBlankNorPictographAndStopsAtItsLimit) {
    // Each case holds the typed text, the limit and what is kept. The limit counts characters and
    // not bytes: six Korean syllables with a limit of 5 keep five, though these take 15 bytes in
    // UTF-8.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"Mi ra", 10, "Mira"},
        {"Mira\U0001F600", 10, "Mira"},
        {"Abcdefghijkl", 10, "Abcdefghij"},
        {"가나다라마바", 5, "가나다라마"},
    };
    for (const auto& [typed, limit, kept] : cases) {
        EXPECT_EQ(UserInfo_Name::Filtered(typed, limit), kept) << typed;
    }
}

TEST_F(CardsAndAlarmsTest, TheKoreanServiceTakesOnlyLettersAndWholeSyllables) {
    // An empty optional means the name is accepted. A lone consonant and a digit are refused with
    // the same message key, but the digit passes when the Korean rule is off.
    const std::vector<std::tuple<std::string, bool, std::optional<std::string>>> cases{
        {"렌", true, std::nullopt},
        {"Mira", true, std::nullopt},
        {"ㄹ", true, "{not_use_incompletion}"},
        {"Mira2", true, "{not_use_incompletion}"},
        {"Mira2", false, std::nullopt},
    };
    for (const auto& [names, korean, refusal] : cases) {
        EXPECT_EQ(UserInfo_Name::Refusal(names, korean), refusal) << names;
    }
}

TEST_F(CardsAndAlarmsTest, TheNamingCardIsDrawnByTheStageCameraAmongTheStory) {
    const auto canvas =
        engine::FindObject("UserInfo_Name")->Find("Input")->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    // The three checks belong together: the canvas must be in camera mode, use the stage's own
    // camera and lie in the story's sorting layer to be ordered among what that camera draws.
    EXPECT_EQ(canvas->Mode(), engine::RenderMode::Camera);
    EXPECT_EQ(canvas->WorldCamera(), Stage().mCamera);
    EXPECT_EQ(canvas->SortingLayer(), "MainAction");
}

TEST_F(CardsAndAlarmsTest, AnUnknownInputTypeAsksForTheFirstNameAndStillSendsIt) {
    // The second field is the input type. The value 2 is not a known one, and the card then shows
    // the given name alone.
    auto naming = Begin("MA_12", {{"SA_36", "1[,]2[,][,]Wren[,]Your name?[,]Sign"}});
    mDriver.RunFor(4);
    EXPECT_TRUE(Shown("UserInfo_Name//GivenName"));
    EXPECT_FALSE(Shown("UserInfo_Name//Surname"));
    // Nothing has been typed, yet confirming must finish the task and send exactly one request.
    mDriver.Tap({"UserInfo_Name//Confirm"});
    mDriver.WaitUntil([&] { return !naming; }, "the name to be taken");
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/change_character_name"), 1);
    End("MA_12");
    EXPECT_FALSE(Shown("UserInfo_Name//GivenName"));
}

TEST_F(CardsAndAlarmsTest, ALaterNameAsksAfreshAndOffersItsOwnDefault) {
    const auto& naming = *Admin().GetAction<UserInfo_Name>("MA_12");
    auto asking = Begin("MA_12", {{"SA_36", "1[,]0[,][,]Wren[,]Your name?[,]Sign"}});
    mDriver.RunFor(4);
    // The field is looked up once and read again during the second line, so the test relies on the
    // card keeping the same field.
    auto& field = *engine::FindObject("UserInfo_Name")
                       ->FindDeep("GivenName")
                       ->GetComponent<engine::InputField>();
    // Typed text wins over the default: GetName gives Mira here although the line offers Wren.
    // With the field empty, as in the second line, it gives the default, Juno.
    field.SetText("Mira");
    EXPECT_EQ(naming.GetName(), "Mira");
    mDriver.Tap({"UserInfo_Name//Confirm"});
    mDriver.WaitUntil([&] { return !asking; }, "the first name to be taken");
    End("MA_12");

    // Left as typed, the first answer would be sent again for this one.
    asking = Begin("MA_12", {{"SA_36", "1[,]0[,][,]Juno[,]And now?[,]Sign"}});
    mDriver.RunFor(4);
    EXPECT_EQ(field.GetText(), "");
    EXPECT_EQ(naming.GetName(), "Juno");
    asking.Stop();
}

}  // namespace
}  // namespace quillmere::action
