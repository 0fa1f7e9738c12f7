#include "engine/gfx/gl_context.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace quillmere::engine {
namespace {

// GL binds a context to the thread, not to a world, and making one takes a sixth of a second; so
// this is the process's, and holds nothing that a world could observe.
struct Context {
    int id = 0;
    int lastId = 0;
    bool hasWindow = false;
};
Context sContext;

[[noreturn]] void Fail() {
    throw GlError(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());
}

void CreateHiddenContext() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail();
    }
    GlContext::RequestAttributes();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) Fail();
    if (!SDL_GL_CreateContext(window)) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_SetError("%s", reason.c_str());
        Fail();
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
}

void GlContext::Release() {
    sContext.id = 0;
    sContext.hasWindow = false;
}

void GlContext::Require() {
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
    if (sContext.id == 0) return {};
    GlDeviceInfo info{GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION)};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    return info;
}

}  // namespace quillmere::engine
