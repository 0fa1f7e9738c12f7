#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;

namespace quillmere::engine {

class World;

/// The desktop window: it feeds a world its input and shows its frames. It must outlive the world.
class Window : public Tracked {
public:
    /// Without a size it is the largest portrait that fits the display. Throws when there is no
    /// display or no OpenGL ES 3.0.
    Window(const std::string& title, std::optional<glm::ivec2> size);
    ~Window() override;

    /// The pixels that the game has: all of them, unless the window is wider than 3:4.
    glm::ivec2 Size() const;

    /// Runs frames until the window is closed, the process is told to end or the game quits.
    void Run(World& world);

    /// A message box of its own, for what keeps the game from starting. Nothing without a display.
    static void ShowMessage(const std::string& title, const std::string& text);

private:
    void Handle(const SDL_Event& event, World& world);
    void HandleWindow(const SDL_WindowEvent& event, World& world);
    void AnnounceResize(World& world);
    void FollowRequests();
    Vec2 ToScreen(int x, int y) const;
    [[noreturn]] void Fail(const std::string& what);
    void Close();

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mPaused = false;
    int mFramesUntilResized = 0;
};

}  // namespace quillmere::engine
