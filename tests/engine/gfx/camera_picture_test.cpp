/*
 * Draws two cameras one after the other into a shared target and checks pixels after a trip
 * through PNG. Culling masks split the sprites between the cameras, and the second clears nothing,
 * so the picture holds the work of both.
 */
#include "engine/gfx/bitmap.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/drawing_test.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::test {
namespace {

using namespace engine;

/// A picture of several cameras, as photo mode takes it: each drawn in turn into one target of
/// the screen's size, then read back and stored as PNG.
class CameraPicture : public DrawingTest {
protected:
    CameraPicture() { AddAsset("white.png", EncodePng(Bitmap(40, 40, kWhitePixel))); }

    Ref<Camera> AddCamera(const std::string& attributes) {
        return Build("<Object><Camera orthographicSize='0.5' " + attributes + "/></Object>")
            ->GetComponent<Camera>();
    }
};

TEST_F(CameraPicture, CamerasDrawInTurnIntoOneTargetThatIsReadBackAsPng) {
    const auto back = AddCamera("backgroundColor='#00F' cullingMask='1'");
    const auto front = AddCamera("clear='Nothing' cullingMask='2' depth='1'");
    Build("<Object><SpriteRenderer sprite='white' color='#0F0'/></Object>")
        ->GetTransform()
        .SetLocalPosition({-0.3f, 0});
    const auto mark = Build("<Object><SpriteRenderer sprite='white' color='#F00'/></Object>");
    mark->GetTransform().SetLocalPosition({0.3f, 0});
    // Layer 1 is bit 1 of a mask, value 2, so the front camera alone sees the mark.
    mark->SetLayer(1);

    const auto target = RenderTarget::Create(Screen::Width(), Screen::Height());
    // Render is called by hand, so the loop's order decides who draws over whom.
    for (const Ref<Camera>& camera : {back, front}) {
        const std::shared_ptr<RenderTarget> own = camera->Target();
        camera->SetTarget(target);
        camera->Render();
        camera->SetTarget(own);
    }
    EXPECT_EQ(back->Target(), nullptr) << "each camera gets its own target back";

    const Bitmap picture = DecodeImage(EncodePng(target->Read()));
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 100);
    // A size of 0.5 makes the view 1 unit high, so a unit is 100 pixels and the sprites at -0.3
    // and 0.3 have their middles at x 20 and 80.
    EXPECT_TRUE(PixelIs(picture, 20, 50, kGreenPixel));
    EXPECT_TRUE(PixelIs(picture, 80, 50, kRedPixel)) << "the second camera drew over the first";
    EXPECT_TRUE(PixelIs(picture, 50, 5, kBluePixel)) << "the first camera's clear";
}

}  // namespace
}  // namespace quillmere::test
