/*
 * Plays the tapping, timing and exploring mini-games against a local server and checks how they
 * end, what they report and how they hand control back. Each fixture builds a script row, starts
 * its line command with it and casts the line's current game to the kind under test. The tests
 * then drive the game by direct calls, by taps through the driver or by letting time pass. Faults
 * and allowed errors are registered before the step that meets them. One line serves all plays of
 * a test, so a test that plays twice ends the first row before it starts the next.
 */
#include "core/scene/popup_manager.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "standin/server/local_server.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/minigame/interaction_explore.h"
#include "story/commands/minigame/interaction_tap.h"
#include "story/commands/minigame/interaction_timing.h"
#include "story/commands/narration/narration_line.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using Progress = InteractionObj::ProgressType;

// Tests add just the tail of a script's name: kScript + "1_6" gives UlvoStoryScenario_1_6, the
// full form that StoryXmlName holds after a jump.
const std::string kScript = "UlvoStoryScenario_";

/// The stove game of First Snow Supper, whose first script has it.
class TapGame : public CommandTest {
protected:
    static constexpr int kFirstSnowSupper = 4;
    TapGame() : CommandTest(kFirstSnowSupper) {}

    // The default row gives ten seconds and five taps, and -2 stands for a cell that is not set.
    // In String_5 the outcomes are split by [/]: a win leads to script 1_6 with the factor data
    // 2+5, a loss to 1_7 with none.
    static classic::ScriptRow Stove(int seconds = 10, int taps = 5, int drain = -2,
                                    int empties = -2) {
        auto row = Row("M003");
        row->String_1 = "Game_Stove";
        row->String_5 = kScript + "1_6[,]2+5[,]-2[/]" + kScript + "1_7[,]-2[,]-2";
        row->Int_1 = seconds;
        row->Int_4 = taps;
        row->Int_5 = drain;
        row->Int_6 = empties;
        return row;
    }
    // The result is null if the line opened no game or one of another kind. Times in the tests
    // below count from the end of the count-in, since it has already been run through here.
    Ref<InteractionTap> Play(classic::ScriptRow row) {
        Start(mLine, std::move(row));
        const auto game = Ref<InteractionTap>(dynamic_cast<InteractionTap*>(mLine->Game().Get()));
        mDriver.RunFor(2.6f);  // the count-in
        return game;
    }
    int Sent() { return mDriver.Server().RequestCount("usergame/choice"); }
    // The jump to the next script takes a while after End, so the name is polled for and not
    // compared at once.
    void AwaitScript(const std::string& name) {
        mDriver.WaitUntil(
            [&] { return classic::Scene_Story::mStoryInfo->StoryXmlName == kScript + name; }, name);
    }

    Ref<InteractionLine> mLine = CommandOf<InteractionLine>(Kind::InteractionTapLine);
};

// Five taps of 0.2 bring the gauge from empty to full. The requests are compared with the count
// taken before the taps, so whatever the fixture sent earlier does not matter.
TEST_F(TapGame, AFullGaugeWinsOnceAndLeadsToItsScript) {
    const auto game = Play(Stove());
    EXPECT_TRUE(mLine->mNotUseAutoPlay) << "auto-play waits for the game";
    EXPECT_FALSE(classic::TouchPanel::Instance()->isOn());
    const int before = Sent();
    for (int tap = 0; tap < 5; ++tap) {
        game->SetGuage(0.2f);
        game->EndCheck();
    }
    EXPECT_EQ(game->mProgressType_(), Progress::Success);
    // The second call must do nothing: a game that reported its outcome on each End would raise
    // the count by two.
    game->End();
    game->End();
    AwaitScript("1_6");
    EXPECT_EQ(Sent(), before + 1);
    EXPECT_EQ(*classic::Scene_Story::mCurrentFactorData, "2+5");
}

/// Taps that take the gauge end to end, and whether they empty it.
class TapSteps : public TapGame, public testing::WithParamInterface<std::pair<int, int>> {};

