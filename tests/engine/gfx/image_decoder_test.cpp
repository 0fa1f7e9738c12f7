/*
 * Tests when a picture made from a file is decoded and when it becomes visible. An ordinary
 * DrawFrame() asks for the decoding, Step() lets the result arrive, and the next DrawFrame() shows
 * it; RenderScreen() and Read() give the right pixels at once. Show() places a picture before the
 * camera, and Seen() reads the camera's target without drawing, so a test can tell what exactly
 * one frame left there.
 */
#include "engine/gfx/image_decoder.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/drawing_test.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::test {
namespace {

using namespace engine;

/// A camera draws into a target on every frame, which can be read back without drawing again.
class Decoding : public DrawingTest {
protected:
    Decoding() { mCamera->SetTarget(RenderTarget::Create(100, 100)); }

    static std::shared_ptr<Texture> Picture(int width, int height, Color32 color) {
        return Texture::FromFile(EncodePng(Bitmap(width, height, color)));
    }
    /// Centred `offset` pixels to the right; a scale of one shows a texture pixel as a pixel.
    void Show(std::shared_ptr<Texture> texture, float offset = 0, float scale = 1) {
        // The view is one world unit high and the target 100 pixels, hence the division by 100: an
        // offset of 30 lands on pixel 80, where Seen(30) looks.
        const auto sprite = Build("<Object><SpriteRenderer/></Object>");
        sprite->GetComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(std::move(texture)));
        sprite->GetTransform().SetLocalPosition({offset / 100, 0});
        sprite->GetTransform().SetLocalScale({scale, scale});
    }
    Color32 Seen(float offset = 0) {
        return PixelAt(mCamera->Target()->Read(), 50 + static_cast<int>(offset), 50);
    }

    Renderer& mRenderer = Renderer::Current();
    Ref<Camera> mCamera =
        Build("<Object><Camera orthographicSize='0.5' backgroundColor='#0000'/></Object>")
            ->GetComponent<Camera>();
};

TEST_F(Decoding, APictureShowsInTheFrameAfterItWasFirstDrawnWhichItAsksFor) {
    Show(Picture(40, 40, kRedPixel));
    EXPECT_TRUE(mRenderer.DrawFrame());
    // The first frame leaves the picture out instead of waiting for it.
    EXPECT_EQ(Seen(), kClearPixel);

    Step();
    EXPECT_TRUE(mRenderer.DrawFrame());
    EXPECT_EQ(Seen(), kRedPixel);
    Step();
    // Once the picture is shown nothing is left to change, so no further frame is drawn.
    EXPECT_FALSE(mRenderer.DrawFrame());
}

TEST_F(Decoding, ReadingTheScreenBackDecodesWhatItShowsAtOnce) {
    const auto picture = Picture(8, 8, kBluePixel);
    mQuads->Add({0, 0, 50, 50}, kWhitePixel, picture.get());
    EXPECT_TRUE(PixelIs(RenderScreen(), 25, 25, kBluePixel));
}

TEST_F(Decoding, APictureThatFillsTheViewIsDecodedAtOnceAndWhatItHidesNever) {
    const std::string file = EncodePng(Bitmap(64, 64, kRedPixel));
    // Cut short like this, the file is reported as damaged when it is decoded, so the lack of an
    // error tells that the hidden picture was left alone.
    const auto hidden = Texture::FromFile(file.substr(0, file.size() - 40), "hidden");
    const auto cover = Picture(8, 8, kGreenPixel);
    mQuads->Add(kScreen, kWhitePixel, hidden.get());
    mQuads->Add(kScreen, kWhitePixel, cover.get());
    EXPECT_TRUE(mRenderer.DrawFrame());
    Step(2);
}

TEST_F(Decoding, AGarbledFileIsReportedOnceAndShowsNothing) {
    const std::string file = EncodePng(Bitmap(64, 64, kRedPixel));
    Show(Texture::FromFile(file.substr(0, file.size() - 40), "torn"));
    mRenderer.DrawFrame();
    Step();
    mRenderer.DrawFrame();
    EXPECT_TRUE(TookError("\"torn\" is damaged"));
    EXPECT_EQ(Seen(), kClearPixel);

    // A new background makes the renderer draw again. The damaged sprite must neither cover it nor
    // be reported a second time.
    mCamera->SetBackgroundColor(Color::Black());
    Step();
    mRenderer.DrawFrame();
    EXPECT_EQ(Seen(), kBlackPixel);
}

TEST_F(Decoding, ATextureMayGoAwayWhileItsFileIsDecoded) {
    // Each of these textures is a temporary that is gone at the end of its statement, directly
    // after its upload was asked for.
    for (int i = 0; i < 12; ++i) Picture(512, 512, kGreenPixel)->Upload();
    auto decoded = Picture(16, 16, kGreenPixel);
    decoded->Upload();
    ImageDecoder::Current()->Settle();
    // This texture goes later than the others, after Settle() but before the Step() that would
    // bring its pixels.
    decoded.reset();
    Step(3);
}

