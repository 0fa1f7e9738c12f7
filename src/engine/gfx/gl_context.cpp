/*
 * Holds the process's single GL context in `sContext` and decides how frames reach a window. A
 * host calls `RequestAttributes`, creates its window and context, then calls `Adopt`; without a
 * host, `Require` makes a hidden context instead. Only `Adopt` sets `hasWindow`, which the window
 * queries and `SwapWindow` test first, so with a hidden context they report no window and swap
 * nothing.
 */
#include "engine/gfx/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <string_view>
#include <vector>

namespace quillmere::engine {
namespace {

// GL binds a context to the thread, not to a world, and making one takes a sixth of a second; so
// this is the process's, and holds nothing that a world could observe.
struct Context {
    int id = 0;
    // Counts up and is not reset by `Release`, so an id is not used twice: a first `Adopt` gives
    // 1, `Release` sets 0, and a `Require` after that gives 2.
    int lastId = 0;
    bool hasWindow = false;
    bool windowKeepsPixels = false;
    PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC swapWithDamage = nullptr;
};
Context sContext;

[[noreturn]] void Fail() {
    throw GlError(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());
}

void CreateHiddenContext() {
    // A video system that is already running keeps its driver; the override is for starting it
    // here, and outranks a driver named in the environment.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail();
    }
    GlContext::RequestAttributes();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) Fail();
    if (!SDL_GL_CreateContext(window)) {
        // `SDL_DestroyWindow` may overwrite SDL's error, so the reason is saved and set again for
        // `Fail` to report.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_SetError("%s", reason.c_str());
        Fail();
    }
}

// Compares whole names between spaces, as a plain search would also match a longer name that
// starts alike. A null list holds nothing.
bool HasExtension(const char* extensions, std::string_view name) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

/// Asks the window's surface to keep its pixels after a swap, and looks for a swap that names
/// what changed. Neither is needed: without them, every frame sends the whole picture.
void ExamineWindowSurface() {
    sContext.windowKeepsPixels = false;
    sContext.swapWithDamage = nullptr;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return;
    EGLint behaviour = 0;
    // A refusal is no failure here; reading the error clears it so that later checks do not see
    // it.
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) eglGetError();
    // An offscreen window is a pixel buffer, which a swap leaves as it is.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The surface is asked what it really does, since the request above can be refused.
    sContext.windowKeepsPixels =
        (driver && std::string_view(driver) == "offscreen") ||
        (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
         behaviour == EGL_BUFFER_PRESERVED);
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    for (const char* name :
         {"EGL_KHR_swap_buffers_with_damage", "EGL_EXT_swap_buffers_with_damage"}) {
        // KHR comes first, and EXT is tried only while no function has been found, also when the
        // lookup returned null.
        if (sContext.swapWithDamage || !HasExtension(extensions, name)) continue;
        const std::string function =
            std::string("eglSwapBuffersWithDamage") + (name[4] == 'K' ? "KHR" : "EXT");
        sContext.swapWithDamage = reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(
            eglGetProcAddress(function.c_str()));
    }
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

void GlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void GlContext::Adopt() {
    sContext.id = ++sContext.lastId;
    sContext.hasWindow = true;
    ExamineWindowSurface();
}

void GlContext::Release() {
    sContext.id = 0;
    sContext.hasWindow = false;
    sContext.windowKeepsPixels = false;
    sContext.swapWithDamage = nullptr;
}

bool GlContext::WindowKeepsPixels() {
    return sContext.hasWindow && sContext.windowKeepsPixels;
}

void GlContext::SwapWindow(std::span<const Rect> changed) {
    if (!sContext.hasWindow) return;
    // Each area becomes four integers, x, y, width and height from the lower left; fractions are
    // cut off, so areas are expected in whole pixels. With no areas, or when this call fails, the
    // plain swap below sends the whole picture.
    if (sContext.swapWithDamage && !changed.empty()) {
        std::vector<EGLint> rects;
        for (const Rect& area : changed) {
            rects.insert(rects.end(),
                         {static_cast<EGLint>(area.x), static_cast<EGLint>(area.y),
                          static_cast<EGLint>(area.width), static_cast<EGLint>(area.height)});
        }
        if (sContext.swapWithDamage(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW),
                                    rects.data(), static_cast<EGLint>(changed.size()))) {
            return;
        }
        eglGetError();
    }
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
}

void GlContext::Require() {
    // An adopted context has an id too, so a hidden one is not made beside it.
    if (sContext.id != 0) return;
    CreateHiddenContext();
    sContext.id = ++sContext.lastId;
}

std::optional<glm::ivec2> GlContext::WindowSize() {
    if (!sContext.hasWindow) return std::nullopt;
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &size.x, &size.y);
    return size;
}

int GlContext::Id() {
    return sContext.id;
}

GlDeviceInfo GlContext::DeviceInfo() {
    // GL calls need a current context, so this returns before the first of them.
    if (sContext.id == 0) return {};
    GlDeviceInfo info{GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION)};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    return info;
}

}  // namespace quillmere::engine
