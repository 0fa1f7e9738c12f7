/*
 * Checks that redrawing just the changed parts of a frame gives the picture that a full redraw
 * would. Some tests hand lists of Look, in drawing order, to Compare and AreaToDraw and check the
 * rectangles. Others draw real frames, change a quad, a sprite or a material, and compare pixel by
 * pixel with a frame drawn after Invalidate, or count the meshes drawn. The last checks where a
 * gloss material is taken to light a ring.
 */
#include "engine/gfx/damage.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/drawing_test.h"
#include "engine/gfx/glint.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::test {
namespace {

using namespace engine;

Look Step(Rect area, std::uint64_t signature) {
    return {.area = area, .signature = signature};
}

// Sorted by x and then y, so that expectations do not depend on the order in which areas were
// found.
std::vector<Rect> Areas(const Damage& damage) {
    std::vector<Rect> areas = damage.Areas();
    std::ranges::sort(areas, {}, [](const Rect& a) { return std::pair(a.x, a.y); });
    return areas;
}

TEST(Damage, IsWhatAppearedWentOrChangedItsPlaceInTheOrder) {
    const Look back = Step({0, 0, 400, 400}, 1);
    const Look a = Step({10, 10, 20, 20}, 2);
    const Look b = Step({300, 300, 20, 20}, 3);
    const Look c = Step({10, 300, 20, 20}, 4);
    const Look movedA = Step({12, 10, 20, 20}, 5);
    // A ring whose glints light only its two edges.
    Look ring = Step({100, 100, 200, 200}, 6);
    ring.parts = {{100, 100, 20, 200}, {280, 100, 20, 200}};
    // With only the values changed, the damage is the two strips of 20, and the 160 between them
    // is spared. Once the area moves as well, the parts no longer count and both places are taken
    // whole, x 100 to 304.
    Look litRing = ring;
    litRing.values = 1;
    Look movedRing = litRing;
    movedRing.area.x = 104;
    struct Case {
        const char* what;
        std::vector<Look> before, after;
        std::vector<Rect> damaged;
    };
    // A moved step damages its old and new place together: x 10 to 30 and 12 to 32 make an area 22
    // wide. When all went, a adds nothing, as it lies inside back.
    const std::vector<Case> cases{
        {"nothing", {back, a, b}, {back, a, b}, {}},
        {"a step moved", {back, a, b, c}, {back, movedA, b, c}, {{10, 10, 22, 20}}},
        {"one came", {back, a, b}, {back, a, c, b}, {{10, 300, 20, 20}}},
        {"one went", {back, a, c, b}, {back, a, b}, {{10, 300, 20, 20}}},
        // Either of them, drawn again, puts the other in its place.
        {"two swapped", {back, a, b, c}, {back, a, c, b}, {{300, 300, 20, 20}}},
        {"all went", {back, a}, {}, {{0, 0, 400, 400}}},
        {"values that show on parts",
         {back, ring, a},
         {back, litRing, a},
         {{100, 100, 20, 200}, {280, 100, 20, 200}}},
        {"the same, moved", {back, ring}, {back, movedRing}, {{100, 100, 204, 200}}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Areas(Compare(test.before, test.after)), test.damaged) << test.what;
    }
}

TEST(Damage, HoldsWhatMovesWithTheClockAndWhatFiltersReadFrom) {
    Look glow = Step({100, 100, 50, 50}, 7);
    // Makes the look count as changed even against an equal one, since its picture depends on the
    // time.
    glow.animated = true;
    EXPECT_EQ(Areas(Compare(std::vector{glow}, std::vector{glow})),
              (std::vector<Rect>{{100, 100, 50, 50}}));

    // A change behind a blur shows through it up to its reach, and only within it.
    const Look blur{
        .area = {100, 0, 200, 400}, .signature = 9, .reads = Look::Reads::Near, .reach = 10};
    const std::vector<Look> before{Step({0, 0, 400, 400}, 1), Step({150, 150, 20, 20}, 2), blur};
    std::vector<Look> after = before;
    // A new signature in the same place is a change of 20 x 20 at 150, which the reach of 10
    // widens to 40 x 40 at 140.
    after[1].signature = 3;
    EXPECT_EQ(Areas(Compare(before, after)), (std::vector<Rect>{{140, 140, 40, 40}}));
    // The old place spreads to 170 + 10 = 180. The new one starts at 90 and not at 80, since the
    // blur begins at x 100 and shows nothing outside its own area.
    after[1] = Step({90, 150, 20, 20}, 3);
    EXPECT_EQ(Areas(Compare(before, after)), (std::vector<Rect>{{90, 140, 90, 40}}));
    // Drawing it again reads as far beyond as the blur does.
    EXPECT_EQ(AreaToDraw({140, 140, 40, 40}, after), (Rect{130, 130, 60, 60}));
    EXPECT_EQ(AreaToDraw({10, 10, 20, 20}, after), (Rect{10, 10, 20, 20}));

    // A post pass reads all of its view.
    const Look pass{.area = {0, 0, 400, 200}, .signature = 11, .reads = Look::Reads::Whole};
    EXPECT_EQ(Areas(Compare(std::vector{Step({5, 5, 5, 5}, 1), pass},
                            std::vector{Step({5, 5, 5, 5}, 2), pass})),
              (std::vector<Rect>{{0, 0, 400, 200}}));
}

TEST(Damage, JoinsAreasThatLieCloseAndNoMoreThanItsMost) {
    Damage damage;
    // Edges go out to whole pixels, so 10.5 to 30.5 becomes 10 to 31. The next area begins at 35,
    // close enough to join, which gives 10 to 55. The fourth lies inside the third and adds
    // nothing.
    damage.Add({10.5f, 10, 20, 20});
    damage.Add({35, 10, 20, 20});
    damage.Add({300, 300, 10, 10});
    damage.Add({302, 302, 4, 4});
    EXPECT_EQ(Areas(damage), (std::vector<Rect>{{10, 10, 45, 20}, {300, 300, 10, 10}}));
    // Twenty squares 500 apart are more than the limit allows. Areas must then be merged and not
    // dropped, so the middle of each square still has to lie in one.
    const auto corner = [](int i) { return Vec2(i % 5 * 500, 1000 + i / 5 * 500); };
    for (int i = 0; i < 20; ++i) damage.Add({corner(i).x, corner(i).y, 10, 10});
    EXPECT_EQ(damage.Areas().size(), Damage::kMostAreas);
    for (int i = 0; i < 20; ++i) {
        const Vec2 middle = corner(i) + Vec2(5);
        EXPECT_TRUE(std::ranges::any_of(damage.Areas(),
                                        [&](const Rect& area) { return area.Contains(middle); }));
    }
}

/// A screen of 400 x 400 pixels, whose frames are drawn only where they changed.
class DrawingWhatChanged : public DrawingTest {
protected:
    DrawingWhatChanged() { Screen::SetSize(400, 400); }

