/*
 * Tests what the renderer puts on the screen and how much work it does for it. Most tests place
 * sprites before a camera or quads in the overlay, call RenderScreen() and compare single pixels,
 * with rows counted from the bottom. Others read Stats() to see what was merged or skipped, or the
 * result of DrawFrame() to see whether anything was drawn at all. Colours are chosen so that a
 * wrong order, a missing mask or a mirrored picture changes a tested pixel.
 */
#include "engine/gfx/camera.h"
#include "engine/gfx/drawing_test.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::test {
namespace {

using namespace engine;

class Drawing : public DrawingTest {
protected:
    Drawing() {
        AddAsset("white.png", EncodePng(Bitmap(40, 40, kWhitePixel)));
        Bitmap corner(40, 40, kBluePixel);
        // Fills the upper left quarter, as rows count from the top here. With only one corner red,
        // any flip or turn of the picture shows.
        for (int i = 0; i < 20 * 20; ++i) corner.At(i % 20, i / 20) = kRedPixel;
        AddAsset("corner.png", EncodePng(corner));
    }

    /// One design unit is one pixel.
    Ref<Camera> AddCamera(const std::string& attributes = "") {
        return Build("<Object><Camera orthographicSize='0.5' " + attributes + "/></Object>")
            ->GetComponent<Camera>();
    }
    Ref<SpriteRenderer> AddSprite(const std::string& attributes, Ref<Object> parent = {}) {
        return Build("<Object><SpriteRenderer " + attributes + "/></Object>", parent)
            ->GetComponent<SpriteRenderer>();
    }
};

TEST_F(Drawing, ASpriteIsUprightAndFollowsTheCamera) {
    const auto camera = AddCamera("backgroundColor='#00FF00'");
    const auto sprite = AddSprite("sprite='corner'");
    Bitmap screen = RenderScreen();
    // The sprite covers pixels 30 to 69 both ways, so its red quarter lies at the upper left and
    // column 28 is background.
    EXPECT_TRUE(PixelIs(screen, 31, 68, kRedPixel));
    EXPECT_TRUE(PixelIs(screen, 68, 68, kBluePixel));
    EXPECT_TRUE(PixelIs(screen, 31, 31, kBluePixel));
    EXPECT_TRUE(PixelIs(screen, 28, 68, kGreenPixel));

    sprite->GetTransform().SetLocalScale({-1, 1});
    camera->GetTransform().SetLocalPosition({0.1f, 0});
    // Half the height doubles the zoom to 200 pixels per world unit. The camera stands 0.1 to the
    // right, so the sprite's centre moves to 50 - 20 = 30 and its right edge to 70. Being
    // mirrored, it has its red quarter at the upper right.
    camera->SetOrthographicSize(0.25f);
    screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 66, 86, kRedPixel));
    EXPECT_TRUE(PixelIs(screen, 73, 86, kGreenPixel));
    // (0.2 - 0.1) * 200 + 50 = 70, and back again (90 - 50) / 200 = 0.2.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.2f, 0}).x, 70, 0.01);
    EXPECT_NEAR(camera->ScreenToWorldPoint({50, 90}).y, 0.2, 0.001);
}

TEST_F(Drawing, LayerComesBeforeOrderAndAGroupSortsAsOne) {
    AddCamera();
    const auto figure = AddSprite("sprite='white' color='#F00' sortingLayer='Character'");
    const auto group =
        Build("<Object><SortingGroup sortingLayer='Background' sortingOrder='1'/></Object>");
    // On their own, orders of -4 and -5 would put these two below the blue sprite at 0. Within the
    // group they only decide which child is on top; against the others the group's order of 1
    // counts.
    AddSprite("sprite='white' color='#0F0' sortingLayer='Background' sortingOrder='-4'", group);
    AddSprite("sprite='white' sortingLayer='Background' sortingOrder='-5'", group);
    AddSprite("sprite='white' color='#00F' sortingLayer='Background'");
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, kRedPixel));
    figure->SetActive(false);
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, kGreenPixel));
    // The whole group drops below the blue sprite, whatever the orders of its children.
    group->GetComponent<SortingGroup>()->SetSortingOrder(-1);
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, kBluePixel));
}

