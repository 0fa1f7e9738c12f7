#include "story/classic/scene_story.h"

#include <fstream>

#include "core/audio/caudio_player.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "records/content/resource_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/base_data.h"
#include "standin/server/local_server.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/stage/background_panel.h"
#include "story/tables/characters/character_table_manager.h"
#include "support/screens/damage.h"
#include "support/screens/story.h"

namespace quillmere::classic {
namespace {

using namespace engine;
using test::Shows;
using testing::ElementsAre;

const drive::Target kOk{"{ok}", true};

/// Stands in for any command, and notes what the player asks of it. A row whose String_2 is
/// "auto" asks to go on by itself as it starts, one with "late" as it ends.
class NotingLine final : public StoryEvent {
public:
    static inline WorldLocal<std::vector<std::string>> sCalls;

    static void Describe(Schema<NotingLine>& s) { s.Base<StoryEvent>(); }
    void Initialize() override {}
    Task<> StartEventCoroutine(ScriptRow row) override {
        sCalls->push_back(Name() + " says " + row->String_1);
        mLate = row->String_2 == "late";
        co_await Seconds(0.6);
        if (row->String_2 == "auto") Scene_Story::mAutoClick = true;
        co_await StoryEvent::StartEventCoroutine(row);
    }
    Task<> EndEventCoroutine(ScriptRow nextRow) override {
        sCalls->push_back(Name() + " ends for " + nextRow->ActionType);
        if (std::exchange(mLate, false)) Scene_Story::mAutoClick = true;
        co_await StoryEvent::EndEventCoroutine(nextRow);
    }

private:
    bool mLate = false;
};
QM_COMPONENT(NotingLine);

/// Plays scripts of its own in the place of the sample's last three of chapter 1, between which
/// the server allows jumps: 11, 13 and 14.
class StoryPlayerTest : public testing::Test {
protected:
    static constexpr int kLanternHouse = 1;
    static constexpr char kJumpTo13[] = "ActionType='G001' String_1='UlvoStoryScenario_1_13'";
    static constexpr char kJumpTo14[] = "ActionType='G001' String_1='UlvoStoryScenario_1_14'";

    StoryPlayerTest() {
        for (const std::string kind : {"LeftLine", "RightLine", "NarrationLine", "InputNameLine"}) {
            mFiles.Add(kind + ".xml", "<Object><NotingLine/></Object>");
        }
        mFiles.Add("CustomTextBoxLine.xml",
                   "<Object><NotingLine mCloseBeforeEvent='false'/></Object>");
        test::ReachQuietLobby(mGame);
    }

    static std::string Line(const std::string& text, const std::string& more = "") {
        return "ActionType='A001' String_1='" + text + "' " + more;
    }
    static std::string ScriptName(int number) { return Format("UlvoStoryScenario_1_{0}", number); }
    void Script(int number, const std::vector<std::string>& rows) {
        std::string text = "<Root>";
        for (const std::string& row : rows) text += "<ScriptTable " + row + "/>";
        for (MemorySource* files : {&mFiles, &mScripts})
            files->Add(ScriptName(number) + ".xml", text + "</Root>");
    }
    void Enter() {
        test::EnterStory(mGame, kLanternHouse);
        Assets::Current().Unmount(mFiles);
        Assets::Current().Mount(mFiles);
        MoveServerToScript11();
    }
    /// Within the second that the scene takes to open.
    void MoveServerToScript11() {
        using enum Enums::ChoiceType;
        int from = 1;
        for (const auto& [to, type] :
             {std::pair{2, NORMAL}, {4, BRIDGE}, {5, NORMAL}, {9, BRIDGE}, {11, NORMAL}}) {
            const auto call = net::NetworkStory::Instance().Choice(
                {.action_type = Enums::ActionType::SAVE,
                 .script_type = type,
                 .base_choice = ScriptName(std::exchange(from, to)),
                 .target_choice = ScriptName(to)});
            mGame.WaitUntil([&] { return call.IsReady(); }, "the server");
        }
    }
    void Play() {
        Enter();
        test::AwaitRowFinished(mGame);
    }
    /// With the commands of the common bundle.
    void PlayForReal() {
        Enter();
        Assets::Current().Unmount(mFiles);
        Assets::Current().Mount(mScripts);
        test::AwaitRowFinished(mGame);
    }
    void PlayAgain() {
        mGame.Server().SetChapter(kLanternHouse, 1, true);
        Play();
    }
    void TapOn() {
        mGame.TapAt({360, 640});
        mGame.Step();
    }
    void ReadOn(int rows = 1) {
        for (; rows > 0; --rows) {
            TapOn();
            test::AwaitRowFinished(mGame);
        }
    }
    void AwaitCall(const std::string& call) {
        mGame.WaitUntil([&] { return std::ranges::count(*NotingLine::sCalls, call) > 0; }, call);
    }
    void AwaitText(const std::string& text) {
        mGame.WaitUntil([&] { return Shows({text, true}); }, text);
    }
    /// Closes the server's refusal, and answers the question that follows it.
    void AnswerRefusal(const drive::Target& answer) {
        mGame.Tap(kOk);
        AwaitText("{story_progress_failed}");
        mGame.Tap(answer);
    }
    void ExpectScreenIsBack() {
        mGame.RunFor(3);
        EXPECT_EQ(GetTime().scale, 1);
        EXPECT_FALSE(StoryFader::Instance().ActiveFader());
        EXPECT_FALSE(Scene_Story::mSceneStory->mSkip);
    }

