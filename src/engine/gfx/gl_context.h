#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/base/math.h"

namespace quillmere::engine {

/// There is no usable OpenGL ES 3.0, or a shader does not compile.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the graphics device says about itself.
struct GlDeviceInfo {
    std::string vendor;
    std::string renderer;
    std::string version;
    int maxTextureSize = 0;
};

/// The process's one GL context. It is the host's window's if there is one; otherwise a hidden one
/// is made on first need, so a run that never draws never pays for it.
class GlContext {
public:
    /// The host calls this before it creates its SDL window: ES 3.0 with a stencil buffer.
    static void RequestAttributes();
    /// The host calls this once its window's context is current; frames then go to that window.
    static void Adopt();
    /// The host calls this before it deletes that context.
    static void Release();

    /// Makes sure that there is a current context; throws `GlError` when none can be had.
    static void Require();
    /// The pixels of the host's window; none without one.
    static std::optional<glm::ivec2> WindowSize();
    /// Whether the window's buffer keeps its pixels from one frame to the next, so that a frame
    /// need only draw on it what changed.
    static bool WindowKeepsPixels();
    /// Shows what was drawn on the window. `changed` (pixels from the lower left) holds all that
    /// differs from the frame shown before; where the window system can, only that is sent.
    static void SwapWindow(std::span<const Rect> changed);
    /// Tells contexts apart, since GL objects die with theirs; 0 while there is none.
    static int Id();

    /// Empty while there is no context: asking does not make one.
    static GlDeviceInfo DeviceInfo();
};

}  // namespace quillmere::engine
