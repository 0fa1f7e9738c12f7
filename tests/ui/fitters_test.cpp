/*
 * Builds boxes from markup, changes their content or the screen and checks the sizes that the
 * fitters give them. Most tests set a preferred height, let simulated time or a few steps pass and
 * then read the transform. The animated fitter is sampled in the middle of its one-second run,
 * where the easing, the starting size and the target all show in one number. The tolerances there
 * allow for the length of a frame.
 */
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "support/engine/world_test.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/layout/content_size_fit_with_child.h"

namespace quillmere::ui {
namespace {

using namespace engine;
class WidgetFitters : public test::WorldTest {
protected:
    /// A box 300 wide and 100 high whose height follows its preferred height, linearly.
    Ref<Object> PlainGrowingBox() {
        // The primary height equals the preferred one, so the box begins at rest and moves once a
        // test changes the preferred height.
        return Build(R"(<Object width="300"><LayoutElement preferredHeight="100"/>
            <AnimatedContentSizeFitter vertical="PreferredSize" _primarySize="0,100"/></Object>)");
    }
};

TEST_F(WidgetFitters, AnimatedBoxGrowsReaimsAndShrinksBackwards) {
    const auto box = Build(R"(<Object width="300"><LayoutElement preferredHeight="100"/>
        <AnimatedContentSizeFitter vertical="PreferredSize" _primarySize="0,100"
            _easeType="InQuad" _isMirror="false"/></Object>)");
    const auto fitter = box->GetComponent<AnimatedContentSizeFitter>();
    const auto sizeAfter = [&](float wanted, float seconds) {
        box->GetComponent<LayoutElement>()->SetPreferredHeight(wanted);
        RunFor(seconds);
        return box->GetTransform().Size();
    };
    Step();
    EXPECT_TRUE(fitter->isAnimationComplete());
    // InQuad has covered a quarter of the way at half the time, so 100 towards 200 stands at 125.
    EXPECT_NEAR(sizeAfter(200, 0.5f).y, 125, 3);
    // The new target starts a new run from the size reached so far: 125 plus a quarter of 200 is
    // 175.
    EXPECT_NEAR(sizeAfter(325, 0.5f).y, 175, 6);
    EXPECT_FALSE(fitter->isAnimationComplete());
    fitter->CompleteImmediately();
    EXPECT_EQ(box->GetTransform().Size().y, 325);
    // Shrinking plays the growth curve backwards. Halfway from 325 to 125 it stands at 125 plus a
    // quarter of 200, which is 175. The plain curve would still be at 275.
    EXPECT_NEAR(sizeAfter(125, 0.5f).y, 175, 6);

    fitter->isMirror = true;
    // The width has no distance to cover, so working out its progress must not divide by zero.
    EXPECT_EQ(sizeAfter(125, 0.1f).x, 300) << "an axis that does not change stays a number";
    EXPECT_EQ(sizeAfter(125, 1), Vec2(300, 125));
    EXPECT_TRUE(fitter->isAnimationComplete());
}

TEST_F(WidgetFitters, AnimationLeavesAWidthThatItDoesNotFitToWhoeverSetsIt) {
    const auto box = PlainGrowingBox();
    Step();
    // The width is changed before the growth begins. The fitter is set for the vertical axis
    // alone, so it must not write back the 300 it first saw.
    box->GetTransform().SetSize(Vec2(480, 100));
    box->GetComponent<LayoutElement>()->SetPreferredHeight(200);
    RunFor(0.5f);
    EXPECT_EQ(box->GetTransform().Size().x, 480);
    RunFor(1);
    EXPECT_EQ(box->GetTransform().Size(), Vec2(480, 200));
}

TEST_F(WidgetFitters, ABoxHiddenInMidGrowthGrowsFromItsStartWhenShownAgain) {
    const auto box = PlainGrowingBox();
    const auto fitter = box->GetComponent<AnimatedContentSizeFitter>();
    Step();
    box->GetComponent<LayoutElement>()->SetPreferredHeight(300);
    RunFor(0.3f);
    box->SetActive(false);
    // Hiding the box ends the animation at once and leaves the box at its full size.
    EXPECT_EQ(box->GetTransform().Size().y, 300);

    box->SetActive(true);
    RunFor(0.5f);
    EXPECT_FALSE(fitter->isAnimationComplete());
    // Shown again, it starts over from 100, so half a second of linear growth gives 200. Going on
    // from the 160 it had reached would give about 230.
    EXPECT_NEAR(box->GetTransform().Size().y, 200, 6);
    RunFor(1);
    EXPECT_TRUE(fitter->isAnimationComplete());
    EXPECT_EQ(box->GetTransform().Size().y, 300);

    // Hiding and showing replays the growth only if it was cut short. After a finished run the box
    // has to appear complete.
    box->SetActive(false);
    box->SetActive(true);
    Step();
    EXPECT_TRUE(fitter->isAnimationComplete()) << "a box hidden at rest shows at its size";
}

TEST_F(WidgetFitters, AHeightSetFromOutsideThatTheContentAgreesWithStartsNoAnimation) {
    const auto box = PlainGrowingBox();
    const auto fitter = box->GetComponent<AnimatedContentSizeFitter>();
    Step();
    box->GetComponent<LayoutElement>()->SetPreferredHeight(200);
    // A little more than the one second of the animation, so that it has surely ended.
    RunFor(1.1f);
    ASSERT_TRUE(fitter->isAnimationComplete());

    // A text box waits for the fitter before it goes on: a second in which nothing moves would
    // hold the reader's line.
    box->GetTransform().SetSize(Vec2(300, 150));
    // Size and wish change together before the next step, so the fitter finds nothing to animate,
    // although its last own target was 200.
    box->GetComponent<LayoutElement>()->SetPreferredHeight(150);
    Step();
    EXPECT_TRUE(fitter->isAnimationComplete());
    EXPECT_EQ(box->GetTransform().Size().y, 150);
}

TEST_F(WidgetFitters, BoxWrapsItsShownChildrenWhereTheyAre) {
    const auto box = Build(R"(<Object><ContentSizeFitWithChild padding="10,5,10,5"/>
        <Object anchor="left" pos="-50,10" size="200,60"/>
        <Object size="900,900" active="false"/></Object>)");
    box->GetComponent<ContentSizeFitWithChild>()->makeSizeFit();
    // The child covers -50 to 150 across and -20 to 40 down. The padding adds 10 at each side and
    // 5 above and below, which gives 220 by 70. The inactive child of 900 would show at once if it
    // were counted.
    EXPECT_EQ(box->GetTransform().WorldBounds(), (Rect{-60, -25, 220, 70}));
    // The child is anchored to the box's left edge, so it must be shifted back when the box
    // changes, or it would move along.
    EXPECT_EQ(box->Child(0)->GetTransform().WorldBounds(), (Rect{-50, -20, 200, 60}));
}

TEST_F(WidgetFitters, HeightIsCappedOnlyWhileTheContentIsTaller) {
    const auto root = Build(R"(<Object>
        <Object name="Box"><VerticalLayoutGroup controlHeight="true"/><LayoutMaxSize maxHeight="300"/>
          <UGUIContentSizeFitter vertical="PreferredSize" layoutElement="@Other" maxHeight="250"/>
          <Object name="Row"><LayoutElement preferredHeight="500"/></Object></Object>
        <Object name="Other"><LayoutElement/></Object></Object>)");
    const auto other = root->Find("Other")->GetComponent<LayoutElement>();
    Step(3);
    // Two limits apply to the wanted 500: LayoutMaxSize holds the box at 300, and the fitter's own
    // maxHeight passes 250 on to the other element. At 200 neither limit acts.
    EXPECT_EQ(root->Find("Box")->GetTransform().Size().y, 300);
    EXPECT_EQ(other->PreferredHeight(), 250);
    root->FindDeep("Row")->GetComponent<LayoutElement>()->SetPreferredHeight(200);
    // The new height has to travel from the row to the box and on to the other element, so several
    // steps are allowed for it.
    Step(3);
    EXPECT_EQ(root->Find("Box")->GetTransform().Size().y, 200);
    EXPECT_EQ(other->PreferredHeight(), 200);
}

TEST_F(WidgetFitters, AnotherElementFollowsItsSizeUpToTheLimit) {
    const auto root = Build(R"(<Object>
        <Object name="Window"><LayoutElement/><RefreshElementLayout/>
          <ContentSizeFitter vertical="PreferredSize"/></Object>
        <Object name="List"><LayoutElementSizeController target="@Window" maxHeight="300"/></Object>
        </Object>)");
    for (const auto& [list, window] : {std::pair{500.f, 300.f}, {120.f, 120.f}}) {
        // Axis 1 is the height. The window follows the list to 120 but stops at 300 when the list
        // is 500 high.
        root->Find("List")->GetTransform().SetSize(1, list);
        Step(2);
        EXPECT_EQ(root->Find("Window")->GetTransform().Size().y, window);
    }
}

TEST_F(WidgetFitters, SafeAreaIsAppliedWithoutAccumulating) {
    // The screen is set up before the build, and no step follows it, so the components have to
    // apply the margins as they are built.
    Screen::SetSize(1440, 3000);
    Screen::SetUnsafeMargins(100, 60);
    const auto root = Build(R"(<Object><Canvas/>
        <Object anchor="top-stretch" height="150"><CSafeAreaFitter/></Object>
        <Object anchor="stretch"><CSafeAreaFitter _isReversed="true"/></Object>
        <Object anchor="stretch"><SafeAreaController mType="Bottom"/></Object>
        <Object><Camera/><CameraPropertyOverrider/></Object></Object>)");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(root->Child(0)->GetTransform().Size().y, 200);
        EXPECT_EQ(root->Child(1)->GetTransform().SizeDelta(), Vec2(0, -160));
        // The bottom margin is 60 of 3000 pixels, which is 0.02 of the height. The camera starts
        // there too and loses both margins, leaving 2840 of 3000.
        EXPECT_FLOAT_EQ(root->Child(2)->GetTransform().AnchorMin().y, 0.02f);
        EXPECT_EQ(root->Child(2)->GetTransform().AnchorMax(), Vec2(1));
        const Rect viewport = root->GetComponentInChildren<Camera>()->Viewport();
        EXPECT_FLOAT_EQ(viewport.y, 0.02f);
        EXPECT_FLOAT_EQ(viewport.height, 2840 / 3000.f);
        // The first pass takes the focus away and the second checks the same numbers again. A
        // fitter that added its margin to the current size would have grown by then. The last call
        // gives the focus back.
        mWorld->NotifyFocus(i == 1);
    }
}

}  // namespace
}  // namespace quillmere::ui