    static std::vector<std::string> TakeCalls() { return std::exchange(*NotingLine::sCalls, {}); }
    static void Save(const StoryInfo& position) {
        core::Prefs::SetString("current_story_info_1", position.ToJson());
    }
    static std::string Saved() { return core::Prefs::GetString("current_story_info_1"); }

    drive::Driver mGame;
    MemorySource mFiles;
    MemorySource mScripts;
};

TEST_F(StoryPlayerTest, RowsEndKeepAndRestartTheCommandsOnScreen) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b"), "String_1='c' String_7='0/0/0'",
                "String_1='d' String_7='0/0/0'", "ActionType='A019' String_1='e'",
                "ActionType='A019' String_1='f'", "ActionType='A002' String_1='g'",
                Line("h", "BgIdx='2'")});
    Play();
    EXPECT_FALSE(core::BCSceneManager::Instance().isBlocked);
    ReadOn();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("LeftLine says a", "LeftLine ends for A001", "LeftLine says b"));
    ReadOn(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("LeftLine says c", "NarrationLine says c",
                                         "LeftLine says d", "NarrationLine says d"));
    ReadOn(3);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("CustomTextBoxLine says e", "CustomTextBoxLine says f",
                            "CustomTextBoxLine ends for A002", "LeftLine ends for A002",
                            "NarrationLine ends for A002", "RightLine says g"));
    ReadOn(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("RightLine ends for NONE", "LeftLine says h"));
    EXPECT_EQ(Scene_Story::mStoryInfo->LineIdx, 7);
}

TEST_F(StoryPlayerTest, ATapHurriesARowAndAutoPlayGoesOnByItself) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b"), Line("c"), Line("d"), Line("e"), Line("f")});
    Play();
    TapOn();
    TapOn();
    EXPECT_EQ(GetTime().scale, 3);
    test::AwaitRowFinished(mGame);
    EXPECT_EQ(GetTime().scale, 1);
    EXPECT_EQ(Scene_Story::mStoryInfo->LineIdx, 1);

    mGame.Tap({"btnAuto"});
    AwaitCall("LeftLine says d");
    mGame.Tap({"btnAuto"});
    EXPECT_EQ(Scene_Story::mStoryUIManager->mAuto->GetAutoIntervalTime(), 0.5f);
    mGame.Tap({"btnAuto"});
    mGame.RunFor(10);
    EXPECT_LT(Scene_Story::mStoryInfo->LineIdx, 5);

    Scene_Story::mStoryUIManager->Click();
    Scene_Story::mStoryUIManager->Click();
    mGame.RunFor(0.5f);
    EXPECT_EQ(FindObject("Top_1")->GetComponent<CanvasGroup>()->Alpha(), 0);
}

TEST_F(StoryPlayerTest, TheEyeHidesTheOffersWithTheBars) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b")});
    Play();
    ASSERT_TRUE(Shows({"BuffVip/Vip"}));
    mGame.Tap({"btnBars"});
    mGame.RunFor(0.5f);
    EXPECT_FALSE(Shows({"BuffVip/Vip"}));
    EXPECT_FALSE(Shows({"btnGems"}));
    mGame.Tap({"btnBars"});
    mGame.RunFor(0.5f);
    EXPECT_TRUE(Shows({"BuffVip/Vip"}));
}

