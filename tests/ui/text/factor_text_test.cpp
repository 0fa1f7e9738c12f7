/*
 * Checks with tables of cases how a value is written as a percentage of its maximum, and how a
 * change to it is written in the same unit.
 */
#include "ui/text/factor_text.h"

#include <gtest/gtest.h>

namespace quillmere::ui {
namespace {

TEST(FactorText, AValueIsTheWholePercentOfItsMaximumThatGaugesShow) {
    // Fractions are cut, not rounded, so 2 of 3 is 66. Results stay within 0 to 100, and a maximum
    // of zero or less gives 0.
    const struct {
        std::int64_t value, maximum;
        int percent;
    } cases[] = {{53, 100, 53}, {59, 100, 59}, {1, 3, 33}, {2, 3, 66},   {150, 100, 100},
                 {-5, 100, 0},  {7, 0, 0},     {7, -1, 0}, {75, 150, 50}};
    for (const auto& row : cases) {
        EXPECT_EQ(FactorPercent(row.value, row.maximum), row.percent)
            << row.value << " of " << row.maximum;
    }
}

TEST(FactorText, AChangeIsNamedInTheSameUnitWithItsSign) {
    // 3 of 150 is 2%. Zero counts as a gain and takes a plus; the spaced form puts a space on both
    // sides of the sign.
    const struct {
        std::int64_t amount, maximum;
        bool spaced;
        const char* text;
    } cases[] = {
        {3, 100, false, "+3%"},
        {-3, 100, false, "-3%"},
        {0, 100, false, "+0%"},
        {3, 150, false, "+2%"},
        {10, 100, true, " + 10%"},
        {-2, 100, true, " - 2%"},
        // Without a maximum there is no gauge to read it against.
        {3, 0, false, "+3"},
        {-4, 0, true, " - 4"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(FactorChangeText(row.amount, row.maximum, row.spaced), row.text)
            << row.amount << " of " << row.maximum;
    }
}

}  // namespace
}  // namespace quillmere::ui
