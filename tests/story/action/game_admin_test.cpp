// The real scene of the sample title, with lines of the test's own played in it.
#include "story/action/game_admin.h"

#include <gmock/gmock.h>

#include "core/prefs/security_player_prefs.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/gfx/camera.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "standin/server/local_server.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/data_game_storage.h"
#include "story/action/flow/node_controller.h"
#include "story/action/stage/background_controller.h"
#include "tests/support/screens/action_chapter.h"
#include "tests/support/screens/damage.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using test::Shows;

// Tests read and overwrite this key directly to stand for what the device remembers. Its value is
// the JSON that Data_Game::FromJson reads back.
constexpr char kSaveKey[] = "SAVE_FILE_5";
// The true flag goes with targets given by the text on screen, as in AwaitMessage. Targets such as
// {"Choice1"} leave it out.
const drive::Target kOk{"{ok}", true};

// Builds one script element, its sub actions written as a JSON array inside a single-quoted
// attribute. Nothing here escapes for XML, so keep apostrophes, ampersands and angle brackets out
// of the params.
std::string Line(std::string_view key, std::vector<tables::Param> subActions = {}) {
    engine::Json list = engine::Json::array();
    for (const auto& [type, param] : subActions) list.push_back({{"type", type}, {"param", param}});
    return engine::Format("<Script mainAction='{0}' param='{1}'/>", key, engine::DumpJson(list));
}

// The text is the first of the fields split by [,]. An empty text makes a line that does not wait
// for a tap, which the first test uses three hundred times.
std::string Says(const std::string& text) {
    return Line("MA_1", {{"SA_0", text + "[,]0[,]1[,][,]false"}});
}

// The node to go to is the first field of SA_5 and the button's label the seventh, so tests can
// wait for the text "Go" or tap Choice1.
std::string ChoiceTo(const std::string& node) {
    return Line("MA_1",
                {{"SA_0", "Well?[,]0[,]1[,][,]false"}, {"SA_5", node + "[,][,][,][,][,][,]Go"}});
}

class GameAdminTest : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so every test here begins in the lobby and
    // has to open the chapter itself.
    GameAdminTest() { test::AgreeUntilLobby(mDriver); }

    static GameAdmin& Admin() { return GameAdmin::Instance(); }
    // This is the live state, not a copy. A test that compares before and after has to copy it
    // first, as the quitting test does.
    static Data_Game& State() { return Admin().mGameData; }
    /// A side story jumps without the server, which knows only the real nodes.
    static void BecomeSideStory() {
        session::CacheDataManager::Instance().storyType = static_cast<int>(Enums::StoryType::SIDE);
    }

    // Replaces the script under the current node's name, so State().Node() stays the real one
    // while the lines are the test's. A failed assertion here returns from Load only, and the
    // calling test goes on.
    void Load(const std::string& lines) {
        ASSERT_TRUE(Node_Controller::Instance().LoadScript(State().Node(), "<R>" + lines + "</R>"));
    }
    // One tap, then a wait until the line is over. Lines that end in a jump, a choice or a server
    // question need a bare ClickRunScript and a wait of their own.
    void Continue() {
        Admin().ClickRunScript();
        test::AwaitLineEnd(mDriver);
    }
    void AwaitMessage(std::string_view key) {
        const drive::Target message{ui::TextTranslator::Translate(key), true};
        mDriver.WaitUntil([&] { return Shows(message); }, key);
    }
    // Whatever the visit did to the time scale, by a skip for instance, it has to be 1 again once
    // the dressing room is reached.
    void LeaveBy(const drive::Target& button) {
        mDriver.Tap(button);
        test::AwaitScene(mDriver, "Scene_DressRoom");
        EXPECT_EQ(engine::GetTime().scale, 1);
    }
    void Leave() {
        mDriver.Back();
        LeaveBy(test::kQuestionYes);
    }

    drive::Driver mDriver;
};

TEST_F(GameAdminTest, ATapPlaysUpToTheNextLineThatWaits) {
    test::OpenActionChapter(mDriver);
    std::string silent;
    for (int line = 0; line < 300; ++line) silent += Says("");
    Load(Line("MA_7") + Line("MA_7") + silent + Says("One") + Says("Two") + Says("Three"));

    Admin().ClickRunScript();
    // A single frame lets the first tap take hold, so the tap inside the next Continue falls into
    // a running line. Were it counted, the index would be 303 already.
    mDriver.Step();
    Continue();
    EXPECT_EQ(State().CurrentIdx, 302) << "a tap during a line is ignored";
    Continue();
    EXPECT_EQ(State().CurrentIdx, 303);
}