TEST_F(StoryPlayerTest, AWishToGoOnFromOutsideItsOwnRowIsNamedAndStillHeld) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b", "String_2='auto'"), Line("c"),
                Line("d", "String_2='late'"), Line("e"), Line("f"), Line("g"), Line("h")});
    const auto warnings = [this] {
        return std::ranges::count_if(mGame.Log(), [](const std::string& line) {
            return line.starts_with("Scene_Story.mAutoClick was set");
        });
    };
    Play();
    ReadOn();
    AwaitCall("LeftLine says c");
    test::AwaitRowFinished(mGame);
    EXPECT_EQ(warnings(), 0) << "the row that asked went on";

    ReadOn(2);
    AwaitCall("LeftLine says f");
    EXPECT_THAT(mGame.Log(),
                testing::Contains("Scene_Story.mAutoClick was set while the row before "
                                  "was closing, so row 4 of UlvoStoryScenario_1_11 "
                                  "will go on without a tap"));

    test::AwaitRowFinished(mGame);
    Scene_Story::mAutoClick = true;
    ReadOn();
    AwaitCall("LeftLine says h");
    EXPECT_THAT(mGame.Log(), testing::Contains("Scene_Story.mAutoClick was set after the row "
                                               "before had finished, so row 6 of "
                                               "UlvoStoryScenario_1_11 will go on without a tap"));
    EXPECT_EQ(warnings(), 2);
}

// Auto-play goes on under the settings, from which the account can be reset; its title's factors
// are gone then, and the jump would have asked for one.
TEST_F(StoryPlayerTest, AnAccountResetUnderAutoPlayStartsNoFurtherRow) {
    Script(11,
           {Line("a", "BgIdx='1'"), Line("b"), Line("c"),
            "ActionType='G001' Int_1='1' String_1='UlvoStoryScenario_1_13/UlvoStoryScenario_1_14' "
            "String_2='[val3] &gt; 0'"});
    Play();
    mGame.Tap({"btnAuto"});
    AwaitCall("LeftLine says b");
    session::BaseData::Reset();
    const int row = Scene_Story::mStoryInfo->LineIdx;
    mGame.RunFor(10);
    EXPECT_EQ(Scene_Story::mStoryInfo->LineIdx, row);
    EXPECT_THAT(TakeCalls(), testing::Not(testing::Contains("LeftLine says c")));
}

TEST_F(StoryPlayerTest, AChoicesToastAndFactorsShowBeforeTheNextRow) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b")});
    Play();
    TakeCalls();
    StoryToast::Instance().mSaveMsg = "Noted";
    Scene_Story::mCurrentFactorData = "1+10";
    TapOn();
    AwaitText("Noted");
    mGame.WaitUntil([] { return Shows({"FactorChange/Normal"}); }, "the factor");
    EXPECT_THAT(TakeCalls(), ElementsAre("LeftLine ends for NONE"));
    AwaitCall("LeftLine says b");
    EXPECT_EQ(*Scene_Story::mCurrentFactorData, "-2");
}

TEST_F(StoryPlayerTest, ASavedRowResumesWithTheSceneryBeforeItAndIsClampedIntoTheScript) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b", "BgIdx='3' BGMFileName='bgm_snow'"), Line("c"),
                Line("d")});
    for (const auto& [row, said] : {std::pair{2, "LeftLine says c"}, {40, "LeftLine says d"}}) {
        Save({.StoryXmlName = "UlvoStoryScenario_1_11", .LineIdx = row});
        Play();
        EXPECT_THAT(TakeCalls(), ElementsAre(said));
        EXPECT_EQ(*BackgroundPanel::sCurrentBgIdx, "3");
        EXPECT_TRUE(core::CAudioPlayer::Instance().IsBgmPlaying(core::CAudioPlayer::kMusicTag));
        Scene_Story::mSceneStory->Leave();
        test::AwaitScene(mGame, "Scene_Main");
        mGame.RunFor(2);
    }
    EXPECT_EQ(Saved(), R"({"TitleIdx":0,"StoryXmlName":"UlvoStoryScenario_1_11","IsEnd":false,)"
                       R"("LineIdx":3,"LineIdxOffset":0})");
}

TEST_F(StoryPlayerTest, AStoryThatCannotOpenLeavesAndKeepsTheSavedPosition) {
    Save({.StoryXmlName = "Lost_1_9", .LineIdx = 4});
    const std::string saved = Saved();
    Scene_Story::mStoryInfo = StoryInfo{.StoryXmlName = "OfAnotherTitle_2_1"};

    Enter();
    mGame.AddFault("usergame/choice", "status:3001");
    mGame.Tap(kOk);
    AwaitText("{Text_mes_90}");
    World::Current().NotifyPause(true);
    World::Current().NotifyPause(false);
    mGame.Tap(kOk);
    test::AwaitScene(mGame, "Scene_Main");
    mGame.RunFor(2);

    mGame.AllowError("(Lost_1_9)");
    Enter();
    AwaitText("{Text_mes_90}");
    mGame.RunFor(1);
    mGame.TapAt({20, 100});
    test::AwaitScene(mGame, "Scene_Main");
    EXPECT_EQ(Saved(), saved);
}

