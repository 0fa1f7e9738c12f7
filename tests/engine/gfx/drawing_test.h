/*
 * Gives drawing tests a screen of known size and lets them put quads on it by hand. Items reach
 * the draw list in the order they were added, so a later quad lies over an earlier one. Meshes,
 * textures and materials are passed on as plain pointers, so whatever a test lends to an item has
 * to live until the drawing is done.
 */
#pragma once

#include <deque>

#include "engine/gfx/drawable.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "support/engine/pixels.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

/// An overlay of hand-made quads.
class Quads final : public engine::Drawable {
public:
    engine::DrawItem& Add(engine::Rect area, engine::Color32 color = kWhitePixel,
                          engine::Texture* texture = nullptr) {
        mMeshes.emplace_back().AddQuad(area, {0, 0, 1, 1}, color);
        return mItems.emplace_back(engine::DrawItem{.mesh = &mMeshes.back(), .texture = texture});
    }
    void Emit(engine::DrawList& list) override {
        for (const engine::DrawItem& item : mItems) list.Add(item);
    }
    bool IsOverlay() const override { return true; }

private:
    // A deque keeps its elements in place when it grows at the end, so the mesh pointers in the
    // items and the references that Add() returned stay valid.
    std::deque<engine::Mesh> mMeshes;
    std::deque<engine::DrawItem> mItems;
};

/// A screen of 100 x 100 pixels with an empty overlay, and the shaders and materials of assets/.
class DrawingTest : public WorldTest {
protected:
    static constexpr engine::Rect kScreen{0, 0, 100, 100};

    DrawingTest() {
        engine::Assets::Current().SetBuiltIn(std::make_shared<engine::FolderSource>("assets"));
        engine::Screen::SetSize(100, 100);
    }

    /// Two pixels side by side, each filling its half.
    static std::shared_ptr<engine::Texture> Halves(engine::Color32 left, engine::Color32 right) {
        engine::Bitmap bitmap(2, 1, left);
        bitmap.At(1, 0) = right;
        auto texture = engine::Texture::FromBitmap(bitmap);
        // Without blending between texels, the border at the middle stays sharp.
        texture->SetFilterMode(engine::FilterMode::Point);
        return texture;
    }
    static const engine::FrameStats& Stats() { return engine::Renderer::Current().Stats(); }

    engine::Ref<Quads> mQuads = engine::Object::Create("Quads")->AddComponent<Quads>();
};

}  // namespace quillmere::test