TEST_F(GameAdminTest, AWishToGoOnLeftFromAnEarlierLineIsNamedAndStillHeld) {
    test::OpenActionChapter(mDriver);
    Load(Says("One") + Says("Two") + Says("Three") + Says("Four"));
    Continue();
    // As an action would that asks once its line is over.
    Admin().mMoveNext = true;
    Continue();
    EXPECT_EQ(State().CurrentIdx, 2) << "the line after the wish went on by itself";
    EXPECT_THAT(mDriver.Log(),
                testing::Contains(engine::Format(
                    "GameAdmin.mMoveNext was set before line 1 of {0} started, so the story "
                    "will go on without a tap after it",
                    State().Node())));
}

TEST_F(GameAdminTest, OnlyAChangedBackgroundEndsTheDialogue) {
    test::OpenActionChapter(mDriver);
    // SA_4 is the same in each of the three background lines. Only the SA_35 effect differs, so a
    // new effect alone counts as a change.
    const auto background = [](const char* effect) {
        return Line("MA_0", {{"SA_4", "1[,]0"}, {"SA_35", effect}});
    };
    Load(background("") + Line("MA_1", {{"SA_1", "1[,][,]0"}}) + background("") +
         Says("Still here") + background("1") + Says("Gone"));
    // The second tap passes the repeated background and leaves character 1 in place. The third
    // passes the one with effect 1, which empties BoxInCharacter.
    Continue();
    Continue();
    EXPECT_TRUE(State().BoxInCharacter.contains(1));
    Continue();
    EXPECT_TRUE(State().BoxInCharacter.empty());
}

TEST_F(GameAdminTest, ASkipStopsAtTheChoiceWhateverAsksToContinue) {
    test::OpenActionChapter(mDriver);
    Load(Line("MA_0", {{"SA_4", "2[,]4"}}) + Says("One") + Line("MA_7") +
         Line("MA_0", {{"SA_21", "0[,]1[,]1"}}) + Line("MA_1", {{"SA_1", "102[,][,]1"}}) +
         ChoiceTo("next") + Says("Too far"));
    Admin().ClickRunScript();
    Admin().RunSkip();
    mDriver.WaitUntil(
        [] {
            // The condition itself taps each time it is checked, so requests to continue keep
            // arriving during the whole skip and right up to the moment the choice shows.
            Admin().ClickRunScript();
            return Shows({"Go", true});
        },
        "the choice");
    EXPECT_EQ(State().CurrentIdx, 5);
    EXPECT_EQ(State().SpacePosition, Position::Right);
    EXPECT_THAT(State().BoxInCharacter.Keys(), testing::Contains(102));
    EXPECT_EQ(engine::GetTime().scale, 1);
}

/// The source that plays a clip of that name, if one does.
engine::Ref<engine::AudioSource> Playing(std::string_view clip) {
    for (const auto& source : engine::FindComponents<engine::AudioSource>()) {
        // The clip is tested before its name is read, so a source without one is passed over.
        if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip) return source;
    }
    // An empty Ref counts as false, which lets the tests use the result directly in EXPECT_TRUE
    // and EXPECT_FALSE.
    return {};
}

// SA_12 carries three entries split by [/]: a wind effect, -1 as the stop, and a whale effect. The
// stop silences the entry before it and also keeps the one after it from sounding.
TEST_F(GameAdminTest, AnyLineSetsTheMusicOnlyWhenItsNameChangesAndAStopEndsItsEffects) {
    test::OpenActionChapter(mDriver);
    Load(Line("MA_7",
              {{"SA_11", "bgm_dawn[,]0"}, {"SA_12", "sfx_wind[,]0[/]-1[,]0[/]sfx_whale[,]0"}}) +
         Says("Dawn") + Line("MA_7", {{"SA_11", "bgm_dawn[,]0"}}) + Says("Still dawn") +
         Line("MA_7", {{"SA_11", "-1[,]0"}}) + Says("Quiet"));
    Continue();
    EXPECT_FALSE(Playing("sfx_wind")) << "the stop after it";
    EXPECT_FALSE(Playing("sfx_whale")) << "an effect after the stop";
    // Gives the music time to move away from position 0, where a clip started anew would begin.
    mDriver.RunFor(0.5f);
    EXPECT_EQ(State().Bgm, "bgm_dawn");
    const auto music = Playing("bgm_dawn");
    ASSERT_TRUE(music);
    const float into = music->Position();

    Continue();
    // Compares the sources themselves, so a second source playing the same clip would not pass for
    // the first.
    EXPECT_EQ(Playing("bgm_dawn"), music);
    EXPECT_GE(music->Position(), into) << "the same name does not start it again";

    Continue();
    // The state changes with the line, while the sound lags behind: the clip is still playing here
    // and has to be gone 1.5 seconds later.
    EXPECT_EQ(State().Bgm, Data_Game::kNoMusic);
    EXPECT_TRUE(Playing("bgm_dawn")) << "it fades out";
    mDriver.RunFor(1.5f);
    EXPECT_FALSE(Playing("bgm_dawn"));
}

