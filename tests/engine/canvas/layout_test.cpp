/*
 * Lays out small canvases from markup and checks the boxes that result. Show builds the tree, a
 * test may change a size or a setting, Step runs a frame so that the layout catches up, and Box
 * reads a place relative to the parent. Paragraph supplies content whose height depends on its
 * width, and CountingFitter counts layout work.
 */
#include "canvas_test.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/screen.h"

namespace quillmere::engine {
namespace {

/// Asks for as much height as its area needs at its width, the way wrapped text does.
class Paragraph final : public LayoutComponent, public LayoutSource {
public:
    // Axis 0 is the width. The height is worked out from the area's width, which has to be settled
    // first: 300 wide gives 12000 / 300 = 40 high.
    LayoutSizes GetLayoutSizes(int axis) override {
        return {.preferred = axis == 0 ? 1000 : 12000 / GetTransform().Size().x};
    }
};

class CountingFitter final : public ContentSizeFitter {
public:
    // Called once per axis, so one full layout adds 2. The base still does the fitting.
    void SetLayout(int axis) override {
        ++steps;
        ContentSizeFitter::SetLayout(axis);
    }
    int steps = 0;
};

class CanvasLayout : public CanvasTest {
protected:
    /// From the parent's top-left corner, with y downwards.
    Rect Box(std::string_view name) const {
        // Screen rectangles have y upwards, so the distance from the top is the difference of the
        // upper edges. Rounding removes float error, which lets the tests compare with EXPECT_EQ.
        const Rect own = ScreenRect(*Named(name));
        const Rect parent = ScreenRect(*Named(name)->Parent());
        return {std::round(own.x - parent.x), std::round(parent.Max().y - own.Max().y),
                std::round(own.width), std::round(own.height)};
    }
};

TEST_F(CanvasLayout, TheReferenceSizeAlwaysFitsTheScreen) {
    Show("");
    // The scale is the smaller of width / 720 and height / 1280. At 768 x 1024 that is 0.8, which
    // gives 960 x 1280 units.
    const struct {
        int width, height;
        Vec2 units;
    } screens[] = {{1080, 2400, {720, 1600}}, {768, 1024, {960, 1280}}, {360, 640, {720, 1280}}};
    for (const auto& screen : screens) {
        Screen::SetSize(screen.width, screen.height);
        Step();
        EXPECT_LT(glm::distance(mCanvas->GetTransform().Size(), screen.units), 0.01f);
        EXPECT_LT(glm::distance(ScreenRect(*mCanvas).Max(), Screen::Size()), 0.01f);
    }
}

TEST_F(CanvasLayout, ARowGivesMinimumThenPreferredThenFlexibleSpace) {
    Show(R"(<Object name="Row">
              <HorizontalLayoutGroup padding="10,0,10,0" spacing="20" controlWidth="true"/>
              <Object name="A"><LayoutElement minWidth="50" preferredWidth="150" flexibleWidth="1"/></Object>
              <Object name="B"><LayoutElement minWidth="100" preferredWidth="200" flexibleWidth="3"/></Object>
            </Object>)");
    // Padding and spacing take 40. A row of 100 leaves 60, less than the minimums, which are kept
    // and run over the edge. 290 leaves 250, halfway from the minimums' 150 to the preferred 350,
    // so both stand halfway. 590 leaves 550, and the 200 over is split 1 to 3.
    const struct {
        float row, a, b;
    } cases[] = {{100, 50, 100}, {290, 100, 150}, {390, 150, 200}, {590, 200, 350}};
    for (const auto& expected : cases) {
        Named("Row")->GetTransform().SetSize(0, expected.row);
        Step();
        EXPECT_EQ(Box("A"), (Rect{10, 0, expected.a, 0}));
        EXPECT_EQ(Box("B"), (Rect{30 + expected.a, 0, expected.b, 0}));
    }
}

TEST_F(CanvasLayout, AColumnAlignsAndSkipsHiddenAndIgnoredChildren) {
    Show(R"(<Object name="Column" size="200,300">
              <VerticalLayoutGroup align="LowerCenter" spacing="10"/>
              <Object name="A" size="100,40" pivot="0,0"/>
              <Object name="Badge" size="20,20"><LayoutElement ignoreLayout="true"/></Object>
              <Object name="B" size="60,50"/>
            </Object>)");
    // A, the gap and B take 40 + 10 + 50 = 100, so they start at 300 - 100 = 200, whatever A's
    // pivot. Badge stays in the middle, at (300 - 20) / 2 = 140.
    EXPECT_EQ(Box("A"), (Rect{50, 200, 100, 40}));
    EXPECT_EQ(Box("B"), (Rect{70, 250, 60, 50}));
    EXPECT_EQ(Box("Badge"), (Rect{90, 140, 20, 20}));

    Named("B")->SetActive(false);
    Step();
    EXPECT_EQ(Box("A"), (Rect{50, 260, 100, 40}));
}

TEST_F(CanvasLayout, HeightsFollowWidthsThroughNestedGroupsEvenWhileInactive) {
    Show(R"(<Object name="Bubble" width="340" active="false">
              <VerticalLayoutGroup padding="10" controlWidth="true"/>
              <ContentSizeFitter vertical="PreferredSize"/>
              <Object name="Inner">
                <VerticalLayoutGroup padding="10" controlWidth="true" controlHeight="true"/>
                <ContentSizeFitter vertical="PreferredSize"/>
                <Object name="Words"/>
              </Object>
            </Object>)");
    Named("Words")->AddComponent<Paragraph>();
    // Widths go down, 340 - 20 - 20 = 300, and then heights come up, 40 + 20 + 20 = 80.
    Layout::RebuildNow(*Named("Bubble"));
    EXPECT_EQ(Box("Words"), (Rect{10, 10, 300, 40}));
    EXPECT_EQ(Box("Bubble").height, 80);

    Named("Bubble")->SetActive(true);
    // Leaves 100 for the words, which then need 120, and the two paddings make it 160.
    Named("Bubble")->GetTransform().SetSize(0, 140);
    Step();
    EXPECT_EQ(Box("Bubble").height, 160);
}

TEST_F(CanvasLayout, AGridWrapsAtItsWidthOrItsCounts) {
    Show(R"(<Object name="Grid" width="330">
              <GridLayoutGroup cellSize="100,50" spacing="10,5" padding="5"/>
              <ContentSizeFitter vertical="PreferredSize"/>
              <Object/><Object/><Object name="Third"/><Object name="Fourth"/><Object/>
            </Object>)");
    // Three cells fit exactly, as 3 x 100 + 2 x 10 = 330 - 10. Fourth starts the second row at 5 +
    // 50 + 5 = 60.
    EXPECT_EQ(Box("Fourth"), (Rect{5, 60, 100, 50}));
    EXPECT_EQ(Box("Grid").height, 115);

    // With a set number of rows the cells run down the columns, so Third heads the second one, at
    // 5 + 100 + 10 = 115.
    The<GridLayoutGroup>("Grid").SetRows(2);
    Step();
    EXPECT_EQ(Box("Third"), (Rect{115, 5, 100, 50}));

    The<GridLayoutGroup>("Grid").SetColumns(1);
    Step();
    EXPECT_EQ(Box("Grid").height, 280);
}

TEST_F(CanvasLayout, AnAspectFitterFollowsItsParent) {
    Show(R"(<Object name="Frame" size="200,200">
              <Object name="Fit"><AspectRatioFitter mode="FitInParent" ratio="2"/></Object>
              <Object name="Cover"><AspectRatioFitter mode="EnvelopeParent" ratio="2"/></Object>
            </Object>)");
    Named("Frame")->GetTransform().SetSize({400, 400});
    Step();
    // Fitting at ratio 2 keeps the width of 400 and halves the height. Covering keeps the height
    // and doubles the width, which hangs out by 200 on either side.
    EXPECT_EQ(Box("Fit"), (Rect{0, 100, 400, 200}));
    EXPECT_EQ(Box("Cover"), (Rect{-200, 0, 800, 400}));
}

TEST_F(CanvasLayout, AStillCanvasIsNeitherLaidOutNorDrawn) {
    Show(R"(<Object name="List" width="300"><Image/><Button/>
              <VerticalLayoutGroup controlWidth="true"/><Object height="70"><Image/></Object>
            </Object>)");
    const auto fitter = Named("List")->AddComponent<CountingFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    Step();
    EXPECT_EQ(fitter->steps, 2);
    test::Tap(Named("List"));
    // The tap may set off changes of its own, so they get a second to end before the count is
    // taken.
    RunFor(1);

    const auto changes = World::ChangeCount();
    RunFor(1);
    EXPECT_EQ(fitter->steps, 2);
    EXPECT_EQ(World::ChangeCount(), changes);
}

}  // namespace
}  // namespace quillmere::engine
