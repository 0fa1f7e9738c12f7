// The driver's clock is virtual, so these times are work alone: the logo, the curtains and the
// gauge cost only the frames that they step through.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/gfx/renderer.h"
#include "tests/support/screens/launch.h"

namespace {

using namespace quillmere;

/// Settings, the local server, the first scene and one drawn frame, with a fresh data folder.
void LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<drive::Driver> driver(std::in_place);
        driver->Step();
        engine::Renderer::Current().ReadScreen();
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// With every download, and the driver's search for the buttons to tap.
void FirstLaunchToLobby(benchmark::State& state) {
    std::optional<drive::Driver> driver;
    for (auto _ : state) {
        state.PauseTiming();
        driver.emplace();
        state.ResumeTiming();
        test::AgreeUntilLobby(*driver);
    }
}
BENCHMARK(FirstLaunchToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void LaterLaunchToLobby(benchmark::State& state) {
    drive::Driver driver;
    test::AgreeUntilLobby(driver);
    for (auto _ : state) {
        state.PauseTiming();
        driver.Restart();
        state.ResumeTiming();
        test::AwaitScene(driver, "Scene_Main");
    }
}
BENCHMARK(LaterLaunchToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