TEST_F(Drawing, CamerasStackByDepthWithinTheirViewportsAndMasks) {
    // This camera is created first but has the greater depth, so it must be drawn second; in order
    // of creation the green background would cover its half. Its mask leaves out the sprite's
    // layer.
    AddCamera("depth='1' viewport='0.5,0,0.5,1' backgroundColor='#00F' cullingMask='2'");
    AddCamera("backgroundColor='#0F0'");
    AddSprite("sprite='white'");
    mQuads->Add({0, 0, 100, 10}, kRedPixel);
    const Bitmap screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 10, 50, kGreenPixel));
    EXPECT_TRUE(PixelIs(screen, 45, 50, kWhitePixel));
    EXPECT_TRUE(PixelIs(screen, 75, 50, kBluePixel));
    // The overlay lies above the cameras.
    EXPECT_TRUE(PixelIs(screen, 10, 5, kRedPixel));
}

TEST_F(Drawing, APictureThatGaveWayToOthersIsDrawnAgainFromItsFile) {
    const std::string files[] = {EncodePng(Bitmap(2048, 2048, kRedPixel)),
                                 EncodePng(Bitmap(2048, 2048, kBluePixel))};
    std::vector<std::shared_ptr<Texture>> pictures;
    // One red picture and two blue ones of 16 MiB each. They are more than the budget holds
    // together, so by the time the first is shown again it has been evicted.
    for (int i = 0; i < 3; ++i) pictures.push_back(Texture::FromFile(files[i > 0]));
    auto& quad = mQuads->Add({0, 0, 50, 50}, kWhitePixel);
    for (const int shown : {0, 1, 2, 0}) {
        quad.texture = pictures[shown].get();
        EXPECT_TRUE(PixelIs(RenderScreen(), 25, 25, shown == 0 ? kRedPixel : kBluePixel));
    }
}

TEST_F(Drawing, MeshesOfATextureShareADrawCallUnlessSomethingLiesBetweenThem) {
    const std::array textures{Texture::FromBitmap(Bitmap(2, 2, kRedPixel)),
                              Texture::FromBitmap(Bitmap(2, 2, kBluePixel))};
    for (int i = 0; i < 20; ++i) {
        const float x = i * 5.f;
        // Each quad is 20 high but clipped to its lower 10 rows. The clips all differ, which must
        // not split the draw calls.
        mQuads->Add({x, 0, 5, 20}, kWhitePixel, textures[i % 2].get()).clip =
            ClipRect{{x, 0, 5, 10}};
    }
    mQuads->Add({0, 50, 20, 20}, kWhitePixel, textures[1].get());
    mQuads->Add({10, 50, 20, 20}, kWhitePixel, textures[0].get());
    const Bitmap screen = RenderScreen();
    // The quads of the row do not overlap, so they merge into one red and one blue call although
    // their textures alternate. The next blue quad joins the blue call. The last red one overlaps
    // it and has to come after, which takes a third call.
    EXPECT_EQ(Stats().drawCalls, 3);
    EXPECT_TRUE(PixelIs(screen, 15, 60, kRedPixel));
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(PixelIs(screen, i * 5 + 2, 9, i % 2 ? kBluePixel : kRedPixel));
        // Row 10 is the first above the clip.
        EXPECT_EQ(PixelAt(screen, i * 5 + 2, 10).r, 0);
    }
}

