#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/geometry.h"
#include "engine/gfx/program.h"
#include "engine/gfx/texture_budget.h"

namespace quillmere::engine {

class RenderTarget;
class Texture;

/// What all drawing on the current GL context shares: compiled shaders, the vertex stream and
/// working pictures. None of it carries anything over from one draw to the next.
class Device {
public:
    enum class Scratch { Behind, Half, Quarter, QuarterSpare };

    /// Creates the context on first need.
    static Device& Current();

    /// None for a shader that does not compile, which is logged once.
    const Program* ProgramFor(const Shader& shader, ProgramFeatures features);

    TextureBudget& Budget() { return mBudget; }
    Texture& White() { return *mWhite; }
    Texture& Transparent() { return *mTransparent; }
    /// A working picture of that size, with any content.
    RenderTarget& ScratchTarget(Scratch which, int width, int height);

    void DrawTriangles(const std::vector<DeviceVertex>& vertices,
                       const std::vector<std::uint32_t>& indices);

private:
    Device();

    int mContextId;
    TextureBudget mBudget;
    std::map<ProgramFeatures, std::map<std::string, std::optional<Program>, std::less<>>> mPrograms;
    std::shared_ptr<Texture> mWhite;
    std::shared_ptr<Texture> mTransparent;
    std::map<Scratch, std::shared_ptr<RenderTarget>> mScratch;
};

}  // namespace quillmere::engine
