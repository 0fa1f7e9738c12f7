/*
 * Drives buttons, toggles, sliders, scroll views and a recycling grid with simulated presses,
 * drags and wheel turns, then checks their values, events and layout. Each test builds its
 * controls from markup, where an @ name links one object to another, and finds them again by name.
 * Input alone does not finish a fade or a spring: the tests step or run the world before they read
 * a result that takes time.
 */
#include "canvas_test.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/recycling_grid.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {
namespace {

using namespace test;

constexpr Vec2 kCentre{360, 640};

// Names each cell after the item it shows at the moment, so a test can find an item by name and
// see that cells are filled anew when reused.
class NumberGrid final : public RecyclingGrid {
    void UpdateCellViewsHolder(CellViewsHolder& cell) override {
        cell.root->SetName("Item" + std::to_string(cell.itemIndex));
    }
};
// Makes the class available to the markup under its own name.
QM_COMPONENT(NumberGrid);

class CanvasControls : public CanvasTest {
protected:
    /// A window 1000 high onto content 2000 high, at its top.
    ScrollView& ShowList(const std::string& fields = "") {
        Show(R"(<Object name="List" size="600,1000"><TouchArea/>
                  <ScrollView content="@Content" verticalBar="@Bar" )" +
             fields + R"(/>
                  <Object name="Content" anchor="top-stretch" height="2000"/>
                  <Object name="Bar" anchor="right-stretch" width="20">
                    <Image/><Scrollbar direction="BottomToTop" handle="@Handle"/>
                    <Object name="Handle" anchor="stretch"/>
                  </Object>
                </Object>)");
        return The<ScrollView>("List");
    }
    // 0 at the top and 1000 at the end for the 2000 high content in its 1000 high window; negative
    // when pulled down past the top.
    float Scrolled() const { return Named("Content")->GetTransform().AnchoredPosition().y; }
};