TEST_F(Drawing, APictureKnowsWhereItIsNotClear) {
    Bitmap dots(10, 8, kClearPixel);
    dots.At(2, 1) = kRedPixel;
    // An alpha of 1 is nearly invisible but still counts as shown.
    dots.At(6, 4) = {0, 0, 255, 1};
    // Columns 2 to 6 and rows 1 to 4 from the top; counted from the bottom, the lowest of these is
    // row 8 - 1 - 4 = 3.
    const Rect shown{2, 3, 5, 4};
    const auto fromBitmap = Texture::FromBitmap(dots);
    EXPECT_EQ(fromBitmap->ShownTexels(), shown);
    const auto fromFile = Texture::FromFile(EncodePng(dots));
    // No value means that the area is not known, here because the file is not decoded yet. An
    // empty Rect, as below, means that the picture is known to be clear throughout.
    EXPECT_EQ(fromFile->ShownTexels(), std::nullopt);
    fromFile->Read();
    fromFile->IsOpaque();
    EXPECT_EQ(fromFile->ShownTexels(), shown);
    EXPECT_EQ(Texture::FromBitmap(Bitmap(3, 3, kClearPixel))->ShownTexels(), Rect());
    fromBitmap->Write(0, 0, Bitmap(1, 1, kRedPixel));
    // Writing to the texture may change its outline, so the known area is dropped.
    EXPECT_EQ(fromBitmap->ShownTexels(), std::nullopt);
}

TEST_F(Drawing, APictureWithClearMarginsDrawsAlikeWhereverItIsTurnedOrShrunk) {
    // A sharp block of changing colour amid wide clear margins, as the parts of a figure are:
    // its edges would bleed into any pixel that the trimming left out.
    const auto blockOf = [](int size) {
        Bitmap picture(160 * size, 200 * size, kClearPixel);
        // Edges between the texels of a mipmap level, so that the level's texels reach further.
        for (int y = 70 * size + 1; y < 130 * size - 1; ++y) {
            for (int x = 55 * size + 1; x < 105 * size - 1; ++x) {
                picture.At(x, y) = {static_cast<std::uint8_t>(x * 255 / picture.width),
                                    static_cast<std::uint8_t>(y * 255 / picture.height), 90, 255};
            }
        }
        return EncodePng(picture);
    };
    // The backdrop's blue of 80 differs from that of the block, whose 90 is tinted down to about
    // 71. The count of lit pixels relies on this.
    mQuads->Add(kScreen, {40, 60, 80, 255});
    struct Case {
        int size;
        float scale, degrees;
    };
    // From larger than it is to an eighth, where the third mipmap is drawn.
    for (const auto [size, scale, degrees] :
         {Case{1, 1.6f, 0}, Case{1, 1, 17}, Case{1, 0.8f, 0}, Case{4, 0.3f, 0}, Case{8, 0.2f, -8},
          Case{8, 0.12f, 0}}) {
        const std::string file = blockOf(size);
        const auto trimmed = Texture::FromFile(file);
        // Repeated, its clear edges meet clear edges: it draws the same, though on all its quad.
        const auto whole = Texture::FromFile(file);
        whole->SetWrapMode(WrapMode::Repeat);
        const Vec2 extent = Vec2(160, 200) * float(size);
        DrawItem& block =
            mQuads->Add(Rect::FromCorners(-extent / 2.f, extent / 2.f), {255, 230, 200, 255});
        block.toWorld = Affine::From({53.3f, 47.6f}, degrees, Vec2(scale));
        // The first frame decodes the picture, and only then is it known where it is clear.
        const auto draw = [&](Texture& texture) {
            block.texture = &texture;
            RenderScreen();
            // Nothing has changed since the first frame, so without this the second would not be
            // drawn anew with the trimmed area.
            Renderer::Current().Invalidate();
            return RenderScreen();
        };
        const Bitmap drawn = draw(*trimmed);
        const Bitmap expected = draw(*whole);
        // The quad stays in the overlay for the remaining cases. Its texture is released at the
        // end of this round, so the pointer has to go, and the clear tint keeps the quad from
        // showing.
        block.texture = nullptr;
        block.tint = {0, 0, 0, 0};
        int differing = 0;
        int lit = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                differing += PixelAt(drawn, x, y) == PixelAt(expected, x, y) ? 0 : 1;
                lit += PixelAt(expected, x, y).b == 80 ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << "at " << scale << " times, turned " << degrees;
        // Two empty screens would be alike too, so the block has to be seen.
        EXPECT_GT(lit, 0) << "at " << scale << " times, turned " << degrees;
    }
}

