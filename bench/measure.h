#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace quillmere::engine {
class Window;
}
namespace quillmere::drive {
class Driver;
}

namespace quillmere::bench {

inline constexpr float kFrame = 1.f / 60;
inline constexpr glm::ivec2 kWindowSize{720, 1280};

/// Milliseconds that have gone by on each clock.
struct Times {
    double wall = 0;
    double mainThread = 0;
    /// The CPU time of all threads, the rasteriser's and the local server's among them.
    double process = 0;
};

class Stopwatch {
public:
    Stopwatch();
    Times Elapsed() const;

private:
    Times mStart;
};

/// The mean cost of a call, after a tenth as many calls to warm up.
Times TimeEach(int calls, const std::function<void()>& body);

/// Draws the frame, if it needs drawing, and waits for its pixels. The rasteriser has threads of
/// its own, so the main thread's clock gets all of the drawing but the rasterising.
void DrawAndFinish();
/// The same, then again for as long as pictures that it asked for become ready: what the player
/// sees a frame or two later.
void DrawWithItsPictures();

/// Reports the cost of a frame while a line types, as `what`. `keepTyping` starts the line again
/// whenever it has ended; the cost is shared among the frames that were drawn, so that a pause
/// does not flatter it.
void ReportTyping(drive::Driver& driver, std::string_view what,
                  const std::function<void()>& keepTyping);

/// Runs the window's loop until `done`, which is asked after each frame has been shown.
void RunUntil(engine::Window& window, const std::function<bool()>& done);

double ResidentMiB();
double PeakResidentMiB();

}  // namespace quillmere::bench
