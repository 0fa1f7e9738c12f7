/*
 * Builds small canvases from markup, renders the screen and compares single pixels or whole frames
 * with what is expected. The tests usually Show a layout, give its images sprites made in memory,
 * and read the result through Look, whose string holds one letter for each offset asked for. The
 * later tests for glints instead render a frame, invalidate the renderer, render again and require
 * equal pixels, so a frame drawn in part must match one drawn in full. Offsets count from the
 * screen's centre with y upwards, and a size of 200 therefore ends at 100 on either side.
 */
#include <algorithm>
#include <ranges>

#include "canvas_test.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/glint.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/assets.h"
#include "support/engine/pixels.h"

namespace quillmere::engine {
namespace {

using namespace test;

// Adds the pixel reading and the half-transparent sprite that several tests share. World, screen
// and canvas come from the base class.
class CanvasDrawing : public CanvasTest {
protected:
    /// The colours at offsets from the screen's centre: r, g, b, w, "." for black, "?" otherwise.
    static std::string Look(const std::vector<glm::ivec2>& offsets) {
        const std::pair<char, Color32> names[] = {{'r', kRedPixel},
                                                  {'g', kGreenPixel},
                                                  {'b', kBluePixel},
                                                  {'w', kWhitePixel},
                                                  {'.', kBlackPixel}};
        // One frame is rendered for the whole list, so the letters of one string belong to the
        // same moment.
        const Bitmap screen = RenderScreen();
        std::string seen;
        for (const glm::ivec2& at : offsets) {
            // The question mark stands until a named colour matches, which makes an unexpected
            // blend visible in the failure text instead of passing for black.
            seen += '?';
            for (const auto& [letter, color] : names) {
                if (PixelIs(screen, 360 + at.x, 640 + at.y, color)) seen.back() = letter;
            }
        }
        return seen;
    }

    /// Opaque on the left, of the given opacity on the right.
    static std::shared_ptr<Sprite> Halves(std::uint8_t rightAlpha) {
        Bitmap picture(16, 16, kWhitePixel);
        for (int y = 0; y < 16; ++y) {
            for (int x = 8; x < 16; ++x) picture.At(x, y).a = rightAlpha;
        }
        return SpriteOf(picture);
    }
};

TEST_F(CanvasDrawing, SlicingKeepsTheBorderAndShrinksItWhenThereIsNoRoom) {
    Bitmap frame(30, 30, kRedPixel);
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) frame.At(x, y) = kGreenPixel;
    }
    Show(R"(<Object name="Panel" size="400,200"><Image type="Sliced"/></Object>)");
    // The slices are 12 wide but the red rim only 10, so the border must keep its own scale: 8
    // units inside the right edge (192) is red and 13 inside (187) is green.
    The<Image>("Panel").SetSprite(SpriteOf(frame, {.border = {12, 12, 12, 12}}));
    EXPECT_EQ(Look({{202, 0}, {192, 0}, {187, 0}, {0, -93}, {0, -87}}), ".rgrg");

    // Top and bottom borders would need 24 units where there are 12, so the borders shrink by half
    // on both axes, to 6. At 192, 8 units inside the edge, the red of before gives way to the
    // green middle.
    Named("Panel")->GetTransform().SetSize({400, 12});
    EXPECT_EQ(Look({{197, 0}, {192, 0}, {0, 4}, {0, 8}}), "rgr.");
}

TEST_F(CanvasDrawing, FillsStartAtTheirOriginAndTurnTheirWay) {
    // Each letter is one of eight points around the centre. A Radial360 fill of 0.375 from the top
    // turns 135 degrees clockwise and passes the first three, at about 21, 69 and 111 degrees.
    // Radial180 turns about the middle of the side it starts from, and Radial90 about its corner,
    // so those two cover the points differently.
    const std::pair<const char*, const char*> cases[] = {
        {R"(fillAmount="0.5")", "....wwww"},
        {R"(fillAmount="0.5" fillOrigin="Right")", "wwww...."},
        {R"(fillAmount="0.5" fillMethod="Vertical" fillOrigin="Top")", "ww....ww"},
        {R"(fillAmount="0.375" fillMethod="Radial360" fillOrigin="Top")", "www....."},
        {R"(fillAmount="0.25" fillMethod="Radial360" fillOrigin="Bottom" fillClockwise="false")",
         "..ww...."},
        {R"(fillAmount="0.5" fillMethod="Radial180" fillOrigin="Right")", "..wwww.."},
        {R"(fillAmount="0.5" fillMethod="Radial90" fillOrigin="BottomLeft")", "w....www"},
        {R"(fillAmount="0" fillMethod="Radial360")", "........"},
    };
    // Clockwise from just right of the top.
    const std::vector<glm::ivec2> around{{30, 80},   {80, 30},   {80, -30}, {30, -80},
                                         {-30, -80}, {-80, -30}, {-80, 30}, {-30, 80}};
    for (const auto& [fields, expected] : cases) {
        Show(std::string(R"(<Object size="200"><Image type="Filled" )") + fields + "/></Object>");
        EXPECT_EQ(Look(around), expected) << fields;
        // The old canvas goes before the next is built. Otherwise white left from an earlier fill
        // could show through where the next case expects black.
        mCanvas->DestroyImmediate();
    }
}