// Plays the real script up to a line with a close camera, quits, and compares the restored state
// as JSON, so a field added to the save is covered without a change here.
TEST_F(GameAdminTest, QuittingRestoresTheLineAndTheStage) {
    test::OpenActionChapter(mDriver);
    const auto isZoomedOnSomeone = [] {
        return State().CameraType == CameraType::CharacterCut && !Admin().IsPlaying();
    };
    while (!isZoomedOnSomeone()) {
        Admin().ClickRunScript();
        // A line with a choice keeps playing until it is answered. Waiting for the end of the line
        // alone would never return there, so the button ends the wait too.
        mDriver.WaitUntil([] { return !Admin().IsPlaying() || Shows({"Choice1"}); }, "a line");
        if (Admin().IsPlaying()) {
            mDriver.Tap({"Choice1"});
            test::AwaitLineEnd(mDriver);
        }
    }
    // A copy is needed, since State() refers to the data that the restarted game fills again.
    Data_Game before = State();
    const engine::Vec2 camera = engine::Camera::Main()->GetTransform().WorldPosition();
    // Without music at this point the last check, which looks for a playing clip of that name,
    // would have nothing to find.
    ASSERT_NE(before.Bgm, Data_Game::kNoMusic);

    mDriver.Restart();
    test::AgreeUntilLobby(mDriver);
    test::OpenActionChapter(mDriver);
    // Taking the new value over leaves this field out of the comparison below.
    before.mRecentNode = State().mRecentNode;
    // The camera aims at a head, which sways.
    before.CharacterPosition = State().CharacterPosition;
    EXPECT_EQ(State().ToJson(), before.ToJson());
    EXPECT_LT(glm::distance(engine::Camera::Main()->GetTransform().WorldPosition(), camera), 0.05f);
    for (const auto& [index, entry] : before.BoxInCharacter) {
        EXPECT_TRUE(engine::FindObject(engine::Format("Character_Game_{0}", index)));
    }
    EXPECT_TRUE(std::ranges::any_of(
        engine::FindComponents<engine::AudioSource>(),
        [&](auto source) { return source->IsPlaying() && source->Clip()->Name() == before.Bgm; }));
}

TEST_F(GameAdminTest, ANodeResumedWithoutItsSaveShowsTheBackgroundItWasReachedOn) {
    test::OpenActionChapter(mDriver);
    const std::string first = State().Node();
    // Runs until the node has changed and its current line is over, taking the first choice
    // wherever one is shown.
    while (State().Node() == first || Admin().IsPlaying()) {
        Admin().ClickRunScript();
        mDriver.WaitUntil([] { return !Admin().IsPlaying() || Shows({"Choice1"}); }, "a line");
        if (Admin().IsPlaying()) mDriver.Tap({"Choice1"});
    }
    ASSERT_GE(State().BackgroundIdx, 0);
    // The same form as an SA_4 param, index and camera type split by [,], because that is what the
    // background controller compares.
    const std::string background =
        engine::Format("{0}[,]{1}", State().BackgroundIdx, State().BackgroundCameraType);
    const std::string node = State().Node();
    Leave();

    // As on a new device: the server knows the node, the device knows nothing of the stage.
    core::SecurityPlayerPrefs::SetString(kSaveKey, "");
    test::OpenActionChapter(mDriver);
    // With the save emptied, the node can only have come from the server. The checks below mean
    // something only if it is the same one.
    ASSERT_EQ(State().Node(), node);
    EXPECT_TRUE(Admin().GetAction<Background_Controller>("MA_0")->IsSameBackground(background));
    EXPECT_TRUE(
        Admin().GetAction<Background_Controller>("MA_0")->IsSameBackgroundForSkip(background));
}