TEST_F(StoryPlayerTest, ARowPlaysWithoutItsMissingTemplate) {
    mGame.AllowError("TwirlLine");
    mFiles.Add("TwirlLine.xml", "<Object/>");
    Script(11, {Line("a", "BgIdx='1' ETC='ETC_007/nonsense'"), "ActionType='Z999'", Line("b")});
    Play();
    ReadOn(2);
    EXPECT_EQ(TakeCalls().back(), "LeftLine says b");
}

TEST_F(StoryPlayerTest, ADamagedCommandStopsTheRowUntilItsBundleIsFetchedAgain) {
    mGame.AllowError("LeftLine");
    mGame.AllowError("damaged");
    Script(11, {Line("the lantern flickers", "Int_1='1'"), Line("and goes out", "Int_1='1'")});
    // The bundle is stored and checked on the way into the title, and damaged before any story
    // reads it.
    lobby::TitleStartManager::Instance().PlayInfoData(kLanternHouse, true, Enums::MoveType::Story);
    records::AssetBundleData classic;
    classic.url = "common/classic";
    test::DownloadUntil(
        mGame, [&] { return session::AssetManager::Instance().isAssetCached(classic); },
        "the classic bundle");
    test::DamageStoredEntry("classic", "dialogue/LeftLine.xml");
    // The first download after the damage fails, so the player is offered it again.
    mGame.AddFault("common/classic", "drop");
    mGame.WaitUntil([] { return core::BCSceneManager::Instance().GetSceneName() == "Scene_Story"; },
                    "the story scene");
    Assets::Current().Unmount(mFiles);
    Assets::Current().Mount(mFiles);
    MoveServerToScript11();
    Assets::Current().Unmount(mFiles);
    Assets::Current().Mount(mScripts);

    AwaitText("{story_data_damaged}");
    EXPECT_FALSE(Shows({"the lantern flickers", true}));
    mGame.Tap(kOk);
    AwaitText("{Text_mes_10}");
    mGame.Tap(kOk);
    test::AwaitRowFinished(mGame);
    EXPECT_TRUE(Shows({"the lantern flickers", true}));
    EXPECT_FALSE(session::AssetManager::Instance().HasDamagedBundles());
    ReadOn();
    EXPECT_TRUE(Shows({"and goes out", true}));
}

TEST_F(StoryPlayerTest, ADamagedScriptStopsTheStoryUntilItIsFetchedAgainAndGoesOnAtTheSavedRow) {
    mGame.AllowError("damaged");
    mGame.AllowError("UlvoStoryScenario_1_11");
    Save({.StoryXmlName = "UlvoStoryScenario_1_11", .LineIdx = 1});
    test::EnterStory(mGame, kLanternHouse);
    // The title's scripts are loaded, and not yet read.
    test::DamageStoredEntry(test::InPlayersLanguage("xml_lantern_house_story"),
                            "UlvoStoryScenario_1_11.xml");
    Assets::Current().Unmount(mFiles);
    Assets::Current().Mount(mFiles);
    MoveServerToScript11();

    AwaitText("{story_data_damaged}");
    EXPECT_THAT(TakeCalls(), testing::IsEmpty());
    EXPECT_EQ(core::BCSceneManager::Instance().GetSceneName(), "Scene_Story");
    mGame.Tap(kOk);
    test::AwaitRowFinished(mGame);
    EXPECT_THAT(TakeCalls(), ElementsAre(testing::HasSubstr("no such thing as ghosts")));
    EXPECT_EQ(Scene_Story::mStoryInfo->LineIdx, 1);
    EXPECT_FALSE(session::AssetManager::Instance().HasDamagedBundles());
}