    /// What the screen shows, and what drawing all of it shows.
    void ExpectSameAsDrawingAll(std::string_view step) {
        // The tests write straight into the items, so the change has to be announced. The partial
        // frame must come first: Invalidate makes the next one draw everything, and the following
        // check starts from that full frame.
        World::MarkChanged();
        const Bitmap drawn = RenderScreen();
        Renderer::Current().Invalidate();
        const Bitmap whole = RenderScreen();
        int differing = 0;
        // Grows to the box around the differing pixels, for the failure message. The first pixel
        // replaces it, or the box would always stretch from 0,0.
        Rect where;
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                if (PixelAt(drawn, x, y) == PixelAt(whole, x, y)) continue;
                const Rect pixel{static_cast<float>(x), static_cast<float>(y), 1, 1};
                where = differing++ == 0 ? pixel
                                         : Rect::FromCorners(glm::min(where.Min(), pixel.Min()),
                                                             glm::max(where.Max(), pixel.Max()));
            }
        }
        EXPECT_EQ(differing, 0) << step << ": from " << where.x << "," << where.y << " to "
                                << where.Max().x << "," << where.Max().y;
    }
};

TEST_F(DrawingWhatChanged, ShowsWhatDrawingAllWouldBehindFiltersMasksAndClips) {
    const auto blur = Assets::Find<Material>("Material/Blur")->Clone();
    blur->SetFloat("_Size", 8);
    const auto grey = Assets::Find<Material>("Material/UlvoBlurSepiaGray")->Clone();
    const auto stripes = Halves(kRedPixel, kBluePixel);
    mQuads->Add({0, 0, 400, 400}, {40, 60, 80, 255});
    // These references are written to after later calls of Add, so mQuads has to keep its items in
    // place. The order of the calls is the drawing order, which decides what lies under the blur.
    DrawItem& behind = mQuads->Add({40, 40, 60, 60}, kWhitePixel, stripes.get());
    DrawItem& edge = mQuads->Add({120, 200, 30, 30}, kGreenPixel);
    mQuads->Add({100, 100, 200, 200}).material = blur.get();
    DrawItem& above = mQuads->Add({150, 150, 40, 40}, kRedPixel);
    mQuads->Add({250, 0, 150, 150}).material = grey.get();
    // The push raises the stencil level from 0 to 1 under this quad, the masked quad is drawn
    // where the level is 1, and the pop takes it down again, so the three have to stay in this
    // order.
    mQuads->Add({0, 300, 100, 100}, kWhitePixel).stencil = {Stencil::Op::Push, 0, false};
    DrawItem& masked = mQuads->Add({20, 280, 60, 60}, kBluePixel);
    masked.stencil = {Stencil::Op::Test, 1};
    mQuads->Add({0, 300, 100, 100}, kWhitePixel).stencil = {Stencil::Op::Pop, 0};
    DrawItem& clipped = mQuads->Add({300, 300, 80, 80}, kGreenPixel);
    clipped.clip = ClipRect{{310, 310, 50, 50}, {0, 10}};
    ExpectSameAsDrawingAll("the first frame");

    // Under the blur's edge, the change shows inside it further than it lies.
    edge.toWorld.origin = {-30, 0};
    ExpectSameAsDrawingAll("behind the blur's edge");
    above.tint = {0, 1, 0, 1};
    ExpectSameAsDrawingAll("over the blur");
    // Goes from the open to x 260 to 320, wholly under the quad with the grey material.
    behind.toWorld.origin = {220, -20};
    ExpectSameAsDrawingAll("under the grey");
    masked.toWorld.origin = {0, 40};
    ExpectSameAsDrawingAll("in the mask");
    clipped.toWorld.origin = {-20, -5};
    ExpectSameAsDrawingAll("in the clip");
    // No item changes here, just a value of the material, and the blurred area still has to count
    // as changed.
    blur->SetFloat("_Size", 3);
    ExpectSameAsDrawingAll("the blur's strength");
    // One that takes the most rounds.
    blur->SetFloat("_Size", 40);
    ExpectSameAsDrawingAll("a wide blur");
    edge.toWorld.origin = {-10, 30};
    ExpectSameAsDrawingAll("behind a wide blur");
}

