/*
 * Opens an SDL window with an OpenGL ES context and drives a world through it. Run is the main
 * loop: a pass hands waiting events to Handle, steps the world unless paused, announces a settled
 * resize, brings SDL's screen saver and text input in line with what the game asks for, then
 * sleeps until the next frame is due. Pointer positions go through ToScreen, which turns SDL's
 * points, counted from the top left, into the game's pixels, counted from the bottom left.
 */
#include "engine/host/window.h"

#include <SDL.h>
#include <chrono>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/canvas/input.h"
#include "engine/gfx/gl_context.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "engine/host/host.h"
#include "engine/host/system_opener.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

/// After a long hitch the game goes on from where it was.
constexpr float kLongestFrame = 1.f / 3;

/// Width over height. The game is laid out for nothing wider; a wider window gets bars.
constexpr float kWidestShape = 3.f / 4;
// A further size event starts this count again, so a window being dragged is announced only once
// its size has held still for a few frames.
constexpr int kResizeSettlingFrames = 6;

constexpr std::pair<SDL_Keycode, EditKey> kEditKeys[] = {
    {SDLK_BACKSPACE, EditKey::Backspace}, {SDLK_DELETE, EditKey::Delete},
    {SDLK_LEFT, EditKey::Left},           {SDLK_RIGHT, EditKey::Right},
    {SDLK_HOME, EditKey::Home},           {SDLK_END, EditKey::End},
    {SDLK_RETURN, EditKey::Enter},        {SDLK_KP_ENTER, EditKey::Enter},
};

// Takes nine tenths of the usable height, at most 1280, rounded down to a multiple of 16 so that
// the 9:16 width comes out whole. With 768 usable that is 691, then 688, and a window of 387 by
// 688.
glm::ivec2 FittingSize() {
    SDL_Rect usable{0, 0, 1366, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int height = std::min(usable.h * 9 / 10, 1280) / 16 * 16;
    return {height * 9 / 16, height};
}

/// The environment overrules each of these.
void SetHints() {
    // Left to itself SDL tries every driver, noisily, and settles for one that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    // Through GLX, a context that cannot be made ends the process inside Xlib.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    // A held Escape counts once, while the editing keys below repeat as long as they are held.
    if (key.keysym.sym == SDLK_ESCAPE && !key.repeat) input.FeedBack();
    for (const auto& [code, edit] : kEditKeys) {
        if (key.keysym.sym == code) input.FeedKey(edit);
    }
}

}  // namespace

Window::Window(const std::string& title, std::optional<glm::ivec2> size) {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error("there is no display to open a window on");
    }
    // SDL reads the OpenGL attributes when the window is made, so they must be set first.
    GlContext::RequestAttributes();
    if (!size) size = FittingSize();
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size->x, size->y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) Fail("cannot open a window with OpenGL ES 3.0");
    SDL_SetWindowMinimumSize(mWindow, 180, 320);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) Fail("there is no OpenGL ES 3.0");
    SDL_GL_SetSwapInterval(1);
    GlContext::Adopt();
}

Window::~Window() {
    Close();
}

// A constructor that throws gets no destructor call, so this closes what was already opened. The
// message is built first, because closing may replace SDL's last error.
void Window::Fail(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    Close();
    throw std::runtime_error(message);
}

void Window::Close() {
    if (mContext) {
        GlContext::Release();
        SDL_GL_DeleteContext(mContext);
    }
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    // At 1000 by 800 pixels the game gets 600 by 800, which leaves a bar of 200 on either side.
    const glm::ivec2 whole = GlContext::WindowSize().value();
    return {std::min(whole.x, static_cast<int>(static_cast<float>(whole.y) * kWidestShape)),
            whole.y};
}

void Window::ShowMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

