/*
 * Runs the shaders of the assets on small scenes and checks single pixels against values worked
 * out by hand. A test sets the parameters of a material, covers the screen or a target with it,
 * and changes one parameter at a time to see its effect alone. Compile errors appear only when a
 * shader is drawn with, so finding one takes a draw and not just loading.
 */
#include "engine/gfx/shader.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/drawing_test.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::test {
namespace {

using namespace engine;

class Shaders : public DrawingTest {
protected:
    /// Covers the screen with a quad of a copy of that material.
    Material& Cover(const std::string& name, Color32 color = kWhitePixel) {
        // The clone keeps a test's settings out of the shared asset. mMaterial owns it and the
        // quad only points to it, so a second call within a test would take the material away from
        // the first quad.
        mMaterial = Assets::Find<Material>("Material/" + name)->Clone();
        mQuads->Add(kScreen, color).material = mMaterial.get();
        return *mMaterial;
    }

    std::shared_ptr<Material> mMaterial;
};

TEST_F(Shaders, EveryShaderCompilesAndIsFoundByItsName) {
    const auto shaders = Assets::Current().BuiltIn().LoadAll<Shader>("shaders");
    ASSERT_FALSE(shaders.empty());
    const auto target = RenderTarget::Create(4, 4);
    for (const auto& shader : shaders) {
        EXPECT_EQ(Shader::Find(shader->Name()), shader) << shader->Name();
        const Material material(shader);
        // Drawing is what makes the shader compile.
        target->Blit(nullptr, &material);
    }
    EXPECT_FALSE(Shader::Find("No/Such Shader"));
}

TEST_F(Shaders, FaultsAreReported) {
    // One unknown parameter makes the whole material unavailable, and the message names it.
    AddAsset("typo.material", "<Material shader='Ulvo/Twirl' _Angel='1'/>");
    EXPECT_FALSE(Assets::Find<Material>("typo"));
    EXPECT_TRUE(TookError("_Angel"));

    // Parsing accepts this source. The fault comes up when the quad is drawn, which then leaves
    // the screen black.
    const Material broken(Shader::Parse("//! name Broken\nvec4 Shade() { return nothing; }"));
    mQuads->Add(kScreen).material = &broken;
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, kBlackPixel));
    EXPECT_TRUE(TookError("\"Broken\" does not compile"));
}

TEST_F(Shaders, ACloneIsIndependentAndKeepsUnknownParameters) {
    const auto original = Assets::Find<Material>("Material/OffsetBlur");
    const auto copy = original->Clone();
    copy->SetFloat("_BlurScale", 3);
    // A parameter that the shader does not know is kept when set from code, unlike one in a
    // material file.
    copy->SetFloat("Detail", 5);
    EXPECT_EQ(copy->Name(), "OffsetBlur(Clone)");
    EXPECT_EQ(copy->GetFloat("Detail"), 5);
    EXPECT_EQ(original->GetFloat("_BlurScale"), 0);
}

TEST_F(Shaders, TheFilterChangesOnlyWhatIsBehindEvenOnATransparentImage) {
    mQuads->Add(kScreen, kGreenPixel);
    // The filter replaces what is behind it even though its own colour is fully clear. The red
    // quad comes later and stays as it is.
    Material& filter = Cover("UlvoBlurSepiaGray", kClearPixel);
    mQuads->Add({0, 0, 10, 10}, kRedPixel);
    // Green weighs 0.587 in the grey: 0.587 * 255 is about 150.
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, {150, 150, 150, 255}));
    EXPECT_TRUE(PixelIs(RenderScreen(), 5, 5, kRedPixel));

    filter.SetFloat("_TotalScale", 0.5f);
    // Halfway between (0, 255, 0) and (150, 150, 150).
    EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, {75, 202, 75, 255}));

    filter.SetFloat("_TotalScale", 1);
    filter.SetFloat("_Type", 1);
    const Color32 sepia = PixelAt(RenderScreen(), 50, 50);
    EXPECT_GT(sepia.r, sepia.g);
    EXPECT_GT(sepia.g, sepia.b);
}