TEST_F(StoryPlayerTest, TheRealDialogueGoesOnWithoutItsCharacterSpriteOrBackground) {
    mGame.AllowError("there is no character 77");
    MemorySource script;
    script.Add(ScriptName(11) + ".xml", R"(<Root>
        <ScriptTable ActionType="A001" Int_1="77" String_1="stranger" BgIdx="99" BGMFileName="lost"/>
        <ScriptTable ActionType="A002" Int_1="2" String_1="faceless" String_5="9,9,99,99,9,9,9,9,9,9" String_6="99"/>
        <ScriptTable ActionType="A001" Int_1="1" String_1="well again" BgIdx="1"/>
    </Root>)");
    Enter();
    Assets::Current().Unmount(mFiles);
    Assets::Current().Mount(script);
    for (const char* line : {"stranger", "faceless", "well again"}) {
        mGame.ReadUntil([&] { return Shows({line, true}); }, line);
    }
}

TEST_F(StoryPlayerTest, AnswersGoAwayWhateverRowTheyLeadTo) {
    const auto question = [](const std::string& answer, int target) {
        return "ActionType='A003' Int_1='1' String_1='Well?' String_3='" + answer + "' String_4='" +
               ScriptName(target) + "[,]-2[,]-2[,]-2[,]-2[,]-2' BgIdx='1'";
    };
    Script(11, {question("First", 13)});
    Script(13, {"ActionType='E003' String_1='told' String_7='0/0/0'", question("Second", 14)});
    Script(14,
           {"ActionType='A003' Int_1='1' String_1='told again' String_7='0/0/0'", Line("last")});
    PlayForReal();
    // The server knows none of these answers, and a side story does not ask it.
    session::CacheDataManager::Instance().storyType = static_cast<int>(Enums::StoryType::SIDE);
    for (const auto& [answer, told] : {std::pair{"First", "told"}, {"Second", "told again"}}) {
        mGame.Tap({answer, true});
        AwaitText(told);
        test::AwaitRowFinished(mGame);
        EXPECT_FALSE(Shows({answer, true}));
        ReadOn();
    }
    EXPECT_TRUE(Shows({"last", true}));
}

TEST_F(StoryPlayerTest, NarrationStaysThroughItsRowsAndTakesItsNoteAway) {
    Script(11, {"ActionType='E003' String_1='one' String_7='0/0/200' Note='A word' BgIdx='1'",
                "ActionType='E003' String_1='two' String_7='0/0/-300'",
                "ActionType='A015' String_1='three'", "ActionType='A015' Int_1='1' String_1='four'",
                Line("five")});
    PlayForReal();
    EXPECT_TRUE(Shows({"A word", true}));
    ReadOn();
    EXPECT_FALSE(Shows({"A word", true}));
    EXPECT_EQ(FindObject("NarrationLine")->FindDeep("Box")->GetTransform().AnchoredPosition().y,
              -300);
    ReadOn(2);
    EXPECT_FALSE(Shows({"NarrationLine"}));
    EXPECT_TRUE(Shows({"four", true}));
    ReadOn();
    EXPECT_FALSE(Shows({"BlurNarrationLine"}));
    EXPECT_EQ(Scene_Story::mStoryPopupManager->Popup_BackLog->LogCount(), 5);
}

TEST_F(StoryPlayerTest, WithThePassTheChapterEndsAfterAnAdAndLeavesTheClockAlone) {
    Script(11, {Line("a", "BgIdx='1'"), kJumpTo13});
    Script(13, {kJumpTo14});
    Script(14, {"ActionType='G002' Int_1='1'"});
    Play();
    session::CacheDataManager::Instance().currentTitleData()->allinone_title = true;
    TapOn();
    mGame.WaitUntil([] { return *Scene_Story::mIsReset; }, "the chapter's end");
    mGame.RunFor(8);
    ASSERT_TRUE(*Scene_Story::mSceneStory);
    mGame.Tap({"Interstitial/btnClose"});
    // The reader taps on while the story closes.
    mGame.WaitUntil(
        [] {
            if (*Scene_Story::mSceneStory) Scene_Story::mSceneStory->Click(false);
            return !*Scene_Story::mSceneStory;
        },
        "the story to close");
    EXPECT_EQ(GetTime().scale, 1);
}

TEST_F(StoryPlayerTest, ARefusedJumpIsSentAgainOrLeft) {
    Script(11,
           {Line("a", "BgIdx='1'"),
            "ActionType='G001' Int_1='1' String_1='UlvoStoryScenario_1_15/UlvoStoryScenario_1_13' "
            "String_2='[val1] > 500'",
            Line("never")});
    Script(13, {Line("b"), kJumpTo14});
    Play();
    mGame.AddFault("usergame/choice", "status:3001");
    TapOn();
    TapOn();
    AnswerRefusal(test::kQuestionYes);
    AwaitCall("LeftLine says b");
    EXPECT_THAT(TakeCalls(), testing::Not(testing::Contains("LeftLine says never")));

    test::AwaitRowFinished(mGame);
    mGame.AddFault("usergame/choice", "status:3001");
    TapOn();
    AnswerRefusal(test::kQuestionNo);
    test::AwaitScene(mGame, "Scene_Main");
    EXPECT_EQ(StoryInfo::FromStored(Saved()).LineIdx, 1);
}

