// The phone call, played on its own.
#include <gmock/gmock.h>

#include <set>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "standin/server/local_server.h"
#include "story/action/flow/node_controller.h"
#include "story/action/phone/phone_call_screen.h"
#include "tests/support/screens/action_stage_test.h"

namespace quillmere::action {
namespace {

class PhoneCallTest : public test::ActionStageTest {
protected:
    static Phone_CallScreen& Call() { return *Admin().GetAction<Phone_CallScreen>("MA_13"); }
    // Reads the sprite from the image itself, so the tests see what is drawn and not what the
    // state says.
    static std::shared_ptr<engine::Sprite> FacePicture() {
        return Call()
            .GetObject()
            .Find("Safe/Face/Disc/Picture")
            ->GetComponent<engine::Image>()
            ->GetSprite();
    }
    static engine::Button& ButtonNamed(const std::string& name) {
        return *engine::FindObject(name)->GetComponent<engine::Button>();
    }
};

TEST_F(PhoneCallTest, DiallingOutTakesItsCyclesWithTheButtonsOffAndGoesOnByItself) {
    // Cleared first, so that finding it true afterwards shows that the dialling line set it.
    Admin().mMoveNext = false;
    // Play returns the seconds the line took, which is how the test knows that the dialling cycles
    // were not cut short.
    const float seconds = Play("MA_13", {{"SA_30", "factor_cael_portrait"}});
    EXPECT_GE(seconds, 4.2f);
    EXPECT_TRUE(Admin().mMoveNext);
    EXPECT_FALSE(ButtonNamed("btnAnswer").Interactable() ||
                 ButtonNamed("btnDecline").Interactable());
    EXPECT_EQ(Call().State(), Phone_CallScreen::CallScreenState::Calling);
}

TEST_F(PhoneCallTest, ARingWithoutARefusalOffersOnlyTheAnswer) {
    // SA_31 holds the answer's node, the refusal's node and the caller's picture. With the second
    // field empty, the decline button stays in sight but cannot be pressed.
    Play("MA_13", {{"SA_31", "somewhere[,][,]factor_cael_portrait"}});
    EXPECT_TRUE(ButtonNamed("btnAnswer").Interactable());
    EXPECT_TRUE(Shown("btnDecline"));
    EXPECT_FALSE(ButtonNamed("btnDecline").Interactable());
    Play("MA_13", {{"SA_31", "yes[,]no[,]"}});
    EXPECT_TRUE(ButtonNamed("btnDecline").Interactable());
}

TEST_F(PhoneCallTest, AnAnsweredCallPlaysItsNodeWithoutAWordToTheServer) {
    const int asked = mDriver.Server().RequestCount("usergame/choice");
    Play("MA_13", {{"SA_31", "UlvoStoryScenario_1_2[,]UlvoStoryScenario_1_3[,]"}});
    mDriver.Tap({"btnAnswer"});
    mDriver.WaitUntil([] { return State().Node() == "UlvoStoryScenario_1_2"; },
                      "the answer's node");
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/choice"), asked);
}

TEST_F(PhoneCallTest, ARingingCallIsAnsweredWhileItRingsInAndOnlyOnce) {
    // The JSON goes into a single-quoted XML attribute, which works because JSON puts its strings
    // in double quotes.
    const std::string ring = engine::DumpJson(engine::Json::array(
        {{{"type", "SA_31"},
          {"param", "UlvoStoryScenario_1_2[,]UlvoStoryScenario_1_3[,]factor_cael_portrait"}}}));
    ASSERT_TRUE(Node_Controller::Instance().LoadScript(
        "Ringing", engine::Format("<R><Script mainAction='MA_13' param='{0}'/></R>", ring)));
    // Run as a script and not through Play, because the presses must come while the line is still
    // playing.
    Admin().ClickRunScript();
    mDriver.WaitUntil([] { return Call().State() == Phone_CallScreen::CallScreenState::Calling; },
                      "the ring-in");
    ASSERT_TRUE(Admin().IsPlaying()) << "the phone is still ringing in";
    EXPECT_FALSE(Shown("TapArea")) << "only the buttons move the story on";

    // Three presses with no frame between them. The first loads the answer's node; the others must
    // find the call already taken, or the decline would load UlvoStoryScenario_1_3 over it.
    ButtonNamed("btnAnswer").Press();
    ButtonNamed("btnAnswer").Press();
    ButtonNamed("btnDecline").Press();
    EXPECT_EQ(State().Node(), "UlvoStoryScenario_1_2");
    // Its first line, a word of another action, ends the call.
    mDriver.WaitUntil(
        [] {
            return !Admin().IsPlaying() &&
                   Call().State() == Phone_CallScreen::CallScreenState::None;
        },
        "the answer's first line");
    EXPECT_EQ(State().Node(), "UlvoStoryScenario_1_2") << "a second press loaded nothing over it";
    // The ring-in was cut off by the answer, and its remaining steps must not switch the buttons
    // on again.
    EXPECT_FALSE(ButtonNamed("btnAnswer").Interactable() ||
                 ButtonNamed("btnDecline").Interactable())
        << "the end of the ring-in does not offer the call again";
    EXPECT_EQ(State().CurrentIdx, 0);
}

TEST_F(PhoneCallTest, ACharacterWithoutAPhonePictureShowsTheDefaultOne) {
    Call().SetFaceImg(102);
    const auto face = FacePicture();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Name(), "c0_phone_call");
}

TEST_F(PhoneCallTest, TheTalkKeepsItsTimerAndTheScreenComesBackWithItsPicture) {
    // The last field of SA_32 picks the speech box, 0 here and 1 in the next line, which is why
    // both texts can be on screen together.
    Play("MA_13", {{"SA_32", "Hello?[,]102[,][,]factor_cael_portrait[,]0"}, {"SA_29", "1"}});
    EXPECT_EQ(Call().State(), Phone_CallScreen::CallScreenState::Talking);
    EXPECT_TRUE(test::Says("Cael") && test::Says("Hello?"));
    Play("MA_13", {{"SA_32", "It’s me.[,]1[,]Me[,]factor_cael_portrait[,]1"}});
    EXPECT_TRUE(test::Says("It’s me.") && test::Says("Hello?")) << "the other box only shrinks";
    // Two seconds are enough for the timer to leave 00:00, which shows that the second line of
    // talk did not stop it.
    mDriver.RunFor(2);
    EXPECT_FALSE(test::Says("00:00"));

    End("MA_13");
    // Ending resets the timer but leaves ProfileInfo in the state. The empty line below has no
    // picture of its own and gets the caller's from there, without a call going on.
    EXPECT_EQ(engine::FindObject("Timer")->GetComponent<engine::Text>()->GetText(), "00:00");
    EXPECT_EQ(State().ProfileInfo, "factor_cael_portrait");
    Play("MA_13", {});
    EXPECT_EQ(Call().State(), Phone_CallScreen::CallScreenState::None);
    EXPECT_TRUE(Shown("Phone_CallScreen//Picture"));
}

TEST_F(PhoneCallTest, ACallDialledSoonAfterAnAnsweredOneSaysOnlyThatItIsDialling) {
    Play("MA_13", {{"SA_31", "yes[,][,]factor_cael_portrait"}});
    Play("MA_13", {{"SA_32", "Quick.[,]102[,][,]factor_cael_portrait[,]0"}});
    End("MA_13");

    const engine::Text& status =
        *Call().GetObject().Find("Safe/Ringing/Status")->GetComponent<engine::Text>();
    // Started as a task so that the status can be read after every frame. A leftover of the
    // earlier call might show for a moment only, and a look at the end would not catch it.
    const engine::TaskHandle dialling =
        Admin().StartTask(Call().StartAction(Line("MA_13", {{"SA_30", "factor_cael_portrait"}})));
    std::set<std::string> said;
    // Stops when the dialling ends or when the patience runs out; the check after the loop tells
    // the two apart.
    for (float seconds = 0; dialling && seconds < drive::Driver::kPatience;
         seconds += drive::Driver::kFrame) {
        mDriver.Step();
        said.insert(status.GetText());
    }
    EXPECT_FALSE(dialling);
    for (const std::string& text : said) EXPECT_TRUE(text.starts_with("Outgoing Call")) << text;
}

TEST_F(PhoneCallTest, TheScreenComesBackWithTheCallerOfTheLastTalkThatASkipPassed) {
    Play("MA_13", {{"SA_32", "Hello?[,]102[,][,]factor_cael_portrait[,]0"}});
    End("MA_13");
    // A skipped line is not played, but it must still record its caller. The second picture
    // differs from the first, so the test can tell which of the two was kept.
    Admin().IsSkiping = true;
    Call().SkipStartAction(
        Line("MA_13", {{"SA_32", "Late.[,]102[,][,]factor_nerve_portrait[,]0"}}));
    Admin().IsSkiping = false;
    EXPECT_EQ(State().ProfileInfo, "factor_nerve_portrait");

    // The line has words but no caller, so the face can come only from the recorded ProfileInfo.
    Play("MA_13", {{"SA_8", "She listens.[,]0[,]0"}});
    const auto face = FacePicture();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Name(), "factor_nerve_portrait");
}

}  // namespace
}  // namespace quillmere::action
