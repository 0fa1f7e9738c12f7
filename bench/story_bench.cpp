// Both story engines in the real game, on the driver's clock. They have the same limits.
#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/audio/audio_output.h"
#include "engine/gfx/renderer.h"
#include "engine/host/window.h"
#include "standin/server/local_server.h"
#include "story/action/flow/node_controller.h"
#include "tests/support/screens/action_chapter.h"
#include "tests/support/screens/story.h"
#include "tools/drive/screen_reader.h"

namespace quillmere::bench {
namespace {

using action::GameAdmin;
using classic::Scene_Story;

// Brings the game to a known line of dialogue and then measures that line being typed again and
// again, or standing still. The Reach functions do the untimed preparation, the KeepTyping
// functions start the line again once the last run is over, and the Report functions take the
// times and compare them with the targets. The memory runs go another way: they play whole
// chapters by tapping whatever button shows, and watch the resident memory.
constexpr int kClassicTitle = 1;
constexpr int kFirstDialogueRow = 2;

constexpr char kConversation[] = R"(<Root>
  <Script mainAction="MA_0" param='[{"type":"SA_4","param":"1[,]0"}]'/>
  <Script mainAction="MA_1" param='[{"type":"SA_0","param":"Evening.[,]0[,]1[,][,]false"},{"type":"SA_1","param":"1[,]face_2[,]0[/]102[,]face_1[,]1"}]'/>
  <Script mainAction="MA_1" param='[{"type":"SA_0","param":"Three rules, and I have broken none of them yet, which on a night like this one must be some kind of record.[,]0[,]1[,][,]false"}]'/>
</Root>)";

/// The same line typed on the window's loop, in real time, with every frame shown.
void ReportWindowTyping(engine::Window& window, const std::function<void()>& keepTyping) {
    constexpr int kWarmFrames = 60;
    constexpr int kMeasuredFrames = 300;
    const engine::Renderer& renderer = engine::Renderer::Current();
    // The first 60 frames from here are left out as warm-up. With 100 frames drawn already, first
    // is 160 and drawn stays negative until the renderer gets there.
    const std::int64_t first = renderer.FramesDrawn() + kWarmFrames;
    std::optional<Stopwatch> watch;
    RunUntil(window, [&] {
        keepTyping();
        const std::int64_t drawn = renderer.FramesDrawn() - first;
        if (!watch && drawn >= 0) watch.emplace();
        // Before the watch starts drawn is below 0, so this return also keeps the code below from
        // reading an empty watch.
        if (drawn < kMeasuredFrames) return false;
        const Times spent = watch->Elapsed();
        // Divided by the frames counted and not by the constant, since drawn may have passed 300
        // by the time this runs.
        Report("in a window, main thread a frame", spent.mainThread / drawn, AtMost(1, "ms"));
        Report("in a window, CPU of the whole process a frame", spent.process / drawn,
               AtMost(20, "ms"));
        return true;
    });
}

/// A line that has been typed, on the window's loop, with the music being mixed. `mostShare` is
/// the target of all threads together.
void ReportStill(engine::Window& window, double mostShare) {
    constexpr double kSettleSeconds = 1;
    // Two turns of the portrait's shine.
    constexpr double kWatchSeconds = 8.5;
    const engine::Renderer& renderer = engine::Renderer::Current();
    const double settled = engine::GetTime().realNow + kSettleSeconds;
    std::optional<Stopwatch> watch;
    std::int64_t drawnBefore = 0;
    RunUntil(window, [&] {
        const std::int64_t drawn = renderer.FramesDrawn();
        // The watch and the frame count start together on the first turn after the settling
        // second, so frames drawn before it do not count.
        if (!watch && engine::GetTime().realNow > settled) {
            watch.emplace();
            drawnBefore = drawn;
        }
        if (!watch || engine::GetTime().realNow < settled + kWatchSeconds) return false;
        // The times are in milliseconds, hence the 1000 below: 510 frames in 8,500 ms are 60 a
        // second.
        const Times spent = watch->Elapsed();
        // No more than the loop's own pace, which is a little over 60 a second.
        Report("frames drawn a second of a still line", 1000 * (drawn - drawnBefore) / spent.wall,
               AtMost(61));
        // Processor time over elapsed time. 425 ms of work in 8,500 ms is 5 %, and several busy
        // threads together could pass 100 %.
        Report("its share of a core, all threads", 100 * spent.process / spent.wall,
               AtMost(mostShare, "%"));
        Report("the main thread's share of a core", 100 * spent.mainThread / spent.wall,
               AtMost(4, "%"));
        return true;
    });
}

void ReachClassicLine(drive::Driver& driver) {
    test::ReachQuietLobby(driver);
    test::EnterStory(driver, kClassicTitle);
    // Reads on to the very row that KeepTypingClassic asks for, so the repeated line is the one
    // the story has reached.
    driver.ReadUntil([] { return Scene_Story::mStoryInfo->LineIdx == kFirstDialogueRow; },
                     "a line");
}

void KeepTypingClassic() {
    // Called over and over during the measurement, so it leaves the story alone until mIsReady is
    // set.
    if (*Scene_Story::mIsReady) Scene_Story::mSceneStory->Next(kFirstDialogueRow);
}

void KeepTypingAction() {
    // A line that is still playing is left to finish; without this each call would start it afresh
    // and it would never get past its beginning.
    if (GameAdmin::Instance().IsPlaying()) return;
    // The index is put back before each run, so each run starts from the same place in the
    // conversation.
    action::Node_Controller::Instance().mCurIdx = 1;
    GameAdmin::Instance().ClickRunScript();
}

/// With two skeletons moving.
void ReachActionLine(drive::Driver& driver) {
    test::ReachQuietLobby(driver);
    test::OpenActionChapter(driver);
    // The conversation is built in, so the text being timed does not depend on what the opened
    // chapter contains.
    action::Node_Controller::Instance().LoadScript("conversation", kConversation);
    GameAdmin::Instance().ClickRunScript();
    test::AwaitLineEnd(driver);
    // The figures come with the first line, and the line typed again and again is the second.
    KeepTypingAction();
    // The second line is awaited too, so the caller gets a finished line: ActionTyping starts it
    // again, ActionStill leaves it standing.
    test::AwaitLineEnd(driver);
}

void ClassicTyping() {
    drive::Driver driver;
    ReachClassicLine(driver);
    ReportTyping(driver, "while a line types", KeepTypingClassic);
}

void ActionTyping() {
    drive::Driver driver;
    ReachActionLine(driver);
    ReportTyping(driver, "while a line types", KeepTypingAction);
}

void ClassicWindowTyping() {
    engine::Window window("Quillmere", kWindowSize);
    // Declared after the window, so the driver is destroyed first, while the window still exists.
    drive::Driver driver;
    ReachClassicLine(driver);
    ReportWindowTyping(window, KeepTypingClassic);
}

void ActionWindowTyping() {
    engine::Window window("Quillmere", kWindowSize);
    drive::Driver driver;
    ReachActionLine(driver);
    ReportWindowTyping(window, KeepTypingAction);
}

void ClassicStill() {
    engine::Window window("Quillmere", kWindowSize);
    drive::Driver driver;
    engine::AudioOutput::Current().OpenDevice();
    ReachClassicLine(driver);
    // ReachClassicLine returns as soon as the row is reached, which can be before its text is
    // complete, and a still line needs the text to be complete.
    test::AwaitRowFinished(driver);
    ReportStill(window, 5);
}

void ActionStill() {
    engine::Window window("Quillmere", kWindowSize);
    drive::Driver driver;
    engine::AudioOutput::Current().OpenDevice();
    ReachActionLine(driver);
    // Two figures that breathe change most of the screen in every frame.
    ReportStill(window, 50);
}

/// From anywhere in the title through the chapter, and back to the title's home.
void PlayChapter(drive::Driver& driver, int title, int chapter) {
    // Searched in this order, and the first match is tapped, so the pop-ups and the leave and
    // go-on buttons win over the answers. The three choices must stay last, because the rotation
    // below turns the last three entries: 1, 2, 3 becomes 2, 3, 1.
    std::vector<drive::Target> buttons{{"Popup_SizeMes/Panel/Box/Buttons/btnYes"},
                                       test::kQuestionYes,
                                       {"Interstitial/btnClose"},
                                       {"btnLeave"},
                                       {"btnGoOn"},
                                       {"Choice1"},
                                       {"Choice2"},
                                       {"Choice3"}};
    driver.Server().SetChapter(title, chapter, false);
    lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Story);

