/*
 * Checks the scrolling widgets by building small markup trees in a test world, driving them with a
 * simulated pointer or direct calls, and reading back positions and pages. Pager tests go through
 * BuildPager, which leaves its tree in mRoot; The and PositionOf search from that root, so a tree
 * has to be built first. Content moves left as pages advance, so where a page is as wide as the
 * 720 view, page n rests at x = -720n. Layout, snapping and timers need frames, hence the Step and
 * RunFor calls before the checks.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "support/engine/pointer.h"
#include "support/engine/world_test.h"
#include "ui/scroll/scroll_rect_new.h"
#include "ui/scroll/scroll_snap.h"
#include "ui/scroll/ugui_scale_snap_scrolling.h"
#include "ui/scroll/ugui_scroll_snap.h"

namespace quillmere::ui {
namespace {

using namespace engine;
using namespace test;
using ::testing::ElementsAre;

class WidgetScrollers : public WorldTest {
protected:
    /// A full-screen view with the given components, over a row of pages.
    void BuildPager(const std::string& components, int pages, const std::string& inPage = "",
                    const std::string& pageSize = "720,1280") {
        // The row takes its width from the pages through the ContentSizeFitter: three default
        // pages make 2,160, which leaves 1,440 to scroll in a view of 720.
        std::string row;
        for (int i = 0; i < pages; ++i)
            row += "<Object size='" + pageSize + "'>" + inPage + "</Object>";
        UsePackedAssets();
        mRoot = Build("<Object><Canvas/><Object name='View' anchor='stretch'><TouchArea/>" +
                      components + R"(
            <Object name="Pages" anchor="left-stretch">
              <HorizontalLayoutGroup/><ContentSizeFitter horizontal="PreferredSize"/>)" +
                      row + R"(
            </Object></Object>
            <Object name="Dots"/><Object name="Next"><Button/></Object>
            <Object name="Bar"><Scrollbar/></Object></Object>)");
        // Lets the layout and the starting page settle, so that a test begins with the row at
        // rest.
        RunFor(0.4f);
    }
    template <class T>
    Ref<T> The() const {
        // The search includes the root itself; the window and line tests keep their scroll rect
        // there.
        return mRoot->GetComponentInChildren<T>();
    }
    Vec2 PositionOf(std::string_view name) const {
        return mRoot->FindDeep(name)->GetTransform().AnchoredPosition();
    }
    // Rests the pointer for four frames so that the pager can react to each place in a drag. The
    // flick tests call MoveTo alone, without that pause.
    void HoldAt(float x) {
        MoveTo({x, 600});
        Step(4);
    }

    // Set by BuildPager or by the test; the helpers above use it without a null check.
    Ref<Object> mRoot;
};

TEST_F(WidgetScrollers, GlideIgnoresTheDecelerationRateAndGoesFurther) {
    // Five pages leave 2,880 to scroll, so the glide of about 713 ends well before the edge and no
    // bounce disturbs the figures.
    BuildPager("<ScrollRect_New content='@Pages' decelerationRate='0.9'/>", 5);
    The<ScrollRect_New>()->SetVelocity({-1000, 0});
    Step(60);
    // Sixty frames are one second, after which 0.13 of the speed is left. The rate of 0.9 in the
    // markup would have left 900.
    EXPECT_NEAR(The<ScrollRect_New>()->Velocity().x, -130, 1);
    // 1.7 x 1000 x (1 - 0.13) / -ln 0.13, less half a frame's decay.
    EXPECT_NEAR(PositionOf("Pages").x, -713, 3);
}

TEST_F(WidgetScrollers, NestedListKeepsItsOwnAxisAndPassesTheOtherOn) {
    // Inertia is off in both lists, so the positions reflect the drags alone.
    BuildPager("<ScrollRect_New content='@Pages' vertical='false' inertia='false'/>", 3,
               "<TouchArea/><UGUIScrollRect content='@Rows' horizontal='false' inertia='false'/>"
               "<Object name='Rows' anchor='top' size='720,3000'/>");
    // Moves 400 along the inner list's axis and 20 across it; the small sideways part must not
    // reach the pages.
    Drag({400, 300}, {380, 700});
    EXPECT_GT(PositionOf("Rows").y, 300);
    EXPECT_NEAR(PositionOf("Pages").x, 0, 0.01);
    // Now 400 sideways and 20 upwards: the inner list has no horizontal axis, so the outer one has
    // to take the drag.
    Drag({600, 600}, {200, 620});
    EXPECT_LT(PositionOf("Pages").x, -300);
}

TEST_F(WidgetScrollers, WindowMakesRoomForItsBarOnlyWhileThatIsNeeded) {
    mRoot = Build(R"(<Object size="400,400">
        <ScrollRect_New content="@Rows" viewport="@Window" verticalBar="@Bar" horizontal="false"
            verticalScrollbarVisibility="AutoHideAndExpandViewport" verticalScrollbarSpacing="4"/>
        <Object name="Window"><Object name="Rows" anchor="top-stretch" height="900"/></Object>
        <Object name="Bar" anchor="right-stretch" width="20"><Scrollbar/></Object></Object>)");
    Step(2);
    // 400 less the bar's width of 20 and the spacing of 4.
    EXPECT_EQ(mRoot->Find("Window")->GetTransform().Size(), Vec2(376, 400));
    // Rows of 100 fit in the window of 400, so the bar goes and the window gets its full width
    // back.
    mRoot->FindDeep("Rows")->GetTransform().SetSize(1, 100);
    Step(2);
    EXPECT_EQ(mRoot->Find("Window")->GetTransform().Size(), Vec2(400, 400));
    EXPECT_FALSE(mRoot->Find("Bar")->IsActive());

    mRoot->Find("Bar")->SetActive(true);
    Step();
    EXPECT_FALSE(mRoot->Find("Bar")->IsActive()) << "also when nothing has moved";
}

TEST_F(WidgetScrollers, OneSwipeTurnsOnePageAndCanBeTakenBack) {
    BuildPager(
        "<ScrollRect_New content='@Pages' vertical='false'/>"
        "<UGUIScrollSnap mPageNumber='@Dots' NextButton='@Next'/>",
        3);
    const auto pager = The<UGUIScrollSnap>();
    std::vector<int> turns;
    pager->onSnap.Add(*mRoot, [&](int page) { turns.push_back(page); });

    PressAt({500, 600});
    // The finger is 30, 180, 150, 180 and then 480 left of where it pressed. The page turns at
    // 180, turns back at 150 and turns again at 180; going on to 480 adds no second turn.
    for (const float x : {470.f, 320.f, 350.f, 320.f, 20.f}) HoldAt(x);
    // A call in the middle of a drag must not count either: had it turned the page, the row would
    // end at -1440 instead of -720.
    pager->NextItem(true);
    ReleaseAt({20, 600});
    RunFor(1.2f);
    EXPECT_THAT(turns, ElementsAre(1, 0, 1));
    EXPECT_NEAR(PositionOf("Pages").x, -720, 1);
    // The first child of each dot is its lit mark, and only the current page's may be active.
    EXPECT_TRUE(mRoot->Find("Dots")->Child(1)->Child(0)->IsActive());
    EXPECT_FALSE(mRoot->Find("Dots")->Child(0)->Child(0)->IsActive());

    The<Button>()->Press();
    RunFor(1.2f);
    EXPECT_NEAR(PositionOf("Pages").x, -1440, 1);
    // Page 2 is the last of three, so the button that leads onward is switched off.
    EXPECT_FALSE(The<Button>()->Interactable());
}

TEST_F(WidgetScrollers, BarPagerRollsBackAndForthAndKeepsItsPageOnABoundary) {
    BuildPager(
        "<ScrollRect_New content='@Pages' vertical='false' horizontalBar='@Bar'/>"
        "<ScrollSnap scrollbar='@Bar' mRolling='Rolling'/>",
        3);
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        // Each run is just long enough for one automatic turn. The direction reverses at both
        // ends, so page 2 is followed by 1 and not by 0.
        RunFor(5.1f);
        visited.push_back(The<ScrollSnap>()->CurrentPage());
    }
    EXPECT_THAT(visited, ElementsAre(1, 2, 1, 0, 1));
    EXPECT_NEAR(PositionOf("Pages").x, -720, 5);
    // Three pages sit at bar values 0, 0.5 and 1, so 0.75 lies exactly between the last two. The
    // pager stays with page 1, whose value is 0.5.
    The<Scrollbar>()->SetValue(0.75f);
    EXPECT_EQ(The<ScrollSnap>()->SetPos(), 0.5f);
}

TEST_F(WidgetScrollers, BarPagerTurnsOnAFlickAndShowsItsFirstPageAfterBeingHidden) {
    BuildPager(
        "<ScrollRect_New content='@Pages' vertical='false' horizontalBar='@Bar' inertia='false'/>"
        "<ScrollSnap scrollbar='@Bar' mScrollPosReset='true'/>",
        3);
    const auto pager = The<ScrollSnap>();
    PressAt({500, 600});
    // The finger travels only 33 of the page's 720 in all, so distance alone would not explain a
    // turn; the speed of the flick has to.
    for (const float x : {480.f, 470.f}) MoveTo({x, 600});
    ReleaseAt({467, 600});
    RunFor(2.1f);
    EXPECT_EQ(pager->CurrentPage(), 1) << "a short flick within the first page";
    pager->MoveNext(false);
    RunFor(2.1f);
    EXPECT_NEAR(PositionOf("Pages").x, -1440, 5);

    // Hiding and showing the tree on page 2 has to reset both the page number and the row, since
    // mScrollPosReset is set.
    mRoot->SetActive(false);
    mRoot->SetActive(true);
    RunFor(2.1f);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_NEAR(PositionOf("Pages").x, 0, 5) << "the view follows the page it shows";
}

TEST_F(WidgetScrollers, PagesNarrowerThanTheViewStopWhereTheRowEnds) {
    BuildPager(
        "<ScrollRect_New content='@Pages' vertical='false'/><UGUIScrollSnap NextButton='@Next'/>",
        4, "", "480,1280");
    // A view of 720 over a row of 1,920: the last page ends at the view's right edge.
    std::vector<float> stops;
    for (int turn = 0; turn < 4; ++turn) {
        // The first round presses nothing and records the starting position.
        if (turn > 0) The<Button>()->Press();
        RunFor(1.2f);
        stops.push_back(PositionOf("Pages").x);
    }
    const auto near = [](float x) { return ::testing::FloatNear(x, 1); };
    // Whole steps of 480 would put the last stop at -1440, but the row can only move 1,920 - 720 =
    // 1,200.
    EXPECT_THAT(stops, ElementsAre(near(0), near(-480), near(-960), near(-1200)));
}

TEST_F(WidgetScrollers, PagersHiddenInMidDragStillTurnByThemselves) {
    const auto interruptADrag = [&] {
        PressAt({500, 900});
        for (const float x : {470.f, 440.f}) MoveTo({x, 900});
        // Hiding the tree while the finger is down cuts the drag off before its release, so the
        // pager must drop the drag state by itself.
        mRoot->SetActive(false);
        mRoot->SetActive(true);
    };
    BuildPager("<ScrollRect_New content='@Pages' vertical='false'/><UGUIScrollSnap/>", 3);
    interruptADrag();
    // Here the release comes after the view is back, and must not upset the pager. The rolling
    // pager below gets no release at all and still has to turn on its timer.
    ReleaseAt({440, 900});
    RunFor(1.5f);
    The<UGUIScrollSnap>()->NextItem(true);
    EXPECT_EQ(The<UGUIScrollSnap>()->CurrentPage(), 1);

    mRoot->DestroyImmediate();
    BuildPager(
        "<ScrollRect_New content='@Pages' vertical='false' horizontalBar='@Bar'/>"
        "<ScrollSnap scrollbar='@Bar' mRolling='Rolling'/>",
        3);
    interruptADrag();
    RunFor(5.1f);
    EXPECT_EQ(The<ScrollSnap>()->CurrentPage(), 1);
}

TEST_F(WidgetScrollers, LineShowsOnlyAwayFromTheTop) {
    mRoot = Build(R"(<Object name="List" size="400,400"><ScrollRect_New content="@Rows"/>
        <Object name="Rows" anchor="top-stretch" height="1400"/>
        <Object><Image/><Scroll_Line mScroll="@List"/></Object></Object>)");
    // With 1,400 of rows in a view of 400, 1,000 can scroll: 0.97 is 30 below the top and shows
    // the line, while 0.99 is 10 below and does not.
    for (const auto& [position, shown] : {std::pair{1.f, false}, {0.97f, true}, {0.99f, false}}) {
        The<ScrollRect_New>()->SetVerticalNormalizedPosition(position);
        Step();
        EXPECT_EQ(The<Image>()->IsEnabled(), shown) << position;
    }
}

TEST_F(WidgetScrollers, CarouselWrapsAndScalesByDistance) {
    mRoot = Build(R"(<Object><ScrollView content="@Items" movement="Unrestricted"/>
        <UGUIScaleSnapScrolling mInitByUser="false"/><Object name="Items">
        <Object size="300,300"/><Object size="300,300"/><Object size="300,300"/></Object></Object>)");
    const auto carousel = The<UGUIScaleSnapScrolling>();
    carousel->PrevItem();
    carousel->PrevItem();
    // Reaching the last item by going backwards takes a wrap past the first.
    EXPECT_EQ(carousel->CurrentItem(), 2);
    RunFor(4);
    // The selected item is drawn at 1.2, and each place further away takes off 0.1.
    const std::array scales{1.f, 1.1f, 1.2f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mRoot->Child(0)->Child(i)->GetTransform().LocalScale().x, scales[i], 0.01);
    }
}

TEST_F(WidgetScrollers, ACarouselHiddenInMidDragStillMovesToItsSelection) {
    mRoot = Build(R"(<Object><Canvas/><Object name="View" anchor="stretch"><TouchArea/>
        <ScrollView content="@Items" movement="Unrestricted" horizontal="true" vertical="false"/>
        <UGUIScaleSnapScrolling mInitByUser="false"/><Object name="Items">
        <Object size="300,300"/><Object size="300,300"/><Object size="300,300"/></Object></Object>
        </Object>)");
    Step(2);
    PressAt({500, 600});
    for (const float x : {470.f, 440.f}) MoveTo({x, 600});
    mRoot->Child(0)->SetActive(false);
    // The release arrives while the view is hidden, so the carousel cannot count on it to end the
    // drag.
    ReleaseAt({440, 600});
    mRoot->Child(0)->SetActive(true);
    The<UGUIScaleSnapScrolling>()->NextItem();
    RunFor(2);
    EXPECT_NEAR(PositionOf("Items").x, -400, 10) << "the cut-short drag has ended";
}

TEST_F(WidgetScrollers, EndlessListMovesAPageThatLeavesToTheOtherEnd) {
    BuildPager(
        "<ScrollView content='@Pages' horizontal='true' vertical='false'/>"
        "<UGUIInfiniteScrollAndScale/>",
        3);
    const Ref<Object> pages = mRoot->FindDeep("Pages");
    // Pushes all three pages, 3 x 720, out to the left. One of them must then come round to fill
    // the view, whose centre is at 360.
    pages->GetTransform().SetAnchoredPosition({-2160, 0});
    Step(2);
    EXPECT_TRUE(std::ranges::any_of(pages->Children(), [](const Ref<Object>& page) {
        return std::abs(CentreOf(page).x - 360) < 1;
    }));
}

}  // namespace
}  // namespace quillmere::ui