// The row has no clock, so nothing but the taps can end the game. The loop stops one tap short and
// expects no verdict; the last tap alone has to bring it, whatever rounding error the earlier
// steps have summed up.
TEST_P(TapSteps, TheCountOfTapsFillsOrEmptiesTheGaugeExactly) {
    const auto [taps, empties] = GetParam();
    const auto game = Play(Stove(-2, taps, -2, empties));
    // A gauge that taps empty starts full and takes negative steps: five taps give -0.2 each,
    // while twelve taps that fill it give about 0.083 each.
    const float step = (empties == 1 ? -1.0f : 1.0f) / static_cast<float>(taps);
    for (int tap = 1; tap < taps; ++tap) {
        game->SetGuage(step);
        game->EndCheck();
    }
    EXPECT_EQ(game->mProgressType_(), Progress::None) << "one tap short";
    game->SetGuage(step);
    game->EndCheck();
    EXPECT_EQ(game->mProgressType_(), Progress::Success);
}

// None of these counts is a power of two, so one step has no exact float value and the sum can end
// a little off the full gauge. The pairs with 1 empty the gauge, those with -2 fill it.
INSTANTIATE_TEST_SUITE_P(Counts, TapSteps,
                         testing::Values(std::pair{5, 1}, std::pair{7, 1}, std::pair{12, -2},
                                         std::pair{19, -2}, std::pair{10, -2}));

TEST_F(TapGame, ASlicedGaugeIsFullAfterItsCountOfTaps) {
    // The fill is 512 wide: five taps of 102.4 each would round down to 510.
    const Ref<Image> fill = session::AssetManager::Instance()
                                .getTemplate("Game_Stove")
                                ->FindDeep("Gauge")
                                ->Find("Fill")
                                ->GetComponent<Image>();
    // The type is changed on the template, before Play, so that the game comes up with a sliced
    // fill. The template outlives this test, which is why the change has to be undone.
    fill->SetImageType(ImageType::Sliced);
    // A shared_ptr runs its deleter even when it holds null, so this puts the type back when the
    // test ends, on a failed assertion too. The check on fill covers a template that is gone by
    // then.
    const std::shared_ptr<void> restore(nullptr, [fill](void*) {
        if (fill) fill->SetImageType(ImageType::Filled);
    });
    const auto game = Play(Stove(-2, 5));
    for (int tap = 1; tap <= 5; ++tap) {
        EXPECT_EQ(game->mProgressType_(), Progress::None) << "tap " << tap;
        // A sliced fill takes its step as a width, 102.4 of 512, where the filled one takes a
        // fraction such as 0.2.
        game->SetGuage(512.0f / 5);
        game->EndCheck();
    }
    EXPECT_EQ(game->mProgressType_(), Progress::Success);
}

TEST_F(TapGame, AnUnsetClockIsNoLimit) {
    const auto game = Play(Stove(-2));
    mDriver.RunFor(5);
    EXPECT_EQ(game->mProgressType_(), Progress::None);
}

// The clock of two seconds is over within the 2.5 that are run, and the loss leads to the second
// entry of String_5 without a call to End from here.
TEST_F(TapGame, TheClockLosesTheGame) {
    const auto game = Play(Stove(2));
    mDriver.RunFor(2.5f);
    EXPECT_EQ(game->mProgressType_(), Progress::Fail);
    AwaitScript("1_7");
}

// Progress counts from the full gauge at the start, so taking half away gives 0.5. With ten taps
// to the gauge, a drain of 1 gives back a tenth a second.
TEST_F(TapGame, AFilledGaugeThatTapsEmptyDrainsBackToFull) {
    const auto game = Play(Stove(-2, 10, 1, 1));
    game->SetGuage(-0.5f);
    EXPECT_FLOAT_EQ(game->Progress(), 0.5f);
    mDriver.RunFor(2.05f);
    // The drain goes in whole seconds: after 2.05 of them two tenths are gone, which leaves 0.3. A
    // smooth drain would leave 0.295 and miss the tolerance.
    EXPECT_NEAR(game->Progress(), 0.3f, 1e-4) << "a tenth a second";
    // The 0.3 left would be gone in three seconds, so the other two show that progress stops at
    // zero and does not turn negative.
    mDriver.RunFor(5);
    EXPECT_FLOAT_EQ(game->Progress(), 0) << "never past the start";
}