    bool hasBegun = false;
    const auto isBack = [&] {
        // The title's home counts as the end only after a story scene has been seen. Later
        // chapters start from that home, and without hasBegun the loop would end before they
        // began.
        hasBegun |= test::IsOnScene("Scene_Story") || test::IsOnScene("Scene_Game");
        return hasBegun && test::IsOnScene("Scene_DressRoom");
    };
    constexpr int kMostTaps = 40;
    for (int taps = 0; !isBack(); ++taps) {
        // Ends the run with an error after 40 rounds, so a screen that no tap moves on cannot hold
        // the benchmark for ever.
        if (taps == kMostTaps) throw drive::Failure("the chapter does not end");
        std::optional<engine::Vec2> button;
        const auto findButton = [&] {
            for (const drive::Target& target : buttons) {
                for (const auto& object : drive::Find(target)) {
                    if (!button) button = drive::TapPoint(*object);
                }
            }
            return button.has_value();
        };
        driver.ReadUntil([&] { return isBack() || findButton(); }, "a button or the title's home");
        // Empty when the wait ended because the title's home was reached; then nothing is tapped
        // and the loop ends at its next check.
        if (button) driver.TapAt(*button);
        // An answer may be locked, so they take turns.
        std::rotate(buttons.end() - 3, buttons.end() - 2, buttons.end());
        driver.RunFor(1);
    }
    driver.RunFor(3);
}

