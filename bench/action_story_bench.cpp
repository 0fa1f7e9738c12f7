// An action chapter with two skeletons moving while a line types. The limits: 1 ms of the main
// thread a frame, rasterising aside; 40 ms of CPU a frame in all; 220 MiB resident; and no more
// than 5 MiB of growth between the second visit to a chapter and the tenth.
#include <benchmark/benchmark.h>

#include "engine/gfx/renderer.h"
#include "engine/host/host.h"
#include "story/action/flow/node_controller.h"
#include "tests/support/screens/action_chapter.h"

namespace {

using namespace quillmere;
using action::GameAdmin;

constexpr char kConversation[] = R"(<Root>
  <Script mainAction="MA_0" param='[{"type":"SA_4","param":"1[,]0"}]'/>
  <Script mainAction="MA_1" param='[{"type":"SA_1","param":"1[,]face_2[,]0[/]102[,]face_1[,]1"}]'/>
  <Script mainAction="MA_1" param='[{"type":"SA_0","param":"Three rules, and I have broken none of them yet, which on a night like this one must be some kind of record.[,]0[,]1[,][,]false"}]'/>
</Root>)";

double ResidentMiB() {
    return static_cast<double>(engine::Host::Memory().resident) / (1 << 20);
}

void StageConversation(drive::Driver& driver) {
    test::AgreeUntilLobby(driver);
    test::OpenActionChapter(driver);
    action::Node_Controller::Instance().LoadScript("conversation", kConversation);
    GameAdmin::Instance().ClickRunScript();
    test::AwaitLineEnd(driver);
}

/// One frame, in which the last line is typed again whenever it has ended.
void TypeForAFrame(drive::Driver& driver) {
    if (!GameAdmin::Instance().IsPlaying()) {
        action::Node_Controller::Instance().mCurIdx = 1;
        GameAdmin::Instance().ClickRunScript();
    }
    driver.Step();
}

void ActionFrameWhileTyping(benchmark::State& state) {
    drive::Driver driver;
    StageConversation(driver);
    for (auto _ : state) TypeForAFrame(driver);
}
BENCHMARK(ActionFrameWhileTyping)->Unit(benchmark::kMillisecond);

void ActionFrameWhileTypingDrawn(benchmark::State& state) {
    drive::Driver driver;
    StageConversation(driver);
    for (auto _ : state) {
        TypeForAFrame(driver);
        benchmark::DoNotOptimize(engine::Renderer::Current().ReadScreen());
    }
    state.counters["resident_MiB"] = ResidentMiB();
}
BENCHMARK(ActionFrameWhileTypingDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void ActionChapterVisitedTenTimes(benchmark::State& state) {
    drive::Driver driver;
    test::AgreeUntilLobby(driver);
    int visits = 0;
    double afterSecond = 0;
    for (auto _ : state) {
        test::OpenActionChapter(driver);
        driver.ReadUntil([] { return test::Shows({"Choice1"}); }, "the first choice");
        engine::Renderer::Current().ReadScreen();
        // The next visit reads the same lines again.
        GameAdmin::Instance().mGameData = {};
        GameAdmin::Instance().LeaveChapter();
        test::AwaitScene(driver, "Scene_DressRoom");
        if (++visits == 2) afterSecond = ResidentMiB();
    }
    state.counters["growth_MiB"] = ResidentMiB() - afterSecond;
}
BENCHMARK(ActionChapterVisitedTenTimes)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
