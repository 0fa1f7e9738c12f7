/*
 * Runs the game frame by frame on a virtual clock and plays the part of the person at the screen.
 * The input methods feed Input and then call Step, which waits for the server and the pictures,
 * moves the frame counter and the world on, and throws for an error that Record has gathered from
 * the log. Restart builds the game around a clock made from the frame counter, the skipped days
 * and the shift, so these carry on from one game to the next. Waiting methods poll a condition
 * between steps and count their limit in frames.
 */
#include "tools/drive/driver.h"

#include <thread>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input.h"
#include "engine/gfx/image_decoder.h"
#include "engine/gfx/renderer.h"
#include "engine/host/allocator.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "standin/server/local_server.h"
#include "tools/drive/pictures.h"
#include "tools/drive/screen_reader.h"
#include "tools/drive/script.h"

namespace quillmere::drive {

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Noon UTC, so without skipped days or a shift the UTC date first changes after 12 hours of game
// time, which is 2,592,000 frames.
constexpr auto kFirstDay = std::chrono::sys_days(2027y / std::chrono::March / 14) + 12h;
/// What the game is told that it takes, as it is told the time: the real figures change with
/// every run.
constexpr MemoryFigures kMemory{
    .allocated = 96 << 20, .reserved = 128 << 20, .resident = 192 << 20};

// Several objects may share a name or a text. Those that a tap cannot reach now are passed over,
// and nothing is returned if none can be reached.
std::optional<Vec2> FirstTapPoint(const Target& target) {
    for (const Ref<Object>& object : Find(target)) {
        if (const auto point = TapPoint(*object)) return point;
    }
    return std::nullopt;
}

bool IsOver(const std::weak_ptr<HttpTransfer>& entry) {
    const auto transfer = entry.lock();
    return !transfer || transfer->IsDone();
}

}  // namespace

std::vector<Ref<Object>> Find(const Target& target) {
    return target.isLabel ? VisibleLabels(target.text) : VisibleObjects(target.text);
}

Driver::ScratchFolder::~ScratchFolder() {
    // The path is set only for a folder that the driver made, so a data folder from the options is
    // left alone. The error code keeps the removal from throwing out of a destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void DriverOptions::Declare(CLI::App& cli) {
    // CLI11 keeps references to these fields, so the options must stay where they are until
    // parsing is done.
    app::Options::Declare(cli);
    cli.add_option("--scene", scene, "The first scene, or none");
    cli.add_option("--seed", seed, "Seeds the game's random source");
    cli.add_flag("--verbose", verbose, "Prints the game's log");
}

Driver::Driver(DriverOptions options)
    : mOptions(std::move(options)),
      mRedirect([this](LogLevel level, std::string_view line) { Record(level, line); }) {
    if (mOptions.dataDir.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "quillmere-drive-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a string that may be changed,
        // and pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        mOptions.dataDir = mScratch.path = pattern;
    }
    if (mOptions.language.empty()) mOptions.language = "en";
    Restart();
}

// Members are destroyed in reverse order, so the game is gone before mScratch removes the folder
// that it worked in.
Driver::~Driver() = default;

void Driver::Restart() {
    // The server is taken out before the game goes, so that it lives on and can be handed to the
    // next one. On the first call, from the constructor, there is neither.
    const auto server = mGame ? mGame->Server() : nullptr;
    if (mGame) mGame->GetWorld().NotifyQuit();
    // Without this the old game would be destroyed only after the new one had been built, and both
    // would be open on the same data folder for a while.
    mGame.reset();
    // The clock reads the driver's own fields, so the driver must outlive whatever holds it. The
    // frame counter is not reset on a restart, so game time never jumps back there.
    const auto clock = [this] {
        return kFirstDay + mSkippedDays.load() * std::chrono::days(1) +
               mFrames.load() * 16'666'667ns + std::chrono::seconds(mClockShiftSeconds);
    };
    mGame = std::make_unique<app::Game>(mOptions, WorldOptions{mOptions.seed, clock}, server);
    ReportMemoryFigures(kMemory);
    if (!mOptions.scene.empty()) mGame->Start(mOptions.scene);
}

void Driver::Record(LogLevel level, std::string_view line) {
    if (mOptions.verbose) fmt::print("[{:7.2f}] {}\n", static_cast<float>(mFrames) * kFrame, line);
    mLog.emplace_back(line);
    const auto allows = [&](const std::string& text) { return line.find(text) != line.npos; };
    // An allowed text may stand anywhere in the line; an empty one is found in every line and
    // would allow all errors. The error is only noted here, and Step throws it once the world's
    // step is over.
    if (level == LogLevel::Error && std::ranges::none_of(mAllowedErrors, allows)) {
        mUnexpectedErrors.emplace_back(line);
    }
}

void Driver::AllowError(std::string text) {
    // The text is still needed for this search, so it is moved into the list only afterwards.
    std::erase_if(mUnexpectedErrors,
                  [&](const std::string& line) { return line.find(text) != line.npos; });
    mAllowedErrors.push_back(std::move(text));
}

void Driver::Step() {
    AwaitServer();
    AwaitPictures();
    // And for a download's check, for the same reason.
    Bundle::HoldFramesForChecks();
    // Counted before the world steps, so the clock already shows the new frame's time while the
    // game runs it.
    ++mFrames;
    mGame->GetWorld().Step(kFrame);
    if (mUnexpectedErrors.empty()) return;
    // The list is emptied as it is thrown, so a caller that catches the failure can go on
    // stepping. Only the first error is named; the others remain in the log.
    throw Failure("the game logged: " + std::exchange(mUnexpectedErrors, {}).front());
}