TEST_F(TapGame, AnOutcomeTheRowLeftUnsetGivesControlBack) {
    auto row = Stove();
    // With a single entry the row says what follows a win and nothing about a loss, so failing
    // leaves the game with no script to go to.
    row->String_5 = kScript + "1_6[,]-2[,]-2";
    const auto game = Play(row);
    mDriver.AllowError("sets no outcome for Fail");
    game->Set_Progress(Progress::Fail);
    game->End();
    EXPECT_TRUE(game->HasGivenUp());
    // The game is still there to be asked right after End; its object goes with the next step, and
    // the Ref then reads as empty.
    mDriver.Step();
    EXPECT_FALSE(game) << "its screen goes as control comes back";
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
    EXPECT_FALSE(mLine->mNotUseAutoPlay);
    EXPECT_LE(End(mLine, Row("A001")), 2) << "the row ends without waiting for an answer";
}

// The fault meets the first request only. Retrying sends the same outcome again, and reaching
// script 1_6 shows that the second request was taken.
TEST_F(TapGame, ARefusedOutcomeCanBeSentAgain) {
    const auto game = Play(Stove());
    mDriver.AddFault("usergame/choice", "status:3101");
    game->Set_Progress(Progress::Success);
    game->End();
    mDriver.Tap({"{ok}", true});
    mDriver.Tap({"{retry}", true});
    AwaitScript("1_6");
}

TEST_F(TapGame, GoingOnWithoutTheOutcomeTakesTheGameOffTheScreen) {
    auto row = Stove();
    row->String_9 = "Keep the fire going";
    const auto game = Play(row);
    ASSERT_TRUE(game);
    mDriver.AddFault("usergame/choice", "status:3101");
    game->Set_Progress(Progress::Success);
    game->End();
    mDriver.Tap({"{ok}", true});
    mDriver.Tap({"{game_go_on}", true});
    // As with a game that gives up, the screen is gone one step after the choice, not within the
    // tap itself.
    mDriver.Step();
    // Auto-play no longer waits for it, so a row that closes nothing could follow: the end
    // screen must not wait for the row that closes this one.
    EXPECT_FALSE(mLine->mNotUseAutoPlay);
    EXPECT_FALSE(game) << "the end screen is gone";
    EXPECT_FALSE(mLine->Game());
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
    EXPECT_LE(End(mLine, Row("A001")), 2) << "and the row still ends as usual";
}

// Start is called directly because there will be no game for Play to cast or to wait for. The row
// must end at once and leave touch and auto-play free, or the story would stand still here.
TEST_F(TapGame, AMissingGameFreesTheRow) {
    auto row = Stove();
    row->String_1 = "Game_Nowhere";
    mDriver.AllowError("No mini-game Game_Nowhere");
    EXPECT_LE(Start(mLine, row), 2);
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
    EXPECT_FALSE(mLine->mNotUseAutoPlay);
}