TEST_F(Shaders, BlurSpreadsAnEdgeByItsScale) {
    Screen::SetSize(100, 1280);
    mQuads->Add({0, 0, 48, 1280});
    // The filter covers only the lowest 100 rows of this taller screen, so row 200 must keep its
    // sharp edge.
    Material& filter = Cover("UlvoBlurSepiaGray");
    filter.SetFloat("_Type", 2);
    EXPECT_TRUE(PixelIs(RenderScreen(), 48, 50, kBlackPixel));

    filter.SetFloat("_BlurScale", 2);
    const Bitmap screen = RenderScreen();
    // Column 48 is the first black one beside the edge, so a blur brings it to about half.
    EXPECT_NEAR(PixelAt(screen, 48, 50).r, 128, 15);
    EXPECT_GT(PixelAt(screen, 55, 50).r, 15);
    EXPECT_TRUE(PixelIs(screen, 90, 50, kBlackPixel));
    EXPECT_TRUE(PixelIs(screen, 48, 200, kBlackPixel, 0)) << "outside the image";
}

TEST_F(Shaders, TheCutOutRevealsInTheOrderOfItsMask) {
    const auto fader = Material::FromShader("Ulvo/Transparent Color Cutout");
    // The darker a part of the mask, the earlier it shows: at 0.5 the black left half is there and
    // the white right half is not.
    fader->SetTexture("_AlphaTex", Halves(kBlackPixel, kWhitePixel));
    mQuads->Add(kScreen, kRedPixel).material = fader.get();
    const auto shownAt = [&](float cutout) {
        fader->SetFloat("_Cutout", cutout);
        const Bitmap screen = RenderScreen();
        return std::pair<int, int>(PixelAt(screen, 25, 50).r, PixelAt(screen, 75, 50).r);
    };
    EXPECT_EQ(shownAt(0), std::pair(0, 0));
    EXPECT_EQ(shownAt(0.5f), std::pair(255, 0));
    EXPECT_EQ(shownAt(1), std::pair(255, 255));

    // Together these turn each coordinate u into 1 - u, which swaps the halves of the mask.
    fader->SetTextureOffset("_AlphaTex", {1, 1});
    fader->SetTextureScale("_AlphaTex", {-1, -1});
    EXPECT_EQ(shownAt(0.5f), std::pair(0, 255));

    // With neither a mask nor sharpness, the cutout becomes an even fade.
    fader->SetTexture("_AlphaTex", nullptr);
    fader->SetFloat("_Sharpness", 0);
    EXPECT_NEAR(shownAt(0.5f).first, 128, 1);
}

TEST_F(Shaders, TheFigureBlendPlacesEachPictureAndKeepsItsOpacity) {
    const auto blend = Assets::Find<Material>("Material/FigureBlend");
    blend->SetTexture("_PrevTex", Halves(kRedPixel, kRedPixel));
    // Twice the coordinates make the red picture half as wide, and it is not repeated: the right
    // half of the target gets only the blue one.
    blend->SetTextureScale("_PrevTex", {2, 1});
    blend->SetTexture("_NextTex", Halves(kBluePixel, kBluePixel));
    blend->SetFloat("_Weight", 0.5f);
    const auto result = RenderTarget::Create(100, 100);
    // The white must vanish: Blit() with this material replaces what is there, alpha included.
    result->Clear(Color::White());
    result->Blit(nullptr, blend.get());
    EXPECT_TRUE(PixelIs(result->Read(), 25, 50, {128, 0, 128, 255}));
    // Where only one picture lies, half the weight halves the opacity and leaves the colour pure
    // instead of darkening it.
    EXPECT_TRUE(PixelIs(result->Read(), 75, 50, {0, 0, 255, 128}));

    blend->SetColor("_PrevColor", Color::Clear());
    blend->SetFloat("_Weight", 0);
    result->Blit(nullptr, blend.get());
    EXPECT_TRUE(PixelIs(result->Read(), 25, 50, kClearPixel));
}

