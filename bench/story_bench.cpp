// The classic player in the real game, on the driver's virtual clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "engine/gfx/renderer.h"
#include "standin/server/local_server.h"
#include "tests/support/screens/story.h"

namespace {

using namespace quillmere;
using classic::Scene_Story;

constexpr int kLanternHouse = 1;
constexpr int kFirstDialogueRow = 2;

double ResidentMiB() {
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Frames of a dialogue row that is played over and over.
void RunTypingFrames(benchmark::State& state, bool draw) {
    drive::Driver driver;
    test::ReachQuietLobby(driver);
    test::EnterStory(driver, kLanternHouse);
    driver.ReadUntil([] { return Scene_Story::mStoryInfo->LineIdx == kFirstDialogueRow; },
                     "a line");
    for (auto _ : state) {
        if (*Scene_Story::mIsReady) Scene_Story::mSceneStory->Next(kFirstDialogueRow);
        driver.Step();
        if (draw) engine::Renderer::Current().ReadScreen();
    }
    state.counters["resident_MiB"] = ResidentMiB();
}

/// The main thread, rasterising aside. The aim is 1 ms.
void TypingFrame(benchmark::State& state) {
    RunTypingFrames(state, false);
}
BENCHMARK(TypingFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

/// The CPU time of the whole process. The aims are 40 ms and 220 MiB.
void TypingFrameDrawn(benchmark::State& state) {
    RunTypingFrames(state, true);
}
BENCHMARK(TypingFrameDrawn)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);

/// Reads chapter 1, drawing a frame at each choice. The second answer is always free.
void PlayChapter(drive::Driver& driver) {
    const drive::Target answer{"Answers/Choice2"};
    const auto hasEnded = [] { return *Scene_Story::mSceneStory && *Scene_Story::mIsReset; };
    driver.Server().SetChapter(kLanternHouse, 1, false);
    test::EnterStory(driver, kLanternHouse);
    test::AwaitRowFinished(driver);
    while (true) {
        driver.ReadUntil([&] { return hasEnded() || test::Shows(answer); }, "a choice or the end");
        engine::Renderer::Current().ReadScreen();
        if (hasEnded()) break;
        test::AwaitRowFinished(driver);
        driver.Tap(answer);
        driver.WaitUntil([&] { return !test::Shows(answer); }, "the answers to go");
    }
    test::AwaitScene(driver, "Scene_DressRoom");
    driver.RunFor(3);
}

/// The aim is a growth of at most 5 MiB from the second chapter played to the tenth.
void TenChapters(benchmark::State& state) {
    drive::Driver driver;
    test::ReachQuietLobby(driver);
    int played = 0;
    double afterSecond = 0;
    for (auto _ : state) {
        PlayChapter(driver);
        if (++played == 2) afterSecond = ResidentMiB();
    }
    state.counters["resident_MiB"] = ResidentMiB();
    state.counters["growth_MiB"] = ResidentMiB() - afterSecond;
}
BENCHMARK(TenChapters)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
