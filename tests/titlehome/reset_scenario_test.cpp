#include <gtest/gtest.h>

#include "titlehome/reset/popup_reset_scenario.h"

namespace quillmere::titlehome {
namespace {

TEST(ResetScenarioScroll, BringsTheRowIntoViewWithinTheEnds) {
    struct Case {
        float rowY, viewport, content, position;
    };
    const Case cases[] = {
        {-500, 600, 600, 1},  // content no taller than the window stays at the top
        {0, 600, 1200, 1},    // a row above the middle of the window
        {-600, 600, 1200, 0.5f},
        {-1100, 600, 1200, 0},  // past the end
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PopupResetScenario::ScrollPositionFor(c.rowY, c.viewport, c.content),
                        c.position)
            << c.rowY << " in " << c.content;
    }
}

}  // namespace
}  // namespace quillmere::titlehome
