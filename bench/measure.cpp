/*
 * Provides the clocks, drawing helpers and memory readings that the benchmarks share. Stopwatch
 * takes the difference of two readings of three clocks, TimeEach divides such a difference among
 * many calls, and ReportTyping uses both it and DrawAndFinish to judge a frame of typing.
 */
#include "bench/measure.h"

#include <string>

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <ctime>

#include "bench/bench.h"
#include "engine/gfx/image_decoder.h"
#include "engine/gfx/renderer.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "tools/drive/driver.h"

namespace quillmere::bench {
namespace {

double Milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The second clock belongs to the calling thread, so a Stopwatch must be made and read on the main
// thread for its figure to mean what it says.
Times Now() {
    return {Milliseconds(CLOCK_MONOTONIC), Milliseconds(CLOCK_THREAD_CPUTIME_ID),
            Milliseconds(CLOCK_PROCESS_CPUTIME_ID)};
}

}  // namespace

Stopwatch::Stopwatch() : mStart(Now()) {}

Times Stopwatch::Elapsed() const {
    const Times now = Now();
    return {now.wall - mStart.wall, now.mainThread - mStart.mainThread,
            now.process - mStart.process};
}

Times TimeEach(int calls, const std::function<void()>& body) {
    // The `<=` gives at least one warm-up call: 5 calls get one and 400 get 41. Whatever state the
    // body keeps carries on into the timed calls.
    for (int i = 0; i <= calls / 10; ++i) body();
    const Stopwatch watch;
    for (int i = 0; i < calls; ++i) body();
    const Times all = watch.Elapsed();
    return {all.wall / calls, all.mainThread / calls, all.process / calls};
}

void DrawAndFinish() {
    if (engine::Renderer::Current().DrawFrame()) glFinish();
}

void DrawWithItsPictures() {
    DrawAndFinish();
    // There may be no decoder in the world, and then one drawing is enough.
    auto* decoder = engine::World::Current().Find<engine::ImageDecoder>();
    while (decoder && decoder->Settle()) DrawAndFinish();
}

void RunUntil(engine::Window& window, const std::function<bool()>& done) {
    engine::World& world = engine::World::Current();
    world.On(engine::Phase::EndOfFrame).Add(window, [&] {
        // Once quitting has been requested, `done` is not asked again.
        if (!world.IsQuitRequested() && done()) world.RequestQuit();
    });
    window.Run(world);
}

double ResidentMiB() {
    return static_cast<double>(engine::Host::Memory().resident) / (1 << 20);
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in KiB, not in bytes, hence the smaller divisor.
    return static_cast<double>(usage.ru_maxrss) / (1 << 10);
}

void ReportTyping(drive::Driver& driver, std::string_view what,
                  const std::function<void()>& keepTyping) {
    const engine::Renderer& renderer = engine::Renderer::Current();
    // The pictures are decoded during the first line.
    for (int frame = 0; frame < 120; ++frame) {
        keepTyping();
        driver.Step();
        if (frame % 10 == 0) DrawAndFinish();
    }
    const Times frame = TimeEach(400, [&] {
        // Steps until the renderer's count goes up, so one call is one drawn frame and also pays
        // for the steps before it that drew nothing. The typing must sooner or later cause a
        // drawing, or this would not end.
        for (const std::int64_t drawn = renderer.FramesDrawn(); renderer.FramesDrawn() == drawn;) {
            keepTyping();
            driver.Step();
            DrawAndFinish();
        }
    });
    Report(std::string(what) + ", main thread a frame", frame.mainThread, AtMost(1, "ms"));
    Report("CPU of the whole process a frame", frame.process, AtMost(40, "ms"));
}

}  // namespace quillmere::bench