class TimingGame : public CommandTest {
protected:
    // The row asks for a number of hits within a number of tries. A clock of -2 means no limit, as
    // in the stove game.
    static classic::ScriptRow Throw(int seconds, int tries, int hits) {
        auto row = Row("M001");
        row->String_1 = "Game_Throw";
        row->String_5 = "a[,]-2[,]-2[/]b[,]-2[,]-2[/]c[,]-2[,]-2";
        row->Int_1 = seconds;
        row->Int_2 = tries;
        row->Int_3 = hits;
        return row;
    }
    Ref<InteractionTiming> Play(classic::ScriptRow row) {
        Start(mLine, std::move(row));
        mDriver.RunFor(1.3f);  // the game comes in and starts the first run
        return Ref<InteractionTiming>(dynamic_cast<InteractionTiming*>(mLine->Game().Get()));
    }
    /// Waits for the bar to be inside the target, or outside it, and taps.
    void Tap(const Ref<InteractionTiming>& game, bool hit) {
        mDriver.WaitUntil(
            [&] {
                // The offset is measured from the target's position. Offsets from 20 to 100 count
                // as a hit and those below -20 or above 140 as a miss; the bands between, such as
                // 120, are passed over so that a tap close to an edge cannot go either way.
                const float into = game->BarX() - game->TargetX();
                return game->IsAiming() &&
                       (hit ? into > 20 && into < 100 : into < -20 || into > 140);
            },
            "the bar");
        game->TouchAction();
        mDriver.RunFor(0.8f);  // the hit or miss, then the verdict
    }

    Ref<InteractionLine> mLine = CommandOf<InteractionLine>(Kind::InteractionTimingLine);
};

TEST_F(TimingGame, TheVerdictComesAsSoonAsTheTriesLeftSettleIt) {
    // With two hits needed in three tries, two hits win with a try to spare. Two misses lose at
    // once, because the one try left can bring only one hit. A hit and a miss leave it open until
    // the third tap.
    const struct {
        std::vector<bool> taps;
        Progress outcome;
    } cases[] = {{{true, true}, Progress::Success},
                 {{false, false}, Progress::Fail},
                 {{true, false, true}, Progress::Success}};
    for (const auto& [taps, outcome] : cases) {
        const auto game = Play(Throw(-2, 3, 2));
        for (const bool hit : taps) {
            // Checked before each tap, so a verdict that comes too early fails here and not just
            // at the end.
            ASSERT_EQ(game->mProgressType_(), Progress::None);
            Tap(game, hit);
        }
        EXPECT_EQ(game->mProgressType_(), outcome);
        EXPECT_EQ(game->TriesLeft(), 3 - static_cast<int>(taps.size()));
        // The row is ended so that the same line can open a new game, with its tries restored, for
        // the next case.
        End(mLine, Row("NONE"));
    }
}

TEST_F(TimingGame, TheClockRunsOutOnlyWhileTheGameIsOpen) {
    const auto timesOut = Play(Throw(2, 3, 2));
    mDriver.RunFor(2.5f);
    EXPECT_EQ(timesOut->mProgressType_(), Progress::TimeOver);
    End(mLine, Row("NONE"));

    // One try and one hit settle this game on the first tap, well within its three seconds. The
    // clock would run out during the wait that follows, and must not replace the verdict.
    const auto settled = Play(Throw(3, 1, 1));
    Tap(settled, true);
    mDriver.RunFor(3);
    EXPECT_EQ(settled->mProgressType_(), Progress::Success) << "no time-over after the verdict";
}

TEST_F(TimingGame, AnUnsetClockIsNoLimit) {
    const auto game = Play(Throw(-2, 3, 2));
    mDriver.RunFor(4);
    EXPECT_EQ(game->mProgressType_(), Progress::None);
}

/// The search of Low Tide Letters, with its count of tries.
class ExploreGame : public CommandTest {
protected:
    static constexpr int kLowTideLetters = 2;
    ExploreGame() : CommandTest(kLowTideLetters) {}

