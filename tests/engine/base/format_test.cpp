/*
 * Checks number parsing, integer arithmetic, text formatting, dates and time spans against literal
 * expected results. The tests share no state. Bad text gives an empty result from the Try calls,
 * whereas ParseBool, Format and date arithmetic past the limits report failure by throwing.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/date_time.h"
#include "engine/base/numbers.h"

namespace quillmere::engine {
namespace {

TEST(Numbers, ParsingIsLenientButWhole) {
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    // The last text is one more than INT_MAX: a value out of range gives no result and is not
    // wrapped or clamped.
    for (const char* bad : {"", "1.0", "1x", "+-1", "2147483648"}) {
        EXPECT_FALSE(TryParseInt(bad)) << bad;
    }
    EXPECT_EQ(TryParseDouble("-1,234.5"), -1234.5);
    EXPECT_EQ(TryParseFloat(".5e1"), 5.0f);
    for (const char* bad : {"", ".", "inf", "1.5f", "--1"})
        EXPECT_FALSE(TryParseDouble(bad)) << bad;
    EXPECT_EQ(TryParseBool(" TRUE"), true);
    EXPECT_THROW(ParseBool("1"), FormatError);
}

TEST(Numbers, ConversionsAndDivisionAreDefinedEverywhere) {
    // Ties go to the even neighbour. 0.375 is exact in binary, so 37.5 hundredths is a true tie
    // and becomes 38.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(TruncateToInt(1e20), INT_MAX);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    // The true quotient, 2147483648, does not fit an int and plain C++ division would be
    // undefined, so the result wraps to INT_MIN.
    EXPECT_EQ(Divide(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Remainder(INT_MIN, -1), 0);
    EXPECT_THROW(Divide(1, 0), std::domain_error);
}

// Unlike RoundHalfEven, patterns round ties away from zero (0.25 gives 0.3), and a value that
// rounds to zero loses its sign. Literals inside a pattern keep their place counted from the
// right, so 1234 in 0-00 gives 12-34.
TEST(Format, NumberPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {0, "#,###", ""},
        {-999.995, "N2", "-1,000.00"},
        {-5, "D2", "-05"},
        {0.25, "F1", "0.3"},
        {-0.01, "F1", "0.0"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {0.256, "0.0%", "25.6%"},
        {-3, "+0;(0);0", "(3)"},
        {1234, "0-00", "12-34"},
        {0.1, "", "0.1"},
        {0, "", "0"},
        {1e15, "", "1E+15"},
        {0.00001, "", "1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.pattern;
    // Widened to double, 0.1f would show digits after the 0.1, so a float needs its own shortest
    // form.
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(171, "X4"), "00AB");
}

TEST(Format, FillsInItems) {
    // After {0,3 the first brace closes the item and the next two make one literal brace. Width 3
    // pads 7 on the left, and -3 pads 07 on the right.
    EXPECT_EQ(Format("{1}{{{0,3}}}{0,-3:D2}|{2}", 7, "a", true), "a{  7}07 |True");
    EXPECT_EQ(Format("{0:HH:mm}", DateTime(2024, 1, 2, 3, 4, 5)), "03:04");
    EXPECT_EQ(FormatList("{1}{0}", std::vector<std::string>{"a", "b"}), "ba");
    for (const char* bad : {"{1}", "{0", "}", "{a}"}) EXPECT_THROW(Format(bad, 1), FormatError);
}

TEST(DateTime, FollowsTheCalendar) {
    const DateTime date = DateTime::FromUnixSeconds(1709211845);
    EXPECT_EQ(date.ToString("yyyy-MM-dd HH:mm:ss"), "2024-02-29 13:04:05");
    EXPECT_EQ(date.ToString("ddd MMMM d, yy h tt 'd'"), "Thu February 29, 24 1 PM d");
    // 2025 has no February 29, so the day is cut to the 28th.
    EXPECT_EQ(date.AddYears(1).Date(), DateTime(2025, 2, 28));
    EXPECT_EQ(date.AddMonths(-2).Date(), DateTime(2023, 12, 29));
    EXPECT_EQ(date.ToUnixMilliseconds(), 1709211845000);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(date.AddDays(1e300), std::out_of_range);
}

TEST(DateTime, Parses) {
    const DateTime expected(2024, 3, 9, 15, 4, 0);
    // The last text is 00:04 on the 10th, nine hours ahead of UTC, hence 15:04 on the 9th.
    for (const char* text : {"2024-03-09 15:04:00", "2024.3.9 15:04", "3/9/2024 3:04 PM",
                             "2024-03-10T00:04:00.000+09:00"}) {
        EXPECT_EQ(DateTime::TryParse(text), expected) << text;
    }
    for (const char* bad : {"", "2023-02-29", "2024-01-01 24:00", "2024-01-01 x"}) {
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    }
    EXPECT_EQ(DateTime::ParseExact("202403091504", "yyyyMMddHHmm"), expected);
}

TEST(TimeSpan, ReadsAndWrites) {
    // 93784 is 86400 + 7200 + 180 + 4: one day, 2 hours, 3 minutes and 4 seconds.
    EXPECT_EQ(TimeSpan::FromSeconds(-93784).ToString(), "-1.02:03:04");
    EXPECT_EQ(TimeSpan::TryParse("-1.02:03:04"), TimeSpan::FromSeconds(-93784));
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).ToString("mm\\:ss"), "01:30");
}

}  // namespace
}  // namespace quillmere::engine