TEST_F(Decoding, PixelsAreRightWhileTheFileIsStillBeingDecoded) {
    const auto texture = Picture(4, 4, kRedPixel);
    texture->Upload();
    EXPECT_EQ(texture->Read().At(1, 1), kRedPixel);
    const auto copy = Texture::Create(1, 1);
    copy->CopyFrom(*texture);
    // The copy was created with a single pixel, so reading At(3, 3) also shows that CopyFrom()
    // takes over the size of its source.
    EXPECT_EQ(copy->Read().At(3, 3), kRedPixel);

    // Only the four texels of the block may change; the rest must still come from the file.
    texture->Write(0, 0, Bitmap(2, 2, kBluePixel));
    const Bitmap written = texture->Read();
    EXPECT_EQ(written.At(1, 1), kBluePixel);
    EXPECT_EQ(written.At(3, 3), kRedPixel);
}

TEST_F(Decoding, DecodedPicturesWaitForTheirTexturesOnlyUpToTheirRoom) {
    // Too large for mipmaps, which would take room too.
    constexpr int kWidth = 1100;
    constexpr int kHeight = 900;
    constexpr std::int64_t kBytes = std::int64_t{4} * kWidth * kHeight;
    // Each picture takes 3,960,000 bytes. The test needs room for exactly two of them, so that the
    // third has to wait for a later frame.
    static_assert(2 * kBytes <= ImageDecoder::kHeldBytes && 3 * kBytes > ImageDecoder::kHeldBytes);
    // At a hundredth of its size a picture covers 11 x 9 pixels, so the three, 30 pixels apart, do
    // not hide each other.
    Show(Picture(kWidth, kHeight, kRedPixel), -30, 0.01f);
    Show(Picture(kWidth, kHeight, kGreenPixel), 0, 0.01f);
    Show(Picture(kWidth, kHeight, kBluePixel), 30, 0.01f);
    mRenderer.DrawFrame();
    Step();
    mRenderer.DrawFrame();
    EXPECT_EQ(Seen(-30), kRedPixel);
    EXPECT_EQ(Seen(0), kGreenPixel);
    EXPECT_EQ(Seen(30), kClearPixel);
    Step();
    mRenderer.DrawFrame();
    EXPECT_EQ(Seen(30), kBluePixel);
}

TEST_F(Decoding, APictureThatAFrameDidNotTakeIsDecodedAgainWhenItShows) {
    const auto texture = Picture(8, 8, kRedPixel);
    texture->Upload();
    Step();
    // The quad gives the renderer a frame to draw in which the decoded texture is not used. As an
    // overlay it goes to the screen and not into the camera's target.
    mQuads->Add(kScreen);
    EXPECT_TRUE(mRenderer.DrawFrame());
    Step();

    Show(texture, 0, 5);
    EXPECT_TRUE(mRenderer.DrawFrame());
    // The pixels from the first decoding are no longer there, so the picture misses one frame like
    // a new one.
    EXPECT_EQ(Seen(), kClearPixel);
    Step();
    EXPECT_TRUE(mRenderer.DrawFrame());
    EXPECT_EQ(Seen(), kRedPixel);
}

TEST_F(Decoding, APictureThatTheBudgetLetGoComesBackWithoutBlinking) {
    // Two pictures of 16 MiB do not fit the budget together, so showing the second evicts the
    // first.
    const auto Large = [this](Color32 color, float offset) {
        const auto object = Build("<Object><SpriteRenderer/></Object>");
        object->GetComponent<SpriteRenderer>()->SetSprite(
            Sprite::FromTexture(Picture(2048, 2048, color)));
        object->GetTransform().SetLocalScale({20.0f / 2048, 20.0f / 2048});
        object->GetTransform().SetLocalPosition({offset / 100, 0});
        return object;
    };
    const auto red = Large(kRedPixel, -25);
    mRenderer.DrawFrame();
    Step();
    mRenderer.DrawFrame();
    ASSERT_EQ(Seen(-25), kRedPixel);

    // The inactive object still holds its texture, so what follows is the return of an evicted
    // picture and not the loading of a new one.
    red->SetActive(false);
    const auto blue = Large(kBluePixel, 25);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        mRenderer.DrawFrame();
    }
    ASSERT_EQ(Seen(25), kBluePixel);

    blue->SetActive(false);
    red->SetActive(true);
    Step();
    mRenderer.DrawFrame();
    // A picture shown for the first time would be missing from this frame; one that was evicted
    // has to be there already.
    EXPECT_EQ(Seen(-25), kRedPixel);
}

}  // namespace
}  // namespace quillmere::test