    // There are two spots, A and B, split by [/] in String_2, with their answers in the same order
    // in String_3 and String_4. Int_2 allows two tries. The condition is the third field of the
    // success outcome, and -2 leaves the game without one.
    static classic::ScriptRow Search(std::string successCondition = "-2") {
        auto row = Row("M002");
        row->String_1 = "Game_Search";
        row->String_2 = "spot_glint[%]0,0[%]A[%]0,-74[,]-2[/]spot_glint[%]100,0[%]B[%]0,-74[,]-2";
        // The first spot takes the first answer of the script that the reader is in.
        row->String_3 = "Take[,]-2[,]Leave[/]Look[,]Nothing.[,]Leave";
        row->String_4 = kScript + "1_2[,]-2[,]1+10[,]-2[,]-2[,]-2[/]-2";
        row->String_5 =
            kScript + "1_12[,]-2[,]" + successCondition + "[/]" + kScript + "1_13[,]-2[,]-2";
        row->Int_2 = 2;
        return row;
    }
    // Returns without waiting, while the tutorial may still be playing; tests that need it out of
    // the way run 3.5 seconds themselves.
    Ref<InteractionExplore> Play(classic::ScriptRow row) {
        Start(mLine, std::move(row));
        return Ref<InteractionExplore>(dynamic_cast<InteractionExplore*>(mLine->Game().Get()));
    }
    // The count is kept in the story data and not in the game, so it outlasts the game and a later
    // visit can find it used up.
    static int Tries() { return classic::StoryData::InteractionGameFactor(); }

    Ref<InteractionLine> mLine = CommandOf<InteractionLine>(Kind::InteractionExploreLine);
};

TEST_F(ExploreGame, ATryIsUsedOnlyWhenTheServerTakesTheAnswer) {
    const auto game = Play(Search());
    mDriver.RunFor(3.5f);  // the tutorial
    EXPECT_EQ(Tries(), 2);
    // The game holds five life marks although this row allows two tries.
    EXPECT_EQ(game->Lives().size(), 5u);
    mDriver.AddFault("usergame/choice", "status:3101");
    game->ClickExploreLayer(*game->Spots()[0]);
    // The answer box stays open after a refusal, so the same choice can be tapped again below.
    // That second request passes, and the count then falls from 2 to 1.
    mDriver.Tap({"Box/Buttons/Choice1"});
    mDriver.Tap({"{ok}", true});
    mDriver.RunFor(1);
    EXPECT_EQ(Tries(), 2) << "a refused answer uses no try";
    mDriver.Tap({"Box/Buttons/Choice1"});
    mDriver.WaitUntil([] { return Tries() == 1; }, "the try");
}

TEST_F(ExploreGame, TheTutorialPlaysOnceAndEndsClearOfTheGame) {
    const auto game = Play(Search());
    const Ref<Object> tutorial = game->GetObject().Find("Tutorial");
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->IsActiveSelf());
    mDriver.RunFor(3.5f);
    ASSERT_TRUE(tutorial->IsActiveSelf()) << "the overlay stays, as its last frame leaves it";
    // An overlay that is merely transparent would still catch the taps meant for the spots, so its
    // graphics must also stop being raycast targets.
    for (const auto& graphic : tutorial->GetComponentsInChildren<Graphic>()) {
        SCOPED_TRACE(graphic->GetObject().Name());
        EXPECT_FLOAT_EQ(graphic->Alpha(), 0);
        EXPECT_FALSE(graphic->IsRaycastTarget());
    }
    End(mLine, Row("NONE"));
    const auto again = Play(Search());
    EXPECT_FALSE(again->GetObject().Find("Tutorial")->IsActiveSelf()) << "only the first time";
}

TEST_F(ExploreGame, ComingBackWithNoTriesLeftFailsAtOnce) {
    classic::StoryData::SetInteractionGameFactor(0);
    mLine->mNotUseAutoPlay = false;
    const auto game = Play(Search());
    EXPECT_EQ(game->mProgressType_(), Progress::None) << "the first visit stores the count";
    End(mLine, Row("NONE"));
    // The first visit has replaced the zero with the row's two tries, so the count has to be
    // emptied again to stand for a reader who comes back with none left.
    classic::StoryData::SetInteractionGameFactor(0);
    const auto again = Play(Search());
    EXPECT_EQ(again->mProgressType_(), Progress::Fail);
}

