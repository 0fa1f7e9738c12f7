/*
 * Checks how target text becomes a node name: BranchTarget decides by a condition, WeightedTarget
 * by a number that the caller draws, so nothing here is random.
 */
#include "story/action/flow/node_main_action.h"

#include "support/engine/world_test.h"

namespace quillmere::action {
namespace {

using NodeTargetTest = test::WorldTest;

TEST_F(NodeTargetTest, ABranchFollowsItsCondition) {
    EXPECT_EQ(Node_MainAction::BranchTarget("[,]a[%]b"), "a");
    // The note after the condition's [%] is ignored; the targets follow the [,].
    EXPECT_EQ(Node_MainAction::BranchTarget("2 > 1[%]a note[,]a[%]b"), "a");
    EXPECT_EQ(Node_MainAction::BranchTarget("1 > 2[,]a[%]b"), "b");
    EXPECT_ANY_THROW(Node_MainAction::BranchTarget("1 > 2"));
}

TEST_F(NodeTargetTest, ARouteIsDrawnByWeight) {
    std::string drawn;
    for (int number = 0; number < 4; ++number) {
        // The weight "many" is no number, so x drops out: 1 + 1 + 2 = 4, and the draws 0 to 3 give
        // a, b, c, c.
        drawn +=
            Node_MainAction::WeightedTarget("a[,]1[/]x[,]many[/]b[,]1[/]c[,]2", [&](int total) {
                EXPECT_EQ(total, 4);
                return number;
            });
    }
    EXPECT_EQ(drawn, "abcc");
    // With no weight at all, the first entry is taken.
    EXPECT_EQ(Node_MainAction::WeightedTarget("a[,]0[/]b[,]0", [](int) { return 0; }), "a");
}

}  // namespace
}  // namespace quillmere::action