TEST_F(StoryPlayerTest, AJumpWhoseConditionCannotBeReckonedIsPassedWithoutARequest) {
    Script(11,
           {Line("a", "BgIdx='1'"),
            "ActionType='G001' Int_1='1' String_1='UlvoStoryScenario_1_15/UlvoStoryScenario_1_13' "
            "String_2='[val99] > 0'",
            Line("next")});
    Play();
    mGame.AllowError("val99");
    const int requests = mGame.Server().RequestCount("usergame/choice");
    ReadOn();
    EXPECT_EQ(mGame.Server().RequestCount("usergame/choice"), requests) << "no jump is asked for";
    TapOn();
    AwaitCall("LeftLine says next");
}

TEST_F(StoryPlayerTest, ARefusedChapterEndKeepsThePositionAndPlaysNoFurtherRow) {
    Script(11, {Line("a", "BgIdx='1'"), "ActionType='G002'", Line("never")});
    Play();
    mGame.AddFault("usergame/chapter_end", "status:3001", 2);
    mGame.Tap({"btnAuto"});
    mGame.RunFor(4);
    AnswerRefusal(test::kQuestionYes);
    mGame.RunFor(1);
    AnswerRefusal(test::kQuestionNo);
    test::AwaitScene(mGame, "Scene_Main");
    EXPECT_THAT(TakeCalls(), ElementsAre("LeftLine says a"));
    EXPECT_EQ(StoryInfo::FromStored(Saved()).LineIdx, 1);
}

TEST_F(StoryPlayerTest, ASkipFollowsJumpsAndStopsWhereTheReaderIsNeeded) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b", "BgIdx='2'"), kJumpTo13});
    Script(13, {Line("c", "BgIdx='3'"), "ActionType='F003' String_1='name'", Line("d"), kJumpTo14});
    Script(14, {Line("e"), "ActionType='G002'"});
    PlayAgain();
    mGame.Tap({"btnSkip"});
    ExpectScreenIsBack();
    EXPECT_THAT(TakeCalls(), ElementsAre("LeftLine says a", "LeftLine ends for NONE",
                                         "InputNameLine says name"));
    EXPECT_EQ(*BackgroundPanel::sCurrentBgIdx, "3");

    World::Current().NotifyPause(true);
    World::Current().NotifyPause(false);
    EXPECT_NE(Saved(), "");
    mGame.Tap({"btnSkip"});
    mGame.WaitUntil([] { return *Scene_Story::mIsReset; }, "the chapter's end");
    EXPECT_TRUE(Scene_Story::mSceneStory->mSkip);
    World::Current().NotifyPause(true);
    EXPECT_EQ(Saved(), "");
}

TEST_F(StoryPlayerTest, ASkipStopsAtANewIllustrationAndAtAMessageWithAnswers) {
    for (const std::string kind : {"IllustLine", "MessengerLine"}) {
        mFiles.Add(kind + ".xml", "<Object><NotingLine/></Object>");
    }
    Script(11, {Line("a", "BgIdx='1'"), "ActionType='A012' String_7='2'",
                "ActionType='A012' String_1='picture'", "ActionType='C002' String_1='chat'",
                "ActionType='C002' String_1='question' String_4='answers'", Line("b")});
    PlayAgain();
    for (const char* stop : {"IllustLine says picture", "MessengerLine says question"}) {
        mGame.Tap({"btnSkip"});
        ExpectScreenIsBack();
        EXPECT_EQ(TakeCalls().back(), stop);
    }
}

TEST_F(StoryPlayerTest, ASkipEndsWhenItsJumpFailsAndWorksDuringAJumpRow) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b"), kJumpTo13});
    Script(13, {"ActionType='F003' String_1='name'", Line("c"), kJumpTo14});
    Script(14, {});
    PlayAgain();
    mGame.AddFault("usergame/choice", "status:3001");
    mGame.Tap({"btnSkip"});
    mGame.Tap(kOk);
    ExpectScreenIsBack();
    EXPECT_EQ(TakeCalls().back(), "LeftLine says b");

    Scene_Story::mSceneStory->Click(false);
    Scene_Story::mSceneStory->Skip();
    ExpectScreenIsBack();
    EXPECT_EQ(TakeCalls().back(), "InputNameLine says name");

    mGame.AllowError("(UlvoStoryScenario_1_14)");
    mGame.Tap({"btnSkip"});
    AwaitText("{Text_mes_90}");
    mGame.Tap(kOk);
    test::AwaitScene(mGame, "Scene_Main");
    EXPECT_EQ(GetTime().scale, 1);
}