/// Holds the virtual clock while the server answers, so that a run does not depend on the speed of
/// the machine. A request that was told to stall is left to time out.
void Driver::AwaitServer() {
    Http* http = mGame->GetWorld().Find<Http>();
    if (!http) return;
    std::erase_if(mStalledTransfers, IsOver);
    // Stalled requests may stay in flight without holding the frame. With three in flight and one
    // of them stalled, the loop ends when one is left.
    auto stalled = std::ssize(mStalledTransfers);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (http->TransfersInFlight() > stalled && std::chrono::steady_clock::now() < deadline) {
        http->WaitForTransfers(2ms);
        if (mGame->Server()) stalled += mGame->Server()->TakeNewStalls();
    }
    // What is still in flight now counts as stalled from here on. That includes a request that
    // outlasted the 30 s of real time, so later frames do not wait for it again.
    mStalledTransfers = http->Transfers();
    // A slow answer is slow in the game's time too, which then runs as the real time does.
    if (mGame->Server() && mGame->Server()->SlowAnswersDue() > 0) {
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
    }
}

/// Holds the clock too while pictures that the last frame asked for are decoded, so that each
/// shows exactly one frame after it was first drawn.
void Driver::AwaitPictures() {
    if (auto* decoder = mGame->GetWorld().Find<ImageDecoder>()) decoder->Settle();
}

void Driver::RunFor(float seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) Step();
}

void Driver::WaitUntil(const std::function<bool()>& done, std::string_view what, float seconds) {
    // The limit is a frame number, because done may run frames itself, as the taps in ReadUntil
    // do. For 40 s it lies 2400 frames ahead.
    const std::int64_t lastFrame = mFrames + std::lround(seconds / kFrame);
    // A condition that already holds costs no frame. Otherwise it is asked after every second
    // frame, and once more past the limit before the wait fails.
    while (!done()) {
        if (mFrames > lastFrame) throw Failure(fmt::format("waited {} s for {}", seconds, what));
        Step();
        Step();
    }
}

void Driver::Tap(const Target& target) {
    std::optional<Vec2> point;
    const auto holdsStill = [&] {
        // Compares the point with that of the last check, two frames earlier. The first check has
        // nothing to compare with, so even a target at rest takes two frames.
        const auto before = std::exchange(point, FirstTapPoint(target));
        return point && before && glm::distance(*point, *before) < 2;
    };
    WaitUntil(holdsStill, fmt::format("a tap to be able to reach {}", target.text));
    TapAt(*point);
}

void Driver::TapAt(Vec2 point) {
    if (const auto hit = mOptions.verbose ? HitTest(point) : nullptr) {
        LogInfo("Tap on " + hit->GetObject().Path());
    }
    // Press, release and leave each get a frame of their own, so the game can see the pointer down
    // before it goes up. A tap takes three frames.
    Input::Current().FeedPointerDown(point);
    Step();
    Input::Current().FeedPointerUp(point);
    Step();
    Input::Current().FeedPointerLeave();
    Step();
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
    // At least one move is made, even for 0 seconds, and it also keeps the division below from
    // being by zero. The last move lands exactly on the end point.
    const float frames = std::max(std::round(seconds / kFrame), 1.f);
    Input::Current().FeedPointerDown(from);
    Step();
    for (float frame = 1; frame <= frames; ++frame) {
        Input::Current().FeedPointerMove(Lerp(from, to, frame / frames));
        Step();
    }
    Input::Current().FeedPointerUp(to);
    Step();
    Input::Current().FeedPointerLeave();
}

void Driver::Type(const std::string& text) {
    if (!Input::Current().IsTextInputActive()) throw Failure("no text field has the keyboard");
    Input::Current().FeedText(text);
    Step();
}

void Driver::Back() {
    if (mOptions.verbose) LogInfo("Back key");
    Input::Current().FeedBack();
    Step();
    Step();
}

void Driver::PauseAndResume() {
    World& world = mGame->GetWorld();
    // The losses of focus and pause are undone in reverse order. No frame runs in between, so the
    // game's clock stands still while it is away.
    world.NotifyFocus(false);
    world.NotifyPause(true);
    world.NotifyPause(false);
    world.NotifyFocus(true);
    Step();
}

void Driver::ReadUntil(const std::function<bool()>& done, std::string_view what) {
    constexpr int kFramesBetweenTaps = 15;
    constexpr float kLongestRead = 600;
    std::int64_t nextTap = mFrames + kFramesBetweenTaps;
    const auto tapUnlessDone = [&] {
        if (done()) return true;
        if (mFrames < nextTap) return false;
        // Set before the tap, whose own three frames therefore count towards the 15, or a quarter
        // of a second. The story is asked whether it is done before and after each tap, so no tap
        // follows its end.
        nextTap = mFrames + kFramesBetweenTaps;
        if (const auto point = BackdropPoint()) TapAt(*point);
        return done();
    };
    WaitUntil(tapUnlessDone, what, kLongestRead);
}

void Driver::SaveScreenshot(const std::filesystem::path& file) {
    WriteFile(file, EncodePng(Renderer::Current().ReadScreen()));
}

void Driver::Shot(const std::string& name) {
    const Bitmap screen = Renderer::Current().ReadScreen();
    // Written before the comparison, so the picture is there however that turns out.
    WriteFile(ShotFolder() / name, EncodePng(screen));
    if (!mOptions.keptShots.empty()) {
        CompareWithKept(screen, mOptions.keptShots / name, mOptions.acceptShots);
    }
}

standin::LocalServer& Driver::Server() {
    if (!mGame->Server()) throw Failure("the game is not using the local server");
    return *mGame->Server();
}

void Driver::AddFault(std::string_view path, std::string_view kind, int count) {
    Server().AddFault(path, kind, count);
}

}  // namespace quillmere::drive