TEST_F(ExploreGame, AMetConditionWinsAtOnceAndIsReportedOnce) {
    const int before = mDriver.Server().RequestCount("usergame/choice");
    // The condition already holds when the game opens, so it is won without a tap.
    const auto game = Play(Search("[val1] >= 0"));
    EXPECT_EQ(game->mProgressType_(), Progress::Success);
    mDriver.RunFor(4);  // the end animation calls End as well
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/choice"), before + 1);
}

// The whole part is padded to two digits, so 5 reads 05.00, and 1234 gets no thousands separator.
// The text is read right after Play, before the clock has run down from its figure.
TEST_F(ExploreGame, TheClockShowsItsFigureWithTwoWholeDigitsAndNoGrouping) {
    for (const auto& [figure, shown] : {std::pair{5, "05.00"}, std::pair{1234, "1234.00"}}) {
        auto row = Search();
        row->Int_1 = figure;
        const auto game = Play(row);
        const Ref<Object> time = game->GetObject().FindDeep("Time");
        ASSERT_TRUE(time);
        EXPECT_EQ(time->GetComponent<Text>()->GetText(), shown);
        End(mLine, Row("NONE"));
    }
}

TEST_F(ExploreGame, ASkipTakesTheSpotsOffTheBackground) {
    const auto game = Play(Search());
    // The spots hang under the background and not under the game, so removing the game alone would
    // leave them behind. The parent is fetched first because the spots cannot be asked for it once
    // they are gone.
    const Ref<Object> background = game->Spots().at(0)->GetObject().Parent();
    ASSERT_TRUE(background);
    End(mLine, Row("NONE"));
    mDriver.Step();
    EXPECT_TRUE(background->GetComponentsInChildren<ExploreLayer>(Inactive::Include).empty());
}

TEST_F(ExploreGame, TheGameAndItsSpotsDrawWithTheBuiltInShaders) {
    StrayShaders("Game_Search");
    const auto game = Play(Search());
    ASSERT_TRUE(game);
    std::vector<Ref<Image>> shown = game->GetComponentsInChildren<Image>(Inactive::Include);
    ASSERT_FALSE(game->Spots().empty());
    // The game's own children do not cover the spots, which sit on the background, so their images
    // are added by hand.
    for (const auto& spot : game->Spots()) {
        const auto images = spot->GetComponentsInChildren<Image>(Inactive::Include);
        shown.insert(shown.end(), images.begin(), images.end());
    }
    ExpectBuiltInShaders(shown);
}

TEST_F(ExploreGame, ALookWithoutASpriteKeepsNoLabelOrPlace) {
    auto row = Search();
    // The second spot has -2 in place of its sprite name but still carries the label text B. Both
    // spots must exist, with the label hidden on the second alone.
    row->String_2 = "spot_glint[%]40,0[%]A[%]0,-74[,]-2[/]-2[%]100,0[%]B[%]0,-74[,]-2";
    const auto game = Play(row);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->Spots().size(), 2u);
    const auto label = [](const Ref<ExploreLayer>& spot) {
        return spot->GetObject().FindDeep("Label");
    };
    ASSERT_TRUE(label(game->Spots()[0]) && label(game->Spots()[1]));
    EXPECT_TRUE(label(game->Spots()[0])->IsActiveSelf());
    EXPECT_FALSE(label(game->Spots()[1])->IsActiveSelf());
}

TEST_F(ExploreGame, TheGameStartsTheNarrationAfresh) {
    const auto narration = CommandOf<NarrationLine>(Kind::NarrationLine);
    ASSERT_TRUE(narration);
    auto words = Row("E003");
    words->String_1 = "The tide is out.";
    words->String_7 = "0/0/0";
    Start(narration, words);
    // Without words on show beforehand, the checks after the game starts would hold for no reason.
    ASSERT_TRUE(narration->IsActive());

    ASSERT_TRUE(Play(Search()));
    EXPECT_FALSE(narration->GetObject().IsActiveSelf()) << "no earlier words over the scene";
    EXPECT_FALSE(narration->mIsPlaying);
}

}  // namespace
}  // namespace quillmere::test