TEST_F(CanvasControls, AButtonClicksOnlyWhileItAndItsGroupsAllow) {
    // The x delimiter is needed because the onClick text contains a closing bracket followed by a
    // quote, which would end a plain raw string.
    Show(R"x(<Object name="Panel"><CanvasGroup/>
              <Object name="Ok" size="200,88"><Image/><Button onClick="@Hint:SetActive(false)"/></Object>
              <Object name="Hint"/>
            </Object>)x");
    Button& button = The<Button>("Ok");
    int clicks = 0;
    button.onClick.Add(button, [&] { ++clicks; });
    Tap(Named("Ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Named("Hint")->IsActive());

    The<CanvasGroup>("Panel").SetInteractable(false);
    Tap(Named("Ok"));
    // The disabled tint is reached by a fade, so it needs time before it is compared.
    RunFor(0.2f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(The<Graphic>("Ok").Tint(), button.Colors().disabled);
}

TEST_F(CanvasControls, AButtonHiddenWhilePressedComesBackAtRest) {
    Show(R"(<Object name="Ok" size="200,88"><Image/><Button/></Object>)");
    PressAt(kCentre);
    RunFor(0.2f);
    EXPECT_EQ(The<Graphic>("Ok").Tint(), The<Button>("Ok").Colors().pressed);
    Named("Ok")->SetActive(false);
    // The release comes while the button is hidden. State and tint must therefore be reset by the
    // hiding or showing itself, and at once, as no time runs before the checks.
    ReleaseAt(kCentre);
    Named("Ok")->SetActive(true);
    EXPECT_EQ(The<Button>("Ok").State(), SelectionState::Normal);
    EXPECT_EQ(The<Graphic>("Ok").Tint(), Color::White());
}

TEST_F(CanvasControls, AToggleGroupKeepsExactlyOneOn) {
    Show(R"(<Object name="Tabs"><ToggleGroup/>
              <Object name="A" size="100" x="-100"><Image/><Toggle group="@Tabs" whenOn="@Page"/></Object>
              <Object name="B" size="100" x="100"><Image/><Toggle group="@Tabs"/></Object>
              <Object name="Page"/>
            </Object>)");
    // Neither toggle is marked as on in the markup, so the group itself has turned on the first.
    EXPECT_TRUE(The<Toggle>("A").IsOn());
    std::string log;
    for (const std::string name : {"A", "B"}) {
        The<Toggle>(name).onValueChanged.Add(
            *mCanvas, [&, name](bool on) { log += name + (on ? "+" : "-"); });
    }
    Tap(Named("B"));
    Tap(Named("B"));
    // The old toggle reports off before the new one reports on. The second tap cannot turn B off,
    // as nothing would be left on, but it still reports on again.
    EXPECT_EQ(log, "A-B+B+");
    EXPECT_EQ(The<ToggleGroup>("Tabs").ActiveToggle()->Name(), "B");
    EXPECT_FALSE(Named("Page")->IsActive());
}

TEST_F(CanvasControls, ASliderJumpsToAPressAndKeepsTheGripOnItsHandle) {
    Show(
        R"(<Object name="Volume" size="400,40"><Image/><Slider max="100" fill="@Fill" handle="@Handle"/>
              <Object name="Fill" anchor="stretch"/><Object name="Handle" size="40"/>
            </Object>)");
    // The slider reaches from 160 to 560, so a press at 260 is a quarter of the way: 25 of 100.
    Tap({260, 640});
    EXPECT_FLOAT_EQ(The<Slider>("Volume").Value(), 25);
    EXPECT_FLOAT_EQ(Named("Fill")->GetTransform().Size().x, 100);
    // The handle, 40 wide, is now centred on 260, so 275 grips it 15 right of its centre. That
    // distance is kept: ending at 375 puts the centre at 360, halfway. The movement in y does not
    // count.
    Drag({275, 640}, {375, 700});
    EXPECT_FLOAT_EQ(The<Slider>("Volume").Value(), 50);
    Drag({360, 640}, {700, 640});
    EXPECT_EQ(The<Slider>("Volume").Value(), 100);
}

TEST_F(CanvasControls, ContentPulledPastItsEdgeResistsAndSpringsBackToRest) {
    ShowList();
    PressAt(kCentre);
    MoveTo(kCentre - Vec2(0, 20));
    MoveTo(kCentre - Vec2(0, 120));
    // The first 20 units begin the drag, and the 100 that follow move the content only about 52
    // past its edge.
    EXPECT_NEAR(Scrolled(), -52.1, 0.1);
    Step(30);
    ReleaseAt(kCentre - Vec2(0, 120));
    RunFor(2);
    EXPECT_NEAR(Scrolled(), 0, 0.02);

    const auto changes = World::ChangeCount();
    // Content at rest must cause no further changes, or an idle list would keep the world busy.
    Step(5);
    EXPECT_EQ(World::ChangeCount(), changes);
}

TEST_F(CanvasControls, AFlickGlidesInRealTimeUntilATouchStopsIt) {
    ScrollView& list = ShowList();
    mWorld->SetTimeScale(0);
    Drag(kCentre, kCentre + Vec2(0, 100));
    const float speed = list.Velocity().y;
    ASSERT_GT(speed, 200);
    Step(60);
    // Sixty steps leave 13.5 percent of the speed, although the world's time scale is 0.
    EXPECT_NEAR(list.Velocity().y, speed * 0.135f, 0.5);
    PressAt(kCentre);
    EXPECT_EQ(list.Velocity().y, 0);
}

TEST_F(CanvasControls, ARowWithoutSensitivityLeavesTheWheelToItsPage) {
    const auto root = Build(R"(<Object><Canvas/><ScrollView content="@Page" movement="Clamped"/>
        <Object name="Page" size="720,4000"><Object size="720,300">
          <ScrollView content="@Items" horizontal="true" vertical="false" sensitivity="0"/>
          <Object name="Items" size="2000,300"><TouchArea/></Object>
        </Object></Object></Object>)");
    Wheel(kCentre, -1);
    // The pointer is over the row, yet the page moves: a sensitivity of 0 passes the wheel on
    // instead of swallowing it.
    EXPECT_EQ(root->Child(0)->GetTransform().AnchoredPosition(), Vec2(0, 80));
}

TEST_F(CanvasControls, WheelScrollbarAndPositionAgree) {
    ScrollView& list = ShowList(R"(movement="Clamped" sensitivity="100")");
    Wheel(kCentre, 3);
    EXPECT_EQ(Scrolled(), 0);
    Wheel(kCentre, -2);
    // Two notches of 100 scroll 200 of the possible 1000. The normalized position is 1 at the top,
    // hence 0.8; the bar's size is the visible share, 1000 of 2000.
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 0.8f);
    EXPECT_FLOAT_EQ(The<Scrollbar>("Bar").Value(), 0.8f);
    EXPECT_FLOAT_EQ(The<Scrollbar>("Bar").Size(), 0.5f);

    // The handle takes half of the 1000 high bar and has 500 to travel, so 150 is 0.3 of the
    // range: 300 more on top of 200.
    Drag(CentreOf(Named("Handle")), CentreOf(Named("Handle")) - Vec2(0, 150));
    EXPECT_NEAR(Scrolled(), 500, 0.1);
    list.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Scrolled(), 1000, 0.1);

    // Content of 300 fits the window, so the list goes back to its start and the bar hides.
    Named("Content")->GetTransform().SetSize(1, 300);
    Step();
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    EXPECT_FALSE(Named("Bar")->IsActive());
}

TEST_F(CanvasControls, ARecyclingGridMakesOnlyTheCellsInView) {
    Show(R"(<Object name="List" size="430,500"><TouchArea/><ScrollView content="@Content"/>
              <NumberGrid cell="@Cell" cellHeight="90" columns="2" spacing="10" padding="10,0,10,0"/>
              <Object name="Cell" active="false"/><Object name="Content"/>
            </Object>)");
    NumberGrid& grid = The<NumberGrid>("List");
    grid.ResetItems(10000);
    grid.ScrollTo(5001);
    const Rect item = ScreenRect(*Named("Item5001"));
    // Rows are 100 apart and hold two cells, so item 5001 is the second in row 2500. Its left edge
    // is 145 + 10 + 200 + 10 = 365, and its top touches the window's top at 890.
    EXPECT_LT(glm::distance(item.Min(), Vec2(365, 800)), 0.1f);
    EXPECT_LT(glm::distance(item.Size(), Vec2(200, 90)), 0.1f);

    Drag(kCentre, kCentre + Vec2(0, 400));
    EXPECT_TRUE(Named("Item5016"));
    // The 500 high window can show parts of six rows, or 12 cells. The limit leaves a few to spare
    // but fails if cells scrolled out of view pile up.
    EXPECT_LE(Named("Content")->ChildCount(), 16);

    grid.ResetItems(3);
    EXPECT_EQ(Scrolled(), 0);
    // Counts active children only, since spare cells may stay in the content while hidden.
    EXPECT_EQ(std::ranges::count_if(Named("Content")->Children(), &Object::IsActive), 3);
}

}  // namespace
}  // namespace quillmere::engine
