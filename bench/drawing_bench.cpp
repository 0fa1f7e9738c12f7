/*
 * Times the renderer alone on a long scrolling list, once plain and once under a full-screen blur.
 * Rows builds its meshes and textures once and, for each frame, only lists what to draw at the
 * current scroll position. The loop changes that position, forces a new frame and waits until the
 * pixels are done.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/gfx/drawable.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

/// The renderer's share of a long list: 200 rows of five images and a label of twenty glyphs.
class Rows final : public Drawable {
public:
    Rows() {
        for (auto& icon : mIcons) icon = Texture::FromBitmap(Bitmap(64, 64, {200, 90, 140, 200}));
        mBackdrop.AddQuad({0, 0, 720, 1280}, {0, 0, 1, 1}, {27, 24, 48, 255});
        mImage.AddQuad({0, 0, 56, 56}, {0, 0, 1, 1}, {});
        // All twenty glyphs share one mesh, so a label is a single entry in the draw list.
        for (int i = 0; i < 20; ++i) mLabel.AddQuad({i * 16.f, 0, 14, 24}, {0, 0, 0.1f, 0.1f}, {});
    }

    void Emit(DrawList& list) override {
        const ClipRect clip{{0, 100, 720, 1080}, {0, 24}};
        list.Add({.mesh = &mBackdrop});
        for (std::size_t row = 0; row < 200; ++row) {
            // Rows are 64 apart. All 200 are listed in each frame, including those that lie
            // outside the clip.
            const float y = row * 64.f - scroll;
            for (std::size_t column = 0; column < 5; ++column) {
                // Forty icons at five a row repeat every eight rows: row 7 ends with icon 39 and
                // row 8 starts again at 0.
                list.Add({.mesh = &mImage,
                          .toWorld = {.origin = {column * 64.f, y}},
                          .texture = mIcons[(row * 5 + column) % mIcons.size()].get(),
                          .clip = clip});
            }
            list.Add({.mesh = &mLabel,
                      .toWorld = {.origin = {340, y}},
                      .texture = mGlyphs.get(),
                      .clip = clip});
        }
        // Listed after the rows, so that the filter comes over them.
        if (filter) list.Add({.mesh = &mBackdrop, .material = filter.get()});
    }
    bool IsOverlay() const override { return true; }

    float scroll = 0;
    std::shared_ptr<Material> filter;

private:
    std::array<std::shared_ptr<Texture>, 40> mIcons;
    std::shared_ptr<Texture> mGlyphs = Texture::CreateCoverage(256, 256);
    Mesh mBackdrop;
    Mesh mImage;
    Mesh mLabel;
};

/// The CPU column is the main thread's; the time column includes waiting for the rasteriser.
void DrawScrollingRows(benchmark::State& state, bool blurred) {
    World world;
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>("assets"));
    const auto rows = Object::Create("Rows")->AddComponent<Rows>();
    if (blurred) {
        rows->filter = Material::FromShader("UI/Blur");
        rows->filter->SetFloat("_Size", 2);
    }
    Renderer& renderer = Renderer::Current();
    // Keeps the first use of the renderer out of the timed loop.
    renderer.ReadScreen();
    for ([[maybe_unused]] auto frame : state) {
        // The list is 12,800 high. At the wrap 1,800 of it are still left, more than the height of
        // the window, so the screen stays full of rows.
        rows->scroll = std::fmod(rows->scroll + 7, 11000.f);
        // Writing to `scroll` tells the renderer nothing, so the frame has to be marked as needing
        // to be drawn.
        renderer.Invalidate();
        renderer.DrawFrame();
        glFinish();
    }
    state.counters["draw calls"] = renderer.Stats().drawCalls;
}
// Real time decides how many iterations are run, as the main thread's CPU time leaves out the wait
// in glFinish.
BENCHMARK_CAPTURE(DrawScrollingRows, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawScrollingRows, blurred, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quillmere::engine