TEST_F(DrawingWhatChanged, ShowsWhatDrawingAllWouldUnderAPostPass) {
    Build("<Object><Camera orthographicSize='2' postPass='Material/Twirl'/></Object>")
        ->GetComponent<Camera>()
        ->PostPass()
        ->SetFloat("_Angle", 0.04f);
    const auto sprite = Build("<Object><SpriteRenderer/></Object>")->GetComponent<SpriteRenderer>();
    sprite->SetSprite(SolidSprite(40, 40, kGreenPixel));
    mQuads->Add({300, 300, 20, 20}, kRedPixel);
    ExpectSameAsDrawingAll("the first frame");
    // Half a unit is 50 pixels, as 4 units fill the height of 400. The pass reads its whole view,
    // so the change may show away from the sprite's two places.
    sprite->GetTransform().SetLocalPosition({0.5f, 0});
    ExpectSameAsDrawingAll("under the pass");
}

TEST_F(DrawingWhatChanged, ShowsWhatDrawingAllWouldOverWhatItKeptFromEarlierFrames) {
    const auto stripes = Halves(kRedPixel, kBluePixel);
    const auto grey = Assets::Find<Material>("Material/UlvoBlurSepiaGray")->Clone();
    mQuads->Add({0, 0, 400, 400}, {40, 60, 80, 255});
    // The striped quad, the masked one and eye lie under shine, while the grey quad and top lie
    // over it. Runs of frames that change shine alone let the renderer keep what lies below, and
    // the steps then change things under it, over it and in the mask.
    DrawItem& low = mQuads->Add({50, 50, 200, 200}, kWhitePixel, stripes.get());
    mQuads->Add({60, 60, 100, 100}, kWhitePixel).stencil = {Stencil::Op::Push, 0, true};
    DrawItem& masked = mQuads->Add({40, 40, 100, 100}, {0, 255, 0, 128});
    masked.stencil = {Stencil::Op::Test, 1};
    mQuads->Add({60, 60, 100, 100}, kWhitePixel).stencil = {Stencil::Op::Pop, 0};
    DrawItem& eye = mQuads->Add({170, 170, 20, 10}, kBlackPixel);
    DrawItem& shine = mQuads->Add({30, 30, 200, 200}, {255, 255, 255, 60});
    mQuads->Add({100, 100, 50, 50}).material = grey.get();
    DrawItem& top = mQuads->Add({20, 20, 40, 40}, kRedPixel);
    // Frames drawn one after another, as the game draws them, and only then compared.
    const auto draw = [](const std::function<void()>& change) {
        change();
        World::MarkChanged();
        RenderScreen();
    };
    const auto shineAt = [&](float alpha) { return [&shine, alpha] { shine.alpha = alpha; }; };
    RenderScreen();
    // The same area changes frame after frame, over what lies under it.
    for (const float alpha : {0.9f, 0.6f, 0.3f, 0.7f}) draw(shineAt(alpha));
    ExpectSameAsDrawingAll("the shine");
    for (const float alpha : {0.9f, 0.6f, 0.3f}) draw(shineAt(alpha));
    // Here top, which lies over shine, moves in the same frame, and afterwards shine goes on
    // alone.
    draw([&] {
        top.toWorld.origin = {5, 5};
        shine.alpha = 0.5f;
    });
    draw(shineAt(0.4f));
    ExpectSameAsDrawingAll("the shine and what lies on it");
    // Something under it changes with it for some frames, and then no more.
    for (const float alpha : {0.9f, 0.6f, 0.3f}) {
        // The eye moves by 1 a frame, 3 in all, and then holds still, so the later frames have to
        // show it at its last place.
        draw([&eye, &shine, alpha] {
            eye.toWorld.origin.y += 1;
            shine.alpha = alpha;
        });
    }
    for (const float alpha : {0.5f, 0.8f, 0.4f}) draw(shineAt(alpha));
    ExpectSameAsDrawingAll("the shine after a blink under it");
    // What lies under it changes: what was kept no longer holds.
    for (const float alpha : {0.9f, 0.6f, 0.3f}) draw(shineAt(alpha));
    draw([&] { low.tint = {0, 1, 1, 1}; });
    // One more frame of shine alone: if the picture kept before were used for it, the quad below
    // would show its earlier tint.
    draw(shineAt(0.8f));
    ExpectSameAsDrawingAll("under the shine");
    for (const float alpha : {0.9f, 0.6f, 0.3f}) draw(shineAt(alpha));
    draw([&] { masked.tint = {1, 0, 0, 1}; });
    draw(shineAt(0.2f));
    ExpectSameAsDrawingAll("in the mask under the shine");
    // What changes frame after frame is inside a mask, which the kept picture cannot hold.
    for (const float red : {0.9f, 0.6f, 0.3f, 0.7f}) {
        draw([&masked, red] { masked.tint = {red, 0, 0, 1}; });
    }
    ExpectSameAsDrawingAll("in the mask");
}