TEST_F(StoryPlayerTest, NoToTheLeaveQuestionJustClosesIt) {
    Script(11, {Line("a", "BgIdx='1'"), Line("b")});
    Play();
    mGame.Back();
    AwaitText("{Text_mes_72}");
    mGame.Tap(test::kQuestionNo);
    mGame.RunFor(1);
    EXPECT_FALSE(Shows({"Popup_Basic"}));
    ReadOn();
    EXPECT_EQ(TakeCalls().back(), "LeftLine says b");
}

TEST_F(StoryPlayerTest, TheBackLogNamesASpeakerOnceInARow) {
    using enum PopupBackLog::LogType;
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    AddToBackLog(TYPE_A, {.script = "one\n  two", .name = "Harin"});
    AddToBackLog(TYPE_B, {.script = " ", .name = "Doyun"});
    AddToBackLog(TYPE_D, {.itemImg = "no_such_picture"});
    AddToBackLog(TYPE_A, {.script = "more", .name = "Harin"});
    AddToBackLog(TYPE_A, {.script = "answer", .name = "Harin", .isChoice = true});
    AddToBackLog(TYPE_C, {.script = "far \r\n away"});
    AddToBackLog(TYPE_B, {.script = "one\n  two", .name = "Harin"});
    mGame.Tap({"btnLog"});
    mGame.RunFor(0.5f);

    std::vector<std::string> entries;
    for (const auto& entry : FindObject("Popup_BackLog")->FindDeep("Content")->Children()) {
        std::string shown = Format("{0}", entry->GetComponent<LayoutGroup>()->GetPadding().top);
        for (const auto& label : entry->GetComponentsInChildren<Text>())
            shown += "|" + label->GetText();
        entries.push_back(shown);
    }
    EXPECT_THAT(entries, ElementsAre("12|Harin|one   two", "-5|more", "15|answer", "20|far away",
                                     "12|Harin|one two"));
}

TEST_F(StoryPlayerTest, TheBackLogShowsOnlyThePicturesOfTheTitle) {
    using enum PopupBackLog::LogType;
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    AddToBackLog(TYPE_D, {.itemImg = "item_key"});
    // The blank that a choice shows for a missing picture.
    AddToBackLog(TYPE_D, {.itemImg = "Image/XBox"});
    AddToBackLog(TYPE_D, {.itemImg = "no_such_picture"});
    mGame.Tap({"btnLog"});
    mGame.RunFor(0.5f);
    const auto pictures =
        FindObject("Popup_BackLog")->FindDeep("Content")->GetComponentsInChildren<BackLogType_D>();
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(pictures[0]->mItem->GetSprite()->Name(), "item_key");
}

TEST_F(StoryPlayerTest, TheBackLogLeavesAToastToItsTime) {
    // A message shown as the log opens, such as a video's reward, must still be read.
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    core::UIControlManager::Instance().ShowToast("a reward", 3);
    mGame.Tap({"btnLog"});
    mGame.RunFor(1);
    ASSERT_TRUE(Shows({"Popup_BackLog"}));
    EXPECT_GT(FindObject("Toast")->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
}

TEST_F(StoryPlayerTest, AnEarlierToastsTimeEndsNoLaterToast) {
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    StoryToast& toast = StoryToast::Instance();
    const auto box = toast.GetObject().FindDeep("Box");
    toast.StartPopup("an illustration is yours", 0, 1);
    mGame.RunFor(0.5f);
    // As a toast row holds its message until the row ends.
    toast.StartTask(toast.Popup("a later message", 0, 5, false));
    mGame.RunFor(2);
    EXPECT_TRUE(box->IsActive());
    EXPECT_EQ(box->FindDeep("Message")->GetComponent<Text>()->GetText(), "a later message");
    mGame.RunFor(3.5f);
    EXPECT_TRUE(box->IsActive()) << "closed by the row, not by time";
}

TEST_F(StoryPlayerTest, ASideStoryJumpsByItselfAndSavesNothing) {
    Script(11, {Line("a", "BgIdx='1'"), "ActionType='G001' String_1=' '", kJumpTo14});
    Script(14, {Line("b")});
    Play();
    session::CacheDataManager::Instance().storyType = static_cast<int>(Enums::StoryType::SIDE);
    const int requests = mGame.Server().RequestCount("usergame/choice");
    ReadOn(2);
    EXPECT_EQ(TakeCalls().back(), "LeftLine says b");
    EXPECT_EQ(mGame.Server().RequestCount("usergame/choice"), requests);
    Scene_Story::SaveCurrentStoryInfo();
    EXPECT_EQ(Saved(), "");
}

TEST_F(StoryPlayerTest, TheIntroGoesOnWithoutAnAnimation) {
    mFiles.Add("IllustIntroTitle1.xml", "<Object/>");
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_REPLACE,
                                            "Scene_StoryIntro");
    mGame.WaitUntil([] { return Shows({"IllustIntroTitle1"}); }, "the intro");
    test::AwaitScene(mGame, "Scene_Story");
}

