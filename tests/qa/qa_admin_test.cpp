/*
 * Checks the developer panel over the lobby: its stored switches, its speed-up, and its commands
 * for moving through chapters. The fixture creates the panel from its asset and works it through
 * named child objects, while a scripted server answers the requests. The panel takes up stored
 * settings when it starts, so tests store preferences before Open, and destroy and reopen the
 * panel to play a restart. Commands finish later, so tests pump until the request or its effect
 * can be seen.
 */
#include <gtest/gtest.h>

#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/base/date_time.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "net/net_test.h"
#include "qa/qa_admin.h"
#include "records/events/mission_event.h"
#include "session/event_state.h"

namespace quillmere::qa {
namespace {

using namespace engine;
using core::Prefs;
using core::SecurityPlayerPrefs;

/// The panel of a developer run, over the lobby, signed in at chapter 2 of title 7.
class QaPanel : public test::ScriptedNetTest {
protected:
    void Open() {
        mPanel = Instantiate("qa/QaAdmin");
        Step(2);
    }
    // Reaches inactive objects too, which the tests need for the closed page.
    Ref<Object> Find(std::string_view name) const { return mPanel->FindDeep(name); }
    std::string TextOf(std::string_view name) const {
        return Find(name)->GetComponent<Text>()->GetText();
    }
    // The search for "Toggle" starts inside the named row, because the switches share that child
    // name.
    Ref<Toggle> SwitchOf(std::string_view name) const {
        return Find(name)->FindDeep("Toggle")->GetComponent<Toggle>();
    }
    /// Types a chapter and presses "Jump".
    void Jump(std::string_view chapter) {
        Find("ChapterField")->GetComponent<InputField>()->SetText(chapter);
        // Calls the handler itself, so the button's own state plays no part in whether the jump is
        // tried. JumpPressable has to check that separately.
        mPanel->GetComponent<QaAdmin>()->ChapterJump();
    }
    bool JumpPressable() const { return Find("btnJump")->GetComponent<Button>()->IsInteractable(); }
    // The key ends in the number of the signed-in title, 7.
    static std::string SavedPosition() { return Prefs::GetString("current_story_info_7"); }
    /// Puts an empty scene of that name on top of the stack, with the loading screen that a
    /// title's reload goes through.
    void EnterScene(const std::string& name) {
        Instantiate("base/Delivery");
        Instantiate("popups/SharedPopups");
        AddAsset("scenes/" + name + ".xml", "<Object><BCScene/></Object>");
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Scenes().Action(core::BCSceneManager::ACTION_PUSH, name));
        Step();
        // The scene change takes several frames, and the name is compared only when it is over.
        ASSERT_TRUE(RunUntil([] { return !Scenes().IsChanging(); }));
        ASSERT_EQ(Scenes().GetSceneName(), name);
    }