TEST_F(Drawing, CoveredTransparentAndDistantThingsAreSkipped) {
    AddCamera();
    AddSprite("sprite='white'");
    mQuads->Add({0, 0, 10, 10});
    const auto holed = Halves(kRedPixel, kClearPixel);
    DrawItem& cover = mQuads->Add(kScreen, kBluePixel);
    mQuads->Add({0, 0, 10, 10}, kClearPixel);
    mQuads->Add({200, 0, 10, 10});
    RenderScreen();
    // Only the opaque cover is left: the sprite and the first quad lie beneath it, the next is
    // clear and the last is off the screen.
    EXPECT_EQ(Stats().meshes, 1);

    // The right half of the cover is now clear, so it hides nothing any more. The sprite and the
    // first quad are drawn again, the other two still are not.
    cover.texture = holed.get();
    EXPECT_TRUE(PixelIs(RenderScreen(), 60, 50, kWhitePixel));
    EXPECT_EQ(Stats().meshes, 3);
}

TEST_F(Drawing, AStillFrameIsNotDrawnAgain) {
    Renderer& renderer = Renderer::Current();
    AddCamera();
    const auto sprite = AddSprite("sprite='white' material='Material/Blur'");
    sprite->GetMaterial()->SetFloat("_Size", 2);
    EXPECT_TRUE(renderer.DrawFrame());
    // Its picture, decoded meanwhile, asks for one more.
    Step();
    EXPECT_TRUE(renderer.DrawFrame());
    Step();
    // Setting the value that is already there does not count as a change.
    sprite->GetMaterial()->SetFloat("_Size", 2);
    EXPECT_FALSE(renderer.DrawFrame());
    sprite->GetMaterial()->SetFloat("_Size", 1);
    EXPECT_TRUE(renderer.DrawFrame());

    sprite->SetMaterial(Assets::Find<Material>("Material/SoftMaskable/Holographic"));
    // With this material every frame is drawn, even though nothing was set in between.
    EXPECT_TRUE(renderer.DrawFrame());
    EXPECT_TRUE(renderer.DrawFrame());
    // 50 world units are 5000 pixels, far out of view. One more frame removes the sprite from the
    // screen, and after that its material no longer asks for any.
    sprite->GetTransform().SetLocalPosition({50, 0});
    EXPECT_TRUE(renderer.DrawFrame());
    EXPECT_FALSE(renderer.DrawFrame());
}

TEST_F(Drawing, ASoftClipFadesTowardsItsSides) {
    // The softness is 0 across and 20 upwards, so the left and right sides stay hard.
    mQuads->Add(kScreen).clip = ClipRect{{10, 10, 80, 80}, {0, 20}};
    const Bitmap screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 9, 50, kBlackPixel));
    EXPECT_TRUE(PixelIs(screen, 10, 50, kWhitePixel));
    // The centre of row 20 is 10.5 pixels above the lower side: 10.5 / 20 * 255 is about 134.
    EXPECT_TRUE(PixelIs(screen, 50, 20, {134, 134, 134, 255}));
    EXPECT_TRUE(PixelIs(screen, 50, 91, kBlackPixel));
}

TEST_F(Drawing, NestedStencilMasksIntersectAndLeaveNoTrace) {
    const auto leftHalf = Halves(kWhitePixel, kClearPixel);
    const Rect lowerHalf{0, 0, 100, 50};
    // This mask is visible itself, and only the opaque half of its texture counts. The second mask
    // is not drawn and narrows the first to the lower left quarter, the only place where the depth
    // reaches 2.
    mQuads->Add(kScreen, kGreenPixel, leftHalf.get()).stencil = {Stencil::Op::Push, 0, true};
    mQuads->Add(lowerHalf).stencil = {Stencil::Op::Push, 1};
    mQuads->Add({10, 0, 90, 100}, kRedPixel).stencil = {Stencil::Op::Test, 2};
    // The masks are taken back in reverse order, each with the shape and the depth it was pushed
    // with.
    mQuads->Add(lowerHalf).stencil = {Stencil::Op::Pop, 1};
    mQuads->Add(kScreen, kGreenPixel, leftHalf.get()).stencil = {Stencil::Op::Pop, 0};
    // If either mask left a depth of 1 behind, this quad would turn that part blue.
    mQuads->Add(kScreen, kBluePixel).stencil = {Stencil::Op::Test, 1};
    const Bitmap screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 25, 25, kRedPixel));
    EXPECT_TRUE(PixelIs(screen, 5, 25, kGreenPixel));
    EXPECT_TRUE(PixelIs(screen, 25, 75, kGreenPixel));
    EXPECT_TRUE(PixelIs(screen, 75, 25, kBlackPixel));
}

