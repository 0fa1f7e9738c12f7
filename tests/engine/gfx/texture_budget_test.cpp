#include <gtest/gtest.h>

#include "engine/gfx/bitmap.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/texture_budget.h"

namespace quillmere::test {
namespace {

using namespace engine;

/// A quarter of the budget apiece, so that a fifth picture makes one give way.
std::vector<std::shared_ptr<Texture>> Pictures(int count) {
    constexpr int kWidth = 1024, kHeight = 1536;
    static_assert(4 * kWidth * kHeight * 4 == TextureBudget::kBytes);
    const std::string png = EncodePng(Bitmap(kWidth, kHeight, Color32{10, 20, 30, 255}));
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(Texture::FromFile(png));
    return pictures;
}

// Of pictures last drawn in the same frame, the one drawn first gives way first, whatever their
// places in memory: the screens that a run shows must not depend on them.
TEST(TextureBudgetTest, TheEarliestDrawnGivesWayFirst) {
    for (const std::vector<int>& order : {std::vector{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(order));
        const auto pictures = Pictures(5);
        TextureBudget budget;
        budget.BeginFrame();
        for (const int i : order) budget.Use(*pictures[i]);
        budget.EndGathering();
        for (int frame = 0; frame < 3; ++frame) budget.BeginFrame();

        budget.Use(*pictures[4]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(budget.IsReady(*pictures[i]), i != order.front()) << "picture " << i;
        }
        EXPECT_EQ(budget.Bytes(), TextureBudget::kBytes);

        // Drawing one again keeps it: the next to go is the earliest of the others.
        budget.Use(*pictures[order[1]]);
        budget.BeginFrame();
        budget.EndGathering();
        budget.Use(*pictures[order.front()]);
        EXPECT_FALSE(budget.IsReady(*pictures[order[2]]));
        EXPECT_TRUE(budget.IsReady(*pictures[order[1]]));
    }
}

}  // namespace
}  // namespace quillmere::test
