#pragma once

#include <compare>
#include <string>
#include <vector>

namespace quillmere::engine {

class Shader;

/// Texture units after the main texture, which has unit 0.
inline constexpr int kBehindUnit = 1;
inline constexpr int kBlurredUnit = 2;
inline constexpr int kSoftMaskUnit = 3;
inline constexpr int kFirstParameterUnit = 4;

/// What a shader is compiled with. Each feature costs on every pixel, so each is left out of the
/// draw calls that do not use it.
struct ProgramFeatures {
    bool softMask = false;
    /// Leaves the transparent pixels of a mask out of the stencil buffer.
    bool cutOut = false;

    auto operator<=>(const ProgramFeatures&) const = default;
};

/// A shader compiled for the current context, which frees it.
struct Program {
    /// Throws `GlError` with the compiler's words.
    static Program Compile(const Shader& shader, ProgramFeatures features);

    struct ParameterLocation {
        int value;
        /// A texture's scale and offset.
        int mapping;
    };

    unsigned name = 0;
    int surfaceSize = -1;
    int time = -1;
    int blurMix = -1;
    int maskRowX = -1;
    int maskRowY = -1;
    int maskUv = -1;
    /// In the order of the shader's parameters.
    std::vector<ParameterLocation> parameters;
};

}  // namespace quillmere::engine