TEST_F(Drawing, ASoftMaskMultipliesOpacity) {
    const auto picture = Halves(kWhitePixel, {255, 255, 255, 128});
    // With its origin at (50, 50) the mask covers pixels 30 to 70. Outside it nothing shows, and
    // its right half lets 128 of 255 through.
    const SoftMaskArea mask{picture.get(), {-20, -20, 40, 40}, {0, 0, 1, 1}, {.origin = {50, 50}}};
    mQuads->Add(kScreen, kRedPixel).softMask = &mask;
    const Bitmap screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 40, 50, kRedPixel));
    EXPECT_TRUE(PixelIs(screen, 60, 50, {128, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(screen, 20, 50, kBlackPixel));
}

TEST_F(Drawing, AdditiveMeshesAddLight) {
    mQuads->Add(kScreen, kRedPixel);
    mQuads->Add(kScreen, {0, 255, 0, 128}).additive = true;
    // The green is weighted by its alpha, 255 * 128 / 255 = 128, and the red beneath keeps its
    // full strength.
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, {255, 128, 0, 255}));
}

TEST_F(Drawing, ADisabledCameraRendersOnDemandAndIsReadBackAtOnce) {
    const auto camera = AddCamera("enabled='false' backgroundColor='#0000'");
    AddSprite("sprite='corner' color='#FFFFFF80'");
    // The target is half as large as the screen, so the sprite shrinks to 20 pixels, from 15 to
    // 34.
    camera->SetTarget(RenderTarget::Create(50, 50));
    camera->Render();
    const auto copy = Texture::Create(1, 1);
    copy->CopyFrom(*camera->Target());
    // Clearing the target before the copy is read shows that the copy has pixels of its own.
    camera->Target()->Clear();
    const Bitmap picture = copy->Read();
    EXPECT_TRUE(PixelIs(picture, 18, 32, {255, 0, 0, 128}));
    EXPECT_TRUE(PixelIs(picture, 2, 2, kClearPixel));
    EXPECT_TRUE(PixelIs(camera->Target()->Read(), 18, 32, kClearPixel));
}

TEST_F(Drawing, ATargetIsDrawnOnFromItsTopLeftCorner) {
    const auto target = RenderTarget::Create(100, 100);
    const auto corner = Assets::Find<Texture>("corner");
    target->Draw(*corner, {0, 0, 40, 40});
    // A negative width mirrors the picture: it covers columns 60 to 99 with its red quarter on the
    // right.
    target->Draw(*corner, {100, 60, -40, 40});
    const Bitmap picture = target->Read();
    EXPECT_EQ(picture.At(5, 5), kRedPixel);
    EXPECT_EQ(picture.At(5, 35), kBluePixel);
    EXPECT_EQ(picture.At(95, 65), kRedPixel);
    EXPECT_EQ(picture.At(50, 50), kClearPixel);
}

TEST_F(Drawing, ATextureThatTurnsOutDamagedIsReportedOnceAndShowsNothing) {
    const std::string file = EncodePng(Bitmap(64, 64, kRedPixel));
    const auto texture = Texture::FromFile(file.substr(0, file.size() - 40), "torn");
    mQuads->Add(kScreen, kWhitePixel, texture.get());
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, kBlackPixel));
    EXPECT_TRUE(TookError("\"torn\" is damaged"));
    // The error was taken above, so this second render is there to show that the damage is not
    // reported again.
    RenderScreen();
}

}  // namespace
}  // namespace quillmere::test
