#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/frame_stats.h"
#include "engine/gfx/geometry.h"
#include "engine/gfx/surface.h"

namespace quillmere::engine {

class Device;
struct Program;

/// Draws meshes on a surface as if in the order given, in as few draw calls as it can. What has not
/// been flushed when it dies is lost.
class Painter {
public:
    /// `time` is what animated shaders see. With a `limit` (whole pixels), nothing outside it
    /// changes.
    explicit Painter(Surface surface, float time = 0, std::optional<Rect> limit = std::nullopt);

    /// The deviation in pixels of the blur behind a material, on a surface of that height.
    static float BlurDeviation(const Material& material, float surfaceHeight);

    /// From now on, draws only within `viewport` (whole pixels) and through that transform.
    void SetView(Rect viewport, const Affine& worldToPixels);

    void Clear(Color color);
    void Draw(const DrawItem& item);
    /// Overwrites the viewport with the same part of `source`, seen through `material`.
    void Replace(Texture* source, const Material* material);
    /// Sends what the viewport holds through `material`.
    void PassThrough(const Material& material);
    /// Overwrites `area` (whole pixels) with the same pixels of `picture`, whose lower left lies
    /// at `corner`. It is drawn with what follows, where a copy would have the rasteriser stop.
    void Put(Texture& picture, Vec2 corner, Rect area);
    void Flush();

    const FrameStats& Stats() const { return mStats; }
    bool DrewAnimatedShader() const { return mDrewAnimatedShader; }

private:
    struct SoftMask {
        Texture* texture;
        Affine pixelsToMask;
        Vec4 mapping;

        bool operator==(const SoftMask&) const = default;
    };

    /// What the meshes of one draw call must have in common.
    struct BatchState {
        /// Only one: a software rasteriser samples all of a shader's textures for every pixel, and
        /// compiles the shader again for each combination of their kinds.
        Texture* texture = nullptr;
        /// None for all plain materials: their colour goes into the vertices.
        const Material* material = nullptr;
        Stencil stencil;
        std::optional<SoftMask> softMask;

        bool operator==(const BatchState&) const = default;
    };

    /// One draw call.
    struct Batch {
        BatchState state;
        /// Where each of its meshes lies.
        std::vector<Bounds> areas;
        std::vector<DeviceVertex> vertices;
        std::vector<std::uint32_t> indices;
        /// The pixels that its meshes can change, when each of them knows: it draws only there.
        std::optional<Bounds> shown;
    };

    struct Backdrop {
        Texture* sharp = nullptr;
        Texture* blurred = nullptr;
        float blurMix = 0;
    };

    Bounds Place(const DrawItem& item);
    /// False when the placed mesh came out wholly transparent.
    bool Colorize(const DrawItem& item);
    /// Whole pixels outside which the placed mesh draws nothing, since all that its texture shows
    /// there is clear; none when that cannot be told.
    std::optional<Bounds> ShownPixels(const DrawItem& item, const BatchState& state) const;
    BatchState StateOf(const DrawItem& item) const;
    /// A mesh joins an earlier batch if it overlaps nothing that is drawn after that one.
    Batch& BatchFor(const BatchState& state, const Bounds& area);
    void Append(const Mesh& mesh, const TriangleClipper* clipper, Batch& batch) const;

    void Submit(const Batch& batch);
    Backdrop TakeBackdrop(const Material& material) const;
    /// False when the scissor leaves nothing to draw on.
    bool BindSurface(bool withStencil, const std::optional<Bounds>& shown = std::nullopt);
    void BindStencil(const Stencil& stencil);
    void BindTextures(const Program& program, const BatchState& state, const Backdrop& backdrop);
    void BindParameters(const Program& program, const Material& material);

    Device& mDevice;
    Surface mSurface;
    float mTime;
    std::optional<Rect> mLimit;
    Rect mViewport;
    /// The viewport within the limit.
    Rect mScissor;
    Bounds mViewBounds;
    Affine mWorldToPixels;
    bool mBlending = true;
    bool mStencilCleared = false;

    std::vector<Batch> mBatches;
    /// The vertices of the mesh at hand.
    std::vector<DeviceVertex> mPlaced;

    FrameStats mStats;
    bool mDrewAnimatedShader = false;
};

}  // namespace quillmere::engine