TEST_F(DrawingWhatChanged, DrawsOnlyTheMeshesOverWhatChangedAndNoFrameWhereNothingShows) {
    Renderer& renderer = Renderer::Current();
    // Drawn first and then covered by the opaque black quad, so no change to it can show.
    DrawItem& hidden = mQuads->Add({380, 380, 10, 10}, kRedPixel);
    mQuads->Add({0, 0, 400, 400}, kBlackPixel);
    for (int i = 0; i < 10; ++i) mQuads->Add({i * 40.f, 200, 30, 30}, kWhitePixel);
    DrawItem& moving = mQuads->Add({0, 0, 10, 10}, kRedPixel);
    // A panel of clear vertices over all of it, as one that takes touches.
    DrawItem& panel = mQuads->Add({0, 0, 400, 400}, {27, 24, 48, 0});
    EXPECT_TRUE(renderer.DrawFrame());
    // Of 14 items the covered one and the clear panel are left out, so the black ground, ten white
    // quads and the moving one make 12.
    EXPECT_EQ(Stats().meshes, 12);

    moving.toWorld.origin = {5, 0};
    World::MarkChanged();
    EXPECT_TRUE(renderer.DrawFrame());
    // The change spans x 0 to 15 and y 0 to 10. The white quads start at y 200, so the ground and
    // the moving quad are left.
    EXPECT_EQ(Stats().meshes, 2);
    EXPECT_TRUE(PixelIs(RenderScreen(), 12, 5, kRedPixel));

    hidden.tint = {0, 1, 0, 1};
    World::MarkChanged();
    // A change was announced, but it lies under opaque black, so there is no frame to draw. Before
    // the second call nothing changed at all.
    EXPECT_FALSE(renderer.DrawFrame());
    EXPECT_FALSE(renderer.DrawFrame());
    // The panel is clear in its old place and in its new one, so even a move over the whole screen
    // shows nothing.
    panel.toWorld.origin = {20, 20};
    World::MarkChanged();
    EXPECT_FALSE(renderer.DrawFrame());
}