TEST_F(GameAdminTest, ARefusedStartLeavesTheSaveAsItWas) {
    test::OpenActionChapter(mDriver);
    Continue();
    Leave();
    const std::string saved = core::SecurityPlayerPrefs::GetString(kSaveKey);
    // The save has to hold real progress. At index 0 a start that wrongly wrote over it could
    // leave the same text.
    ASSERT_GT(Data_Game::FromJson(saved).CurrentIdx, 0);

    // Set before the scene is entered, as entering is what sends this request.
    mDriver.AddFault("usergame/choice", "status:3001");
    mDriver.AllowError("3001");
    test::EnterActionScene(mDriver);
    AwaitMessage("{ERROR_GAME_3}");
    LeaveBy(test::kErrorOk);
    EXPECT_EQ(core::SecurityPlayerPrefs::GetString(kSaveKey), saved);
}

// The first refusal brings the message, and the second meets the way home that its button asks
// for. The last tap gets through because each fault has been used up by then.
TEST_F(GameAdminTest, WhenTheHomeIsRefusedTooClosingItsMessageTriesAgain) {
    mDriver.AllowError("3001");
    mDriver.AddFault("usergame/choice", "status:3001");
    test::EnterActionScene(mDriver);
    AwaitMessage("{ERROR_GAME_3}");
    mDriver.AddFault("usergame/playinfo", "status:3001");
    mDriver.Tap(test::kErrorOk);
    mDriver.RunFor(2);
    LeaveBy(test::kErrorOk);
}

TEST_F(GameAdminTest, ADamagedSaveIsReportedAndTheNodeStartsAgain) {
    // The JSON breaks off inside its second key, so nothing of it can be parsed, not even the node
    // that is written out whole.
    core::SecurityPlayerPrefs::SetString(kSaveKey, R"({"mNode":"UlvoStoryScenario_1_1","Curr)");
    mDriver.AllowError("damaged");
    test::EnterActionScene(mDriver);
    AwaitMessage("{ERROR_GAME_SAVE}");
    mDriver.Tap(test::kErrorOk);
    mDriver.WaitUntil([] { return State().CurrentIdx > 0; }, "the story to play");
}

TEST_F(GameAdminTest, ADamagedTemplateOrNodeStopsTheChapterUntilItIsFetchedAgain) {
    mDriver.AllowError("damaged");
    mDriver.AllowError("Assetbundle Load Fail");
    const std::string node = "UlvoStoryScenario_1_1";
    const std::pair<std::string, std::string> cases[] = {
        {"action", "Dialog.xml"},
        {test::InPlayersLanguage("xml_starfall_courier_story"), node + ".xml"},
    };
    // Both rounds expect the same node, so the single line that each Continue adds must not carry
    // the story out of it.
    for (const auto& [bundle, entry] : cases) {
        test::OpenActionChapter(mDriver);
        Continue();
        ASSERT_EQ(State().Node(), node);
        const int saved = State().CurrentIdx;
        Leave();

        // The bundle stays stored as it was checked, and is damaged before the chapter reads it.
        test::DamageStoredEntry(bundle, entry);
        // The download is dropped once. The first OK therefore ends in the {Text_mes_10} message,
        // and only the second OK fetches the bundle and goes on.
        mDriver.AddFault(bundle, "drop");
        test::EnterActionScene(mDriver);
        AwaitMessage("{story_data_damaged}");
        EXPECT_FALSE(Admin().IsPlaying()) << entry;
        mDriver.Tap(kOk);
        AwaitMessage("{Text_mes_10}");
        mDriver.Tap(kOk);
        mDriver.WaitUntil([] { return Admin().IsPlaying(); }, "the saved line");
        test::AwaitLineEnd(mDriver);
        EXPECT_EQ(State().CurrentIdx, saved) << entry;
        EXPECT_TRUE(Admin().GetAction("MA_1")) << entry;
        // The mark of damage must be gone after the new download, and not just the message.
        EXPECT_FALSE(session::AssetManager::Instance().HasDamagedBundles()) << entry;
        Leave();
    }
}

// The three lines fail for an unknown action, an SA_49 value that cannot be read and a character
// 177. Each stands at index 1, and that index has to be in the save.
TEST_F(GameAdminTest, ALineThatCannotBePlayedEndsTheVisitAndKeepsThePlace) {
    const std::pair<std::string, const char*> cases[] = {
        {Line("MA_99"), "MA_99"},
        {Line("MA_7", {{"SA_49", "perhaps"}}), "line 1"},
        {Line("MA_1", {{"SA_1", "177[,][,]0"}}), "177"},
    };
    for (const auto& [line, error] : cases) {
        test::OpenActionChapter(mDriver);
        mDriver.AllowError(error);
        Load(Line("MA_7") + line + Says("Never"));
        Continue();
        AwaitMessage("{ERROR_GAME_LINE}");
        // A tap while the message is up must not start "Never", which would move the saved index
        // to 2.
        Continue();
        LeaveBy(test::kErrorOk);
        EXPECT_EQ(Data_GameStorage::LoadData()->CurrentIdx, 1) << line;
    }
}