TEST_F(CanvasDrawing, PreservingTheAspectLeavesBarsAtTheSides) {
    Show(R"(<Object name="Poster" size="400,100"><Image preserveAspect="true"/></Object>)");
    // A 20 by 10 picture in 400 by 100 is limited by the height and drawn 200 by 100, so it ends
    // at 100 on both sides: 95 is blue and 105 is bare.
    The<Image>("Poster").SetSprite(SolidSprite(20, 10, kBluePixel));
    EXPECT_EQ(Look({{95, 45}, {105, 0}, {-105, 0}}), "b..");
}

TEST_F(CanvasDrawing, RectangleMasksIntersectAndSortedCanvasesEscapeThem) {
    Show(R"(<Object size="200"><RectMask/>
              <Object size="200" x="100"><RectMask/><Object size="900"><Image color="#F00"/></Object></Object>
              <Object size="20" y="300"><Canvas overrideSorting="true" sortingOrder="1"/><Image/></Object>
            </Object>)");
    // The outer mask spans -100 to 100 and the inner one 0 to 200, which leaves 0 to 100 for the
    // red. The white square at 300 lies outside both and still shows, because its canvas sorts on
    // its own.
    EXPECT_EQ(Look({{-5, 0}, {5, 0}, {95, 95}, {105, 0}, {50, 105}, {0, 300}}), ".rr..w");
}

TEST_F(CanvasDrawing, StencilMasksNestAndLeaveLaterSiblingsAlone) {
    Show(R"(<Object name="Outer" size="200"><Image color="#00F"/><Mask/>
              <Object size="400,40"><Image/><Mask showGraphic="false"/>
                <Object size="900"><Image color="#F00"/></Object>
              </Object>
              <Object size="400,20" y="60"><Image color="#0F0"/></Object>
            </Object>
            <Object size="20" x="80"><Image/></Object>)");
    // The clear right half of the sprite must not count as mask, so the outer mask is open only
    // from -100 to 0.
    The<Image>("Outer").SetSprite(Halves(0));
    // Red needs both masks, and blue shows where the inner one is closed. The green strip, a
    // sibling after the inner mask, is cut by the outer one alone, and the white square outside
    // the group is not cut at all.
    EXPECT_EQ(Look({{-50, 0}, {-50, -50}, {-150, 0}, {40, 0}, {-50, 60}, {50, 60}, {80, 0}}),
              "rb..g.w");
}