void Window::Run(World& world) {
    using Clock = std::chrono::steady_clock;
    AudioOutput::Current().OpenDevice();
    if (const char* home = SDL_getenv("HOME")) {
        Host::Current().galleryFolder = std::filesystem::path(home) / "Pictures";
    }
    Host::Current().urlOpener = SystemOpener{};
    world.On(Phase::Draw).Add(*this, [] {
        Renderer& renderer = Renderer::Current();
        if (renderer.DrawFrame() && !renderer.Presented().empty()) {
            GlContext::SwapWindow(renderer.Presented());
        }
    });

    for (auto last = Clock::now(); !world.IsQuitRequested();) {
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, world);
        const auto now = Clock::now();
        // `last` moves on in paused passes too, so the time spent paused does not reach the world
        // as one long step.
        const std::chrono::duration<float> elapsed = now - std::exchange(last, now);
        if (!mPaused) world.Step(std::min(elapsed.count(), kLongestFrame));
        AnnounceResize(world);
        FollowRequests();
        // The lower bound of 1 keeps a rate of zero out of the division below. At 60 a pass lasts
        // 16500 microseconds, counted from `now`, so the work done in it is included.
        const int rate = mPaused ? 10 : std::max(Host::Current().targetFrameRate, 1);
        // A little early, so that a display's own pace is not missed.
        std::this_thread::sleep_until(now + std::chrono::microseconds(990'000 / rate));
    }
    world.NotifyQuit();
}

void Window::Handle(const SDL_Event& event, World& world) {
    Input& input = Input::Current();
    switch (event.type) {
        case SDL_QUIT: return world.RequestQuit();
        case SDL_APP_LOWMEMORY: return Host::Current().onLowMemory.Invoke();
        case SDL_WINDOWEVENT: return HandleWindow(event.window, world);
        case SDL_KEYDOWN: return HandleKey(event.key, input);
        case SDL_TEXTINPUT: return input.FeedText(event.text.text);
        case SDL_TEXTEDITING: return input.FeedComposition(event.edit.text);
        case SDL_MOUSEMOTION:
            return input.FeedPointerMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL:
            // Scrolling to the right moves what is shown to the left.
            return input.FeedWheel({-event.wheel.preciseX, event.wheel.preciseY},
                                   ToScreen(event.wheel.mouseX, event.wheel.mouseY));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 point = ToScreen(event.button.x, event.button.y);
            return event.button.state == SDL_PRESSED ? input.FeedPointerDown(point)
                                                     : input.FeedPointerUp(point);
        }
    }
}

void Window::HandleWindow(const SDL_WindowEvent& event, World& world) {
    const auto setPaused = [&](bool paused) {
        if (std::exchange(mPaused, paused) != paused) world.NotifyPause(paused);
    };
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetSize(Size().x, Size().y);
            mFramesUntilResized = kResizeSettlingFrames;
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED: return Renderer::Current().Invalidate();
        case SDL_WINDOWEVENT_LEAVE: return Input::Current().FeedPointerLeave();
        case SDL_WINDOWEVENT_MINIMIZED: return setPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return setPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return world.NotifyFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::Current().FeedCancel();
            return world.NotifyFocus(false);
    }
}

/// A phone's screen changes its size along with a focus notice, so that is when screens refit.
void Window::AnnounceResize(World& world) {
    // Zero means that nothing is pending. Otherwise a pass takes one off, and the one that reaches
    // zero sends the notice: the sixth, counting the pass that saw the size change.
    if (mFramesUntilResized == 0 || --mFramesUntilResized > 0) return;
    world.NotifyFocus(SDL_GetKeyboardFocus() == mWindow);
}

void Window::FollowRequests() {
    const bool keepAwake = Host::Current().keepScreenAwake;
    // Equal values mean disagreement here: one is the wish to stay awake, the other whether the
    // screen saver may start.
    if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    const Input& input = Input::Current();
    if (input.IsTextInputActive() == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (!input.IsTextInputActive()) return SDL_StopTextInput();
    const Rect area = input.TextInputArea();
    // This undoes ToScreen: the window's corner gives the offset, and one point to the right gives
    // the pixels per point. With an origin of (-200, 800) and a scale of 2, an area at (100, 600)
    // of 200 by 50 lands at (150, 75), 100 by 25.
    const Vec2 origin = ToScreen(0, 0);
    const float scale = ToScreen(1, 0).x - origin.x;
    const SDL_Rect place{int((area.x - origin.x) / scale), int((origin.y - area.Max().y) / scale),
                         int(area.width / scale), int(area.height / scale)};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

// In a window of 500 by 400 points and 1000 by 800 pixels, (250, 100) is flipped to (250, 300),
// scaled to (500, 600) and, less the bar of 200, becomes (300, 600). Points over the left bar come
// out negative.
Vec2 Window::ToScreen(int x, int y) const {
    glm::ivec2 points;
    SDL_GetWindowSize(mWindow, &points.x, &points.y);
    const glm::ivec2 whole = GlContext::WindowSize().value();
    const Vec2 bar((whole.x - Size().x) / 2, 0);
    return Vec2(x, points.y - y) * Vec2(whole) / Vec2(glm::max(points, 1)) - bar;
}

}  // namespace quillmere::engine