TEST_F(GameAdminTest, AMissingNodeIsReportedAndTheOldOneDoesNotPlayOn) {
    mDriver.AllowError("nowhere");
    test::OpenActionChapter(mDriver);
    // Called after the chapter has opened, and again after the second opening below.
    BecomeSideStory();
    Load(Line("MA_2", {{"SA_6", "[,]nowhere[%]nowhere"}}) + Says("Never"));
    Admin().ClickRunScript();
    AwaitMessage("{ERROR_GAME_4}");
    mDriver.Back();
    mDriver.Tap(test::kQuestionYes);
    mDriver.RunFor(1);
    EXPECT_EQ(Node_Controller::Instance().mCurIdx, 0);
    LeaveBy(test::kQuestionNo);

    test::OpenActionChapter(mDriver);
    BecomeSideStory();
    // The same missing node, now reached by a choice. This message is closed by a plain OK instead
    // of a question.
    Load(ChoiceTo("nowhere") + Says("Never"));
    Admin().ClickRunScript();
    mDriver.Tap({"Choice1"});
    AwaitMessage("{ERROR_GAME_4}");
    test::AwaitLineEnd(mDriver);
    EXPECT_EQ(Node_Controller::Instance().mCurIdx, 0);
    LeaveBy(test::kErrorOk);
}

TEST_F(GameAdminTest, ARefusedBridgePlaysTheNodeAgainAndAFailureOfTheServersOwnAsksFirst) {
    test::OpenActionChapter(mDriver);
    const std::string node = State().Node();
    const int openedAt = State().CurrentIdx;
    // Copied before branch() replaces the script, so that the replay can be compared with the node
    // as the game delivered it.
    const auto firstLine = Node_Controller::Instance().Scripts().at(0).param;
    const std::size_t lineCount = Node_Controller::Instance().Scripts().size();
    const auto branch = [&] {
        Load(Says("Before") + Line("MA_2", {{"SA_6", "[,]UlvoStoryScenario_1_9[%]nowhere"}}) +
             Says("Never"));
        Continue();
        Admin().ClickRunScript();
    };

    // Opening the chapter may have sent requests already, so the test counts from here.
    const int asked = mDriver.Server().RequestCount("usergame/choice");
    mDriver.AddFault("usergame/choice", "status:3101");
    branch();
    // The bridge stood at index 1, so an index of 0 shows that the node has begun again.
    mDriver.WaitUntil([] { return Node_Controller::Instance().mCurIdx == 0; }, "the replay");
    test::AwaitLineEnd(mDriver);
    EXPECT_FALSE(Shows(test::kQuestionYes)) << "no question: the server kept the story here";
    EXPECT_EQ(State().Node(), node);
    EXPECT_EQ(State().CurrentIdx, openedAt) << "where the node stops when it is first played";
    ASSERT_EQ(Node_Controller::Instance().Scripts().size(), lineCount) << "the node as delivered";
    EXPECT_EQ(Node_Controller::Instance().Scripts().at(0).param, firstLine);
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/choice"), asked + 1) << "asked once";

    // A failure of the server's own may have moved it on all the same: the player is asked.
    mDriver.AddFault("usergame/choice", "status:-1");
    branch();
    mDriver.WaitUntil([] { return Shows(test::kQuestionYes); }, "the question");
    EXPECT_EQ(State().Node(), node);
    LeaveBy(test::kQuestionNo);
    EXPECT_EQ(Data_GameStorage::LoadData()->mNode, node) << "the place is kept";
}

TEST_F(GameAdminTest, AButtonWithoutAChoiceCanBePressedAgain) {
    mDriver.AllowError("ChoiceInfo Load Fail.");
    const auto button = engine::Object::Create("Alarm")->AddComponent<Choice_Alarm>();
    button->TakePresses(true);
    button->BoxIn();
    // The flag is set before Select runs. Without this check, finding it false at the end would
    // prove nothing.
    ASSERT_TRUE(button->mIsSelected);
    // No frame passes before the flags are read, so Select has to give the button back in its
    // first run, before it suspends.
    engine::Spawn(button->Select());
    EXPECT_FALSE(button->mIsSelected || button->mSelectIng || button->mSelectEnd);
}

}  // namespace
}  // namespace quillmere::action
