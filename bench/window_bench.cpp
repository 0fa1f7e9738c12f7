// The game as `main` runs it: with a window, and on its loop where real time matters.
#include <GLES3/gl3.h>

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/audio/audio_output.h"
#include "engine/gfx/image_decoder.h"
#include "engine/gfx/renderer.h"
#include "engine/host/window.h"
#include "engine/io/folders.h"
#include "tests/support/screens/story.h"

namespace quillmere::bench {
namespace {

using namespace engine;

void FirstFrame() {
    const LogRedirect quiet([](LogLevel, std::string_view) {});
    Folders scratch;
    Window window("Quillmere", kWindowSize);
    app::Game game({.dataDir = scratch.Data(), .size = kWindowSize},
                   {.wallClock = std::chrono::system_clock::now});
    game.Start();
    RunUntil(window, [] {
        if (Renderer::Current().FramesDrawn() == 0) return false;
        glFinish();
        Report("from the start of the process to the first frame", MsSinceProcessStart(),
               AtMost(500, "ms"));
        return true;
    });
}

/// On the driver's clock the logo, the curtains and the gauge cost only the frames that they step
/// through. The lobby's first picture is drawn, with all the decoding that it needs.
void ReportWorkToLobby(drive::Driver& driver, std::string_view figure) {
    driver.Step();
    DrawAndFinish();
    const Stopwatch watch;
    test::AgreeUntilLobby(driver);
    driver.RunFor(1);
    DrawWithItsPictures();
    Report(figure, watch.Elapsed().wall, AtMost(500, "ms"));
}

void WorkToLobby() {
    drive::Driver driver;
    ReportWorkToLobby(driver, "work from the first frame to the lobby, first launch");
    driver.Restart();
    ReportWorkToLobby(driver, "the same on a later launch");
}

/// A later launch in a window, in real time: the logo, the requests of the start and the curtains
/// all take as long as they do for the player, until the lobby is open with its pictures in.
void LaterLaunchToLobby() {
    Window window("Quillmere", kWindowSize);
    drive::Driver driver;
    test::AgreeUntilLobby(driver);
    driver.RunFor(1);
    const Stopwatch watch;
    driver.Restart();
    bool arrived = false;
    RunUntil(window, [&] {
        if (!arrived) {
            arrived = test::IsOnScene("Scene_Main");
            return false;
        }
        // Done once a drawn frame holds every picture that it asked for.
        auto* decoder = World::Current().Find<ImageDecoder>();
        if (decoder && decoder->Settle()) return false;
        Report("a later launch to the lobby in a window", watch.Elapsed().wall / 1000,
               AtMost(3.5, "s"));
        return true;
    });
}

/// A page of the lobby without a turning banner, with the music playing.
void StillScreen() {
    constexpr double kSettleSeconds = 1;
    constexpr double kWatchSeconds = 4;
    Window window("Quillmere", kWindowSize);
    drive::Driver driver;
    AudioOutput::Current().OpenDevice();
    test::ReachQuietLobby(driver);
    driver.Tap({"tabStash"});
    driver.RunFor(6);

    const double settled = GetTime().realNow + kSettleSeconds;
    std::optional<Stopwatch> watch;
    std::int64_t drawnBefore = 0;
    RunUntil(window, [&] {
        const std::int64_t drawn = Renderer::Current().FramesDrawn();
        if (!watch && GetTime().realNow > settled) {
            watch.emplace();
            drawnBefore = drawn;
        }
        if (GetTime().realNow < settled + kWatchSeconds) return false;
        const Times spent = watch->Elapsed();
        Report("frames drawn of a still screen", static_cast<double>(drawn - drawnBefore),
               AtMost(0));
        Report("its share of a core, all threads", 100 * spent.process / spent.wall,
               AtMost(3, "%"));
        return true;
    });
}

const Benchmark kFirstFrame("start.first_frame", 5, FirstFrame);
const Benchmark kToLobby("start.lobby", 5, WorkToLobby);
const Benchmark kLaterLaunch("start.window_lobby", 3, LaterLaunchToLobby);
const Benchmark kStill("lobby.still", 3, StillScreen);

}  // namespace
}  // namespace quillmere::bench