TEST_F(CanvasDrawing, SoftMasksAndGroupsMultiplyTheOpacity) {
    Show(R"(<Object name="Mask" size="200"><Image/><SoftMask/><CanvasGroup alpha="0.5"/>
              <Object size="900"><Image color="#F00"/></Object>
            </Object>)");
    The<Image>("Mask").SetSprite(Halves(128));
    const Bitmap screen = RenderScreen();
    // The group halves the red to 128 where the mask is opaque, and the mask's own half opacity
    // brings it to 64 on the right. Green and blue stay at 0, so the white mask picture itself is
    // not drawn.
    EXPECT_TRUE(PixelIs(screen, 310, 640, {128, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(screen, 410, 640, {64, 0, 0, 255}));
    EXPECT_TRUE(PixelIs(screen, 470, 640, kBlackPixel));
}

TEST_F(CanvasDrawing, AColourUnderAFadedOutGroupDrawsNoFrameYetShowsWithTheGroup) {
    Show(R"(<Object name="Group" size="200"><CanvasGroup alpha="0"/>
              <Object name="Dot" size="100"><Image color="#F00"/></Object>
            </Object>)");
    EXPECT_EQ(Look({{0, 0}}), ".");
    const auto changes = World::ChangeCount();
    The<Image>("Dot").SetColor({0, 1, 0, 1});
    // The change count stands still because nothing visible has changed. The new colour must still
    // be kept, as the group's return shows it.
    EXPECT_EQ(World::ChangeCount(), changes);

    The<CanvasGroup>("Group").SetAlpha(1);
    EXPECT_EQ(Look({{0, 0}}), "g");
    // Shown, a change of colour is drawn again as ever.
    The<Image>("Dot").SetColor({0, 0, 1, 1});
    EXPECT_EQ(Look({{0, 0}}), "b");
}

TEST_F(CanvasDrawing, WorldSpritesSortBetweenCameraCanvases) {
    const auto stage = Build(R"(<Object><Camera/>
        <Object><Canvas mode="Camera" sortingOrder="0"/>
          <Object size="100"><Canvas overrideSorting="true" sortingOrder="2"/><Image color="#00F"/></Object>
          <Object size="300"><Image color="#F00"/></Object>
        </Object>
        <Object name="Figure"><SpriteRenderer sortingOrder="1"/></Object>
      </Object>)");
    stage->GetComponentInChildren<SpriteRenderer>()->SetSprite(SolidSprite(200, 200, kGreenPixel));
    Show(R"(<Object size="20"><Image/></Object>)");
    // From the top: the overlay canvas (10 to each side), the nested canvas with order 2 (50), the
    // sprite with order 1 (100) and the camera canvas with order 0 (150). Each point lies just
    // inside one edge and outside the one above it, and 155 is outside them all.
    EXPECT_EQ(Look({{0, 0}, {45, 0}, {95, 0}, {145, 0}, {155, 0}}), "wbgr.");
}

TEST_F(CanvasDrawing, APressedButtonShrinksButABackdropDoesNot) {
    Show(R"(<Object anchor="stretch"><Image color="#00F"/><Button transition="None"/></Object>
            <Object size="200" pivot="0,0"><Image/><Button transition="None"/></Object>)");
    // Looks while the finger is still down, after time for the shrinking to play. The wait after
    // the release lets the button return to full size before the next press.
    const auto lookWhilePressing = [&](Vec2 point) {
        PressAt(point);
        RunFor(0.2f);
        const std::string seen = Look({{2, 100}, {197, 100}, {100, 100}, {-359, -639}});
        ReleaseAt(point);
        RunFor(0.3f);
        return seen;
    };
    // The button's pivot is its lower left corner, yet blue appears at both its left and right
    // edges, so it shrinks about its middle. The last point is next to the screen's corner and
    // would lose its blue if the backdrop shrank.
    EXPECT_EQ(lookWhilePressing({460, 740}), "bbwb");
    EXPECT_EQ(lookWhilePressing({50, 50}), "wwwb");
}

TEST_F(CanvasDrawing, EffectsShadeTheMeshAndCopyItBehind) {
    Show(R"(<Object size="200"><Image/><GradientEffect first="#F00" second="#00F"/>
              <Shadow color="#0F0" distance="20,0"/></Object>)");
    // The picture ends at 100 and its copy, moved by 20, at 120, so 110 shows the shadow alone.
    EXPECT_EQ(Look({{0, 99}, {0, -100}, {110, 0}}), "rbg");
}

TEST_F(CanvasDrawing, GlintsThatShowOnlyOnThePictureLookAsWhenAllIsDrawn) {
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>("assets"));
    // Opaque in its upper left quarter alone, so that parts turned over or shifted would miss it.
    Bitmap picture(64, 64);
    for (int y = 4; y < 28; ++y) {
        for (int x = 4; x < 28; ++x) picture.At(x, y) = kWhitePixel;
    }
    Show(R"(<Object name="Ring" size="400"><Image/></Object>)");
    Image& ring = The<Image>("Ring");
    ring.SetSprite(SpriteOf(picture));
    const auto gloss = Assets::Find<Material>("Material/Gloss")->Clone();
    ring.SetMaterial(gloss);
    // Tells the image that changes of its material's values can show only where the picture has
    // pixels. The comparisons below check that drawing on this basis leaves nothing out.
    ring.SetValuesShowOnPicture(true);
    gloss->SetColor("_Color", Color(1, 0, 0, 1));
    // Gets a first full frame out of the way, so that the frames in the loop follow from a change
    // of angle alone.
    RenderScreen();
    for (const float angle : {100.f, 135.f, 170.f, 300.f}) {
        gloss->SetFloat("_Angle", angle);
        const Bitmap drawn = RenderScreen();
        // Makes the next frame draw everything anew; that frame is the reference for the one
        // before.
        Renderer::Current().Invalidate();
        EXPECT_EQ(drawn.pixels, RenderScreen().pixels) << angle;
    }
    // A glint that lights the picture at all changes what is drawn.
    gloss->SetFloat("_Angle", 135);
    const Bitmap across = RenderScreen();
    gloss->SetFloat("_Angle", 45);
    // Without this the loop would also pass if the glint did not show at all.
    EXPECT_NE(across.pixels, RenderScreen().pixels);
}

TEST_F(CanvasDrawing, AGlintThatSweepsARingOverABlinkLooksAsWhenAllIsDrawn) {
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>("assets"));
    // A thin ring, as the portrait's, over a ground of many colours and eyelids that fade in and
    // out, clear but for two dots. The ring lies off whole pixels, as on a scaled screen.
    Bitmap ring(64, 64);
    Bitmap ground(8, 8);
    Bitmap eyelids(32, 16);
    for (int y = 6; y < 10; ++y) {
        for (const int x : {6, 7, 8, 9, 22, 23, 24, 25}) eyelids.At(x, y) = {40, 20, 30, 255};
    }
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the ring
            // symmetrical about 32. Scaled from 64 to 460, its 4 pixels of width become about 29.
            const float radius = glm::distance(Vec2(x, y) + 0.5f, Vec2(32));
            if (radius > 26 && radius < 30) ring.At(x, y) = {230, 190, 90, 255};
            if (x < 8 && y < 8)
                ground.At(x, y) = {std::uint8_t(x * 30), std::uint8_t(y * 30), 90, 255};
        }
    }
    Show(R"(<Object name="Ground" anchor="stretch"><Image/></Object>
            <Object name="Eyelids" size="128,64" x="40" y="-150"><Image/></Object>
            <Object name="Ring" size="460" x="0.35" y="0.6"><Image/></Object>)");
    The<Image>("Ground").SetSprite(SpriteOf(ground));
    Image& glinting = The<Image>("Ring");
    glinting.SetSprite(SpriteOf(ring));
    const auto gloss = Assets::Find<Material>("Material/Gloss")->Clone();
    glinting.SetMaterial(gloss);
    glinting.SetValuesShowOnPicture(true, GlintLights);
    gloss->SetColor("_Color", Color(1, 1, 1, 0));
    Image& eye = The<Image>("Eyelids");
    eye.SetSprite(SpriteOf(eyelids));
    eye.SetValuesShowOnPicture(true);
    RenderScreen();

    // The order matters: the frame under test has to be rendered before Invalidate, since
    // afterwards both frames would be full ones and agree whatever the first had missed.
    const auto expectSameAsDrawingAll = [](const char* when) {
        const Bitmap drawn = RenderScreen();
        Renderer::Current().Invalidate();
        const Bitmap whole = RenderScreen();
        // Counting gives a failure one short number in place of two whole pixel arrays.
        const auto differing = std::ranges::count_if(
            std::views::iota(std::size_t{0}, drawn.pixels.size()),
            [&](std::size_t i) { return drawn.pixels[i] != whole.pixels[i]; });
        EXPECT_EQ(differing, 0) << when;
    };
    // Faded in while it turns by 6 degrees a frame, as the game does, then faded out.
    for (int frame = 1; frame <= 70; ++frame) {
        // Rises to 1 by frame 15, holds until 55 and is back at 0 on frame 70.
        const float alpha = std::clamp(std::min(frame, 70 - frame) / 15.f, 0.f, 1.f);
        gloss->SetColor("_Color", Color(1, 1, 1, alpha));
        gloss->SetFloat("_Angle", 200 - 6.f * frame);
        // The eyelids go from clear at frame 24 to opaque at 34 and clear again at 44, while the
        // glint is at full strength, so both changes fall in the same frames.
        if (frame >= 24 && frame <= 44) eye.SetAlpha(1 - std::abs(frame - 34) / 10.f);
        // Compares on frames 8, 18 and so on up to 68. A comparison redraws everything, so doing
        // it each frame would wipe out errors that build up over several partial frames in a row.
        if (frame % 10 == 8) {
            expectSameAsDrawingAll(("frame " + std::to_string(frame)).c_str());
        } else {
            RenderScreen();
        }
    }
    // With the glint's opacity at 0, this finds light left behind by earlier frames.
    expectSameAsDrawingAll("faded out");
}

}  // namespace
}  // namespace quillmere::engine
