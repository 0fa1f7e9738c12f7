/*
 * Checks the widgets that move by themselves over time: a sliding panel, a list that scrolls
 * itself, a switch mark and a frame animation. Each test builds a tree, lets the world run for a
 * set time and compares where things are with where speed and delay should have put them.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "support/engine/world_test.h"
#include "ui/scroll/scroll_rect_new.h"
#include "ui/widgets/ugui_sprite_animation.h"

namespace quillmere::ui {
namespace {

using namespace engine;
using WidgetMotion = test::WorldTest;

TEST_F(WidgetMotion, MarqueeSlidesRestsAndStartsOver) {
    const auto root = Build(R"(<Object width="100"><Object anchor="left" width="400">
        <ScrollPanel mScrollSpeedPerPixel="100"/></Object></Object>)");
    const auto leftEdgeAfter = [&](float seconds) {
        RunFor(seconds);
        return root->Child(0)->GetTransform().WorldBounds().x;
    };
    // The left edge starts at -50 and moves 100 a second, so it is at -150 after one second.
    EXPECT_NEAR(leftEdgeAfter(1), -150, 3);
    // At 4.5 s the panel has gone its whole 400 - 100 = 300 and rests, hence the narrow tolerance.
    EXPECT_NEAR(leftEdgeAfter(3.5f), -350, 0.1);
    // At 5.1 s it has started over from -50 and gone about 10.
    EXPECT_NEAR(leftEdgeAfter(0.6f), -60, 6);
}

TEST_F(WidgetMotion, ListScrollsItselfOnlyWhenMoreThanItsLastRowIsHidden) {
    // A view of 500 hides 400 of the 900, more than the last row's 300, so the list scrolls. A
    // view of 800 hides only 100.
    for (const auto& [height, expected] : {std::pair{"500", 0.5f}, std::pair{"800", 0.f}}) {
        const auto root = Build(std::string("<Object height='") + height + R"('>
            <ScrollMove/><ScrollManager playTime="2" delayTime="0.4"/><UGUIScrollRect content="@Rows"/>
            <Object name="Rows" height="900">
              <Object height="300"/><Object height="300"/><Object height="300"/></Object></Object>)");
        RunFor(1.55f);
        // The markup holds a UGUIScrollRect, which is found here through its base type.
        EXPECT_NEAR(root->GetComponent<ScrollRect_New>()->verticalNormalizedPosition(), expected,
                    0.04);
    }
}

TEST_F(WidgetMotion, SwitchMarkFollowsItsToggle) {
    const auto root = Build("<Object><Toggle/><ToggleOnOff/><Object><Object/></Object></Object>");
    root->GetComponent<Toggle>()->SetIsOn(true);
    // No frame has run yet: setting the toggle starts the slide but does not jump the mark to its
    // end.
    EXPECT_EQ(root->Child(0)->Child(0)->GetTransform().LocalPosition(), Vec2(-20, -6));
    RunFor(0.3f);
    EXPECT_EQ(root->Child(0)->Child(0)->GetTransform().LocalPosition(), Vec2(20, -6));
}

TEST_F(WidgetMotion, FramesPlayBackwardsOnceAndRestart) {
    UsePackedAssets();
    const auto player = Build(R"(<Object><Image/><UGUISpriteAnimation framerate="-10" loop="false"
        frameIndex="2" frames="page_dot, touch_ring, touch_sparkle"/></Object>)")
                            ->GetComponent<UGUISpriteAnimation>();
    // At ten frames a second, going from 2 down to 0 takes well under half a second; without a
    // loop it stops there.
    RunFor(0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frameIndex, 0);
    player->Play();
    EXPECT_EQ(player->frameIndex, 2);
}

}  // namespace
}  // namespace quillmere::ui