    Ref<Object> mPanel;
};

TEST_F(QaPanel, WithNoStoredSwitchesItShowsBothLabelsAndTheConsoleAtNormalSpeed) {
    // Set before the panel opens, since the label is checked right after the start.
    Set("service.global", "http://127.0.0.1:9/game");
    Open();
    EXPECT_TRUE(Find("ConnectInfo")->IsActive());
    EXPECT_TRUE(Find("LineInfo")->IsActive());
    EXPECT_EQ(TextOf("ConnectInfo"), "LIVE_SERVER_GLOBAL") << "never the address";
    EXPECT_EQ(Find("QaButton")->GetComponent<Image>()->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(Find("Console")->IsActiveSelf());
    EXPECT_EQ(GetTime().scale, 1);
    EXPECT_FALSE(Find("Page")->IsActiveSelf());
}

TEST_F(QaPanel, ASwitchTurnedOffStaysOffAfterARestartAndTouchesNoOther) {
    Open();
    SwitchOf("SwitchLineInfo")->SetIsOn(false);
    EXPECT_FALSE(Find("LineInfo")->IsActive());
    EXPECT_TRUE(Find("ConnectInfo")->IsActive());

    // Only the stored preferences live on past this point. The step lets the old panel go before
    // the new one is made, so what the new one shows comes from storage.
    mPanel->Destroy();
    Step();
    Open();
    EXPECT_FALSE(SwitchOf("SwitchLineInfo")->IsOn());
    EXPECT_FALSE(Find("LineInfo")->IsActive());
    EXPECT_TRUE(SwitchOf("SwitchConnectInfo")->IsOn());
    EXPECT_TRUE(Find("ConnectInfo")->IsActive());
}

TEST_F(QaPanel, TheQaButtonTurnedOffIsInvisibleButStillOpensThePage) {
    Open();
    SwitchOf("SwitchQaBtn")->SetIsOn(false);
    const Ref<Object> button = Find("QaButton");
    // The image is made fully transparent instead of the object being switched off, because an
    // inactive button could no longer be pressed.
    EXPECT_EQ(button->GetComponent<Image>()->GetColor(), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(button->FindDeep("Label")->IsActive()) << "its name would still show";
    button->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_TRUE(Find("Page")->IsActiveSelf());
}

TEST_F(QaPanel, ASceneChangeEndsTheSpeedUpUntilThePanelStartsAgain) {
    // The speed-up is stored in SecurityPlayerPrefs, not in Prefs, and must be there before the
    // panel starts.
    SecurityPlayerPrefs::SetBool("QA_TimeScale", true);
    Open();
    EXPECT_EQ(GetTime().scale, 16);
    EnterScene("Scene_Test");
    EXPECT_EQ(GetTime().scale, 1);
    EXPECT_TRUE(SwitchOf("SwitchTimeScale")->IsOn()) << "the stored switch stays on";

    mPanel->Destroy();
    Step();
    Open();
    EXPECT_EQ(GetTime().scale, 16);
}

TEST_F(QaPanel, OnlyAWholeChapterAboveNothingIsSent) {
    Open();
    // None of these is a whole number above zero. The text stays in the field, whereas a jump that
    // succeeds empties it, and the button stays pressable because no request has begun.
    for (const char* typed : {"", "0", "-3", "two"}) {
        Jump(typed);
        EXPECT_EQ(Find("ChapterField")->GetComponent<InputField>()->GetText(), typed);
        EXPECT_TRUE(JumpPressable()) << typed;
    }
    // Gives a request sent by mistake the time to show up before the check that nothing was sent.
    PumpFor(0.5f);
    EXPECT_EQ(Keys("usergame/timemachine"), "nothing sent");
}

TEST_F(QaPanel, AJumpForgetsTheClassicPlaceAndAFailedOneWaitsForThePageToBeReset) {
    EnterScene("Scene_Story");
    Open();
    Prefs::SetString("current_story_info_7", "Story_7_2_3|14");
    Find("Page")->SetActive(true);

    // Scripts a refusal for the first jump; the later call for the same path replaces it with a
    // success.
    mServer.Answer("usergame/timemachine", "{}", 702);
    Jump("5");
    EXPECT_FALSE(JumpPressable()) << "while the request is under way";
    ASSERT_TRUE(Pump([&] { return !mServer.Sent("usergame/timemachine").empty(); }));
    // The request has only been sent at this point, so time must pass for the refusal to arrive.
    // Without it, the checks below would still see the state of a jump under way.
    PumpFor(1);
    EXPECT_FALSE(JumpPressable()) << "a refused jump leaves the button off";
    EXPECT_EQ(SavedPosition(), "Story_7_2_3|14") << "a refused jump changes nothing";
    EXPECT_TRUE(Find("Page")->IsActiveSelf());
    mPanel->GetComponent<QaAdmin>()->ResetSettingPage();
    EXPECT_TRUE(JumpPressable()) << "until the page is reset";

    mServer.Answer("usergame/timemachine", "{}");
    Jump("5");
    // The closing page is the sign of success. The saved place, the field and the button are read
    // only after it.
    ASSERT_TRUE(Pump([&] { return !Find("Page")->IsActiveSelf(); }));
    EXPECT_TRUE(JumpPressable());
    EXPECT_EQ(SavedPosition(), "");
    EXPECT_EQ(Find("ChapterField")->GetComponent<InputField>()->GetText(), "");
}

TEST_F(QaPanel, EndingTheChapterKeepsTheClassicPlace) {
    EnterScene("Scene_Story");
    Open();
    // The same saved place as in the jump test, with the opposite outcome: ending a chapter must
    // not erase it.
    Prefs::SetString("current_story_info_7", "Story_7_2_3|14");
    Find("Page")->SetActive(true);
    mServer.Answer("usergame/chapter_end", "{}");
    mPanel->GetComponent<QaAdmin>()->ChapterEnd();
    ASSERT_TRUE(Pump([&] { return !Find("Page")->IsActiveSelf(); }));
    EXPECT_NE(Keys("usergame/chapter_end"), "nothing sent");
    EXPECT_EQ(SavedPosition(), "Story_7_2_3|14");
}

TEST_F(QaPanel, EachMissionTypeGetsOneRowHoweverOftenThePageIsReset) {
    // Fixes the clock inside the missions' dates, which run from 2000 to 2100, so that they count
    // as running.
    SetUtc(DateTime::FromUnixSeconds(1'800'000'000));
    auto& events = Store().Events();
    const auto group = std::make_shared<records::MissionEventManagement>();
    // The missions below refer to this active group by the number 4.
    group->missionGroupId = 4;
    group->active = 1;
    events.missionEventManagementData = {group};
    // Type 2 comes twice on purpose: four missions have to give three rows.
    for (const int questType : {1, 2, 2, 9}) {
        const auto mission = std::make_shared<records::MissionEventData>();
        mission->mission_group_id = 4;
        mission->quest_type = questType;
        mission->start_date = "2000-01-01 00:00:00";
        mission->end_date = "2100-01-01 00:00:00";
        events.missionEventData.push_back(mission);
    }
    Open();
    const auto admin = mPanel->GetComponent<QaAdmin>();
    // Two resets in a row would show up as repeated rows if a reset added to the list without
    // regard to what is there.
    admin->ResetSettingPage();
    admin->ResetSettingPage();
    Step();
    std::vector<std::string> rows;
    // The page has not been opened, so its rows are inactive and a search without Include could
    // miss them.
    for (const auto& row :
         Find("Missions")->GetComponentsInChildren<QaMissionRow>(Inactive::Include)) {
        rows.push_back(row->GetObject().FindDeep("Name")->GetComponent<Text>()->GetText());
    }
    // Type 9 has no name of its own and is shown by its number.
    EXPECT_EQ(rows, (std::vector<std::string>{"무료 충전소", "광고 보기", "QuestType : 9"}));
}

}  // namespace
}  // namespace quillmere::qa