using GlintDamage = DrawingTest;

TEST_F(GlintDamage, LiesWhereTheGlintLightsTheRingNowOrDid) {
    // A clone, so that the angles and colours set below stay off the shared material.
    const auto gloss = Assets::Find<Material>("Material/Gloss")->Clone();
    // Cells of a tenth of the square, halfway out from the middle at so many degrees.
    const auto cellAt = [](float degrees) {
        // At 0 degrees the centre is (0.85, 0.5), and the cell spans x 0.8 to 0.9.
        const Vec2 centre = Vec2(0.5f) + 0.35f * Vec2(std::cos(glm::radians(degrees)),
                                                      std::sin(glm::radians(degrees)));
        return Rect{centre.x - 0.05f, centre.y - 0.05f, 0.1f, 0.1f};
    };
    struct Case {
        float angle, alpha;
        Rect cell;
        bool lit;
    };
    // The glint has a twin on the opposite side, so 210 is lit for 30, while 120, a quarter turn
    // away, is not. 70 is 40 off, within 37 + 8, and 88 is 58 off. Angles wrap: -170 is 15 from
    // 175, and -540 equals 180, whose twin is at 0. The last cell lies on the middle, where all
    // directions meet.
    const Case cases[] = {
        {30, 1, cellAt(30), true},
        {30, 0, cellAt(30), false},
        {30, 1, cellAt(210), true},
        {30, 1, cellAt(120), false},
        // The glint reaches about 37 degrees out, and the cell some 8 more.
        {30, 1, cellAt(70), true},
        {30, 1, cellAt(88), false},
        {175, 0.2f, cellAt(-170), true},
        {-540, 1, cellAt(0), true},
        {90, 1, {0.45f, 0.45f, 0.1f, 0.1f}, true},
    };
    for (const Case& test : cases) {
        gloss->SetFloat("_Angle", test.angle);
        gloss->SetColor("_Color", Color(1, 1, 1, test.alpha));
        EXPECT_EQ(GlintLights(*gloss, test.cell), test.lit)
            << test.angle << " to " << test.cell.x << "," << test.cell.y;
    }
}

}  // namespace
}  // namespace quillmere::test
