#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/base/math.h"

namespace quillmere::engine {
class HttpTransfer;
}

namespace quillmere::drive {

/// The game did not do what was expected of it.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What to tap: an object by its name, or a label by its text.
struct Target {
    std::string text;
    bool isLabel = false;
};

struct DriverOptions : app::Options {
    /// The game's flags and the driver's own.
    void Declare(CLI::App& cli);

    /// Empty starts the game without any scene.
    std::string scene{app::Game::kFirstScene};
    std::uint64_t seed = 1;
    /// Prints the game's log as it is written.
    bool verbose = false;
    /// The journey's name, for a shot that several journeys take.
    std::string journey;
    /// Where the pictures lie that a shot is compared with; empty compares none.
    std::filesystem::path keptShots;
    /// Keeps each shot there in place of comparing it.
    bool acceptShots = false;
};

/// Plays the real game without a display, on a virtual clock. Without a data folder in the options
/// it uses a fresh one. Every step throws `Failure` on a logged error that was not allowed.
class Driver {
public:
    static constexpr float kFrame = 1.f / 60;
    static constexpr float kPatience = 40;

    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// Quits and starts again with the same data folder. The server goes on running.
    /// Moves the clock of the game and its server on, as if that much time had passed.
    void MoveClock(std::chrono::seconds seconds) { mClockShiftSeconds += seconds.count(); }
    void Restart();

    void Step();
    void RunFor(float seconds);
    /// Moves the clock of the game and of the server on by whole days at once.
    void SkipDays(int days) { mSkippedDays += days; }
    /// Steps until `done`; `what` names it in the failure after `seconds` of game time.
    void WaitUntil(const std::function<bool()>& done, std::string_view what,
                   float seconds = kPatience);

    /// Waits until a tap would reach the target and it holds still, then taps.
    void Tap(const Target& target);
    /// Points are pixels from the lower left.
    void TapAt(engine::Vec2 point);
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.3f);
    void Type(const std::string& text);
    void Back();
    /// The player switches to another application and comes back.
    void PauseAndResume();
    /// Taps through a story, and never on one of its buttons.
    void ReadUntil(const std::function<bool()>& done, std::string_view what);

    void SaveScreenshot(const std::filesystem::path& file);
    /// Saves the screen into the shot folder as `name`, and compares it with its kept picture.
    void Shot(const std::string& name);

    standin::LocalServer& Server();
    void AddFault(std::string_view path, std::string_view kind, int count = 1);
    /// From now on, logged errors that contain the text are expected, and so are those since the
    /// last step, such as the ones of the game's start.
    void AllowError(std::string text);
    const std::vector<std::string>& Log() const { return mLog; }
    bool HasQuit() const { return mGame->GetWorld().IsQuitRequested(); }
    const DriverOptions& GetOptions() const { return mOptions; }

private:
    /// The folder that the driver made, which goes with it.
    struct ScratchFolder {
        std::filesystem::path path;
        ~ScratchFolder();
    };

    void Record(engine::LogLevel level, std::string_view line);
    void AwaitServer();
    void AwaitPictures();

    DriverOptions mOptions;
    ScratchFolder mScratch;
    std::vector<std::string> mLog;
    std::vector<std::string> mAllowedErrors;
    std::vector<std::string> mUnexpectedErrors;
    engine::LogRedirect mRedirect;
    /// Read by the server's threads, as their clock.
    std::atomic<std::int64_t> mFrames = 0;
    std::atomic<int> mSkippedDays = 0;
    /// Added to the clock of the game and its server: a journey may move on to another day.
    std::atomic<std::int64_t> mClockShiftSeconds = 0;
    /// Those that the server is holding, as a "timeout" fault told it to.
    std::vector<std::weak_ptr<engine::HttpTransfer>> mStalledTransfers;
    std::unique_ptr<app::Game> mGame;
};

/// The objects that a target stands for right now.
std::vector<engine::Ref<engine::Object>> Find(const Target& target);

}  // namespace quillmere::drive