TEST_F(StoryPlayerTest, TheIntroWaitsForItsAnimationAndTheSecondTapHurriesIt) {
    mFiles.Add(
        "IllustIntroTitle1.xml",
        "<Object><Animation autoPlay='Open'><Clip name='Open' length='20'/></Animation></Object>");
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_REPLACE,
                                            "Scene_StoryIntro");
    mGame.RunFor(6);
    ASSERT_TRUE(Shows({"IllustIntroTitle1"}));
    for (const float scale : {1.f, 2.5f}) {
        TapOn();
        EXPECT_EQ(GetTime().scale, scale);
    }
    test::AwaitScene(mGame, "Scene_Story");
    EXPECT_EQ(GetTime().scale, 1);
}

TEST_F(StoryPlayerTest, TheIntroDrawsWithTheBuiltInShaders) {
    mFiles.Add("IllustIntroTitle1.xml",
               "<Object><Image/><Animation autoPlay='Open'><Clip name='Open' length='20'/>"
               "</Animation></Object>");
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    const auto original = Assets::FindTemplate("IllustIntroTitle1");
    ASSERT_TRUE(original);
    original->GetComponent<Image>()->SetMaterial(std::make_shared<Material>(stray));
    core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_REPLACE,
                                            "Scene_StoryIntro");
    mGame.RunFor(6);
    const auto shown = FindObject("IllustIntroTitle1");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetComponent<Image>()->GetMaterial()->GetShader(), Shader::Default());
}

TEST(StoryPosition, TheSavedOneWinsOnlyWithinTheServersChapter) {
    const StoryInfo server{.StoryXmlName = "Story_5_3", .IsEnd = true};
    EXPECT_EQ(Scene_Story::overrideStoryInfo({.StoryXmlName = "Story_05_2", .LineIdx = 30}, server),
              (StoryInfo{.StoryXmlName = "Story_05_2", .IsEnd = true, .LineIdx = 30}));
    for (const char* saved : {"", "-2", "Story_4_2", "Story_5", "Story_99999999999_1"}) {
        EXPECT_EQ(Scene_Story::overrideStoryInfo({.StoryXmlName = saved, .LineIdx = 30}, server),
                  server);
    }
}

TEST_F(StoryPlayerTest, TextsGetNamesEscapesAndParticles) {
    Script(11, {Line("a", "BgIdx='1'")});
    Play();
    const auto& characters = tables::CharacterTableManager::Instance();
    characters.GetCharacterServerTable(1)->FirstName.Set("하린");
    characters.GetCharacterServerTable(1)->LastName.Set("서");
    const std::pair<const char*, const char*> cases[] = {
        {"-2", ""},
        {"@SUR@NAME@NAME", "서하린하린"},
        {"@SUR(이)가, @NAME(이)가", "서가, 하린이"},
        {"@NAME77 and @NAME", "@NAME77 and 하린"},
        {"&lt;b&gt; &amp;lt; &quot;&apos;\\n", "<b> &lt; \"'\n"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Scene_Story::ReplaceString(text), shown);
    // A name is the player's own text: its markup shows as it was typed, inside a line's own.
    characters.GetCharacterServerTable(1)->FirstName.Set("<color=#FF0000>하린</color>");
    EXPECT_EQ(StripMarkup(Scene_Story::ReplaceString("&lt;i&gt;@NAME&lt;/i&gt;")),
              "<color=#FF0000>하린</color>");
}

}  // namespace
}  // namespace quillmere::classic
