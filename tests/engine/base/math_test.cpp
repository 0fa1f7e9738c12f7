#include "engine/base/math.h"

#include <gtest/gtest.h>

namespace quillmere::engine {
namespace {

// A spring's step: the cubic decay of a long frame, and a step that reaches or passes its target
// stops there with no speed left.
TEST(SmoothDamping, StepsByTheCubicDecayAndStopsWhereItWouldPassItsTarget) {
    float velocity = 0;
    // x = 2: decay 1 / (1 + 2 + 1.92 + 1.88) = 1 / 6.8 (e^-2 would give 59.40 here).
    EXPECT_NEAR(SmoothDamp(0, 100, velocity, 0.1f, 0.1f), 100 - 300 / 6.8f, 1e-3);
    EXPECT_NEAR(velocity, 4000 / 6.8f, 1e-2);

    velocity = 0;
    EXPECT_NEAR(SmoothDamp(100, 0, velocity, 0.1f, 0.1f), 300 / 6.8f, 1e-3);
    EXPECT_NEAR(velocity, -4000 / 6.8f, 1e-2);

    struct Case {
        float current, target, velocity;
    };
    for (const Case c : {Case{0, 100, 5000}, Case{100, 0, -5000}, Case{50, 50, 0}}) {
        float v = c.velocity;
        EXPECT_EQ(SmoothDamp(c.current, c.target, v, 0.1f, 0.1f), c.target) << c.current;
        EXPECT_EQ(v, 0) << c.current;
    }
}

}  // namespace
}  // namespace quillmere::engine