/// The title's two chapters in turn. One frame a second is drawn, which brings every background
/// and figure to the device.
void PlayTenChapters(int title) {
    constexpr int kFramesBetweenDraws = 60;
    drive::Driver driver;
    engine::Tracked painter;
    engine::World::Current().On(engine::Phase::Draw).Add(painter, [] {
        if (engine::GetTime().frame % kFramesBetweenDraws == 0) DrawAndFinish();
    });
    test::ReachQuietLobby(driver);
    driver.Server().SetGems(1000);

    double afterSecond = 0;
    for (int played = 0; played < 10; ++played) {
        // Gives chapters 1, 2, 1, 2 and so on, five times each.
        PlayChapter(driver, title, played % 2 + 1);
        // Taken once both chapters have been played, so what their first showing loads is not
        // counted as growth. The eight plays that follow are expected to add at most 5 MiB.
        if (played == 1) afterSecond = ResidentMiB();
    }
    Report("peak resident memory over ten chapters", PeakResidentMiB(), AtMost(220, "MiB"));
    Report("growth from the second chapter to the tenth", ResidentMiB() - afterSecond,
           AtMost(5, "MiB"));
}

const Benchmark kClassicTyping("story.classic.typing", 3, ClassicTyping);
const Benchmark kActionTyping("story.action.typing", 3, ActionTyping);
const Benchmark kClassicWindowTyping("story.classic.window_typing", 3, ClassicWindowTyping);
const Benchmark kActionWindowTyping("story.action.window_typing", 3, ActionWindowTyping);
const Benchmark kClassicStill("story.classic.still", 3, ClassicStill);
const Benchmark kActionStill("story.action.still", 3, ActionStill);
const Benchmark kClassicMemory("story.classic.memory", 1, [] { PlayTenChapters(kClassicTitle); });
const Benchmark kActionMemory("story.action.memory", 1,
                              [] { PlayTenChapters(test::kActionTitle); });

}  // namespace
}  // namespace quillmere::bench