TEST_F(Shaders, TwoSpritesFadeIntoEachOther) {
    Material& box = Cover("Lerp2sprites");
    box.SetTexture("_NewTex_1", Halves(kRedPixel, kClearPixel));
    EXPECT_TRUE(PixelIs(RenderScreen(), 75, 50, kWhitePixel));
    box.SetFloat("_Lerp_Fade_1", 1);
    EXPECT_TRUE(PixelIs(RenderScreen(), 25, 50, kRedPixel));
    // At full fade the new picture's clear half takes the white away as well, so the empty screen
    // shows.
    EXPECT_TRUE(PixelIs(RenderScreen(), 75, 50, kBlackPixel));
}

TEST_F(Shaders, TheVignetteOpensFromShutToClear) {
    mQuads->Add(kScreen);
    Material& eyelids = Cover("UlvoVignette");
    const struct {
        float scale;
        Color32 centre, corner;
    } cases[] = {{1, kBlackPixel, kBlackPixel},
                 {0.5f, kWhitePixel, kBlackPixel},
                 {0, kWhitePixel, kWhitePixel}};
    for (const auto& expected : cases) {
        eyelids.SetFloat("_VignetteScale", expected.scale);
        EXPECT_TRUE(PixelIs(RenderScreen(), 50, 50, expected.centre)) << expected.scale;
        EXPECT_TRUE(PixelIs(RenderScreen(), 0, 0, expected.corner)) << expected.scale;
    }
}

TEST_F(Shaders, TheSoftClipTakesItsBoxFromTheScreensCentre) {
    Material& clip = Cover("SoftClip");
    // A pixel's distance from the centre is divided by 20 and shifted by -0.5, and the box is
    // where the result lies between -1 and 1: columns 40 to 80 and rows 30 to 70.
    clip.SetVector("_ClipRange0", {-0.5f, 0, 1 / 20.f, 1 / 20.f});
    clip.SetVector("_ClipArgs0", {2, 1000, 0, 1});
    const Bitmap screen = RenderScreen();
    EXPECT_TRUE(PixelIs(screen, 60, 50, kWhitePixel));
    // 25.5 / 20 - 0.5 = 0.775, which is 0.225 from the side; times the 2 of the arguments this
    // gives 0.45, or 115 of 255.
    EXPECT_TRUE(PixelIs(screen, 75, 50, {115, 115, 115, 255}));
    EXPECT_TRUE(PixelIs(screen, 35, 50, kBlackPixel));
    EXPECT_TRUE(PixelIs(screen, 60, 71, kBlackPixel));
}

TEST_F(Shaders, APostPassTwirlsItsCameraButNotTheOverlays) {
    const auto camera = Build(
        "<Object><Camera orthographicSize='0.5' postPass='Material/Twirl'/>"
        "<SpriteRenderer/></Object>");
    // At this scale the two texels become 200 x 100 pixels, so the sprite fills the view and its
    // colours meet at the centre.
    camera->GetComponent<SpriteRenderer>()->SetSprite(
        Sprite::FromTexture(Halves(kRedPixel, kBluePixel), {.scale = 0.01f}));
    mQuads->Add({60, 60, 4, 4}, kGreenPixel);
    EXPECT_TRUE(PixelIs(RenderScreen(), 47, 50, kRedPixel));

    camera->GetComponent<Camera>()->PostPass()->SetFloat("_Angle", 0.04f);
    const Bitmap screen = RenderScreen();
    // Near the centre the twirl carries the other colour across, while the corner is out of its
    // reach and the overlay is drawn after it.
    EXPECT_TRUE(PixelIs(screen, 47, 50, kBluePixel));
    EXPECT_TRUE(PixelIs(screen, 1, 1, kRedPixel));
    EXPECT_TRUE(PixelIs(screen, 62, 62, kGreenPixel));
}

}  // namespace
}  // namespace quillmere::test
