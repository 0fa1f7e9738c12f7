/*
 * Evaluates expression texts and compares a one-line outcome, which is the kind and the value or
 * else the error message. Comparing the kind matters as much as the value, since the same number
 * may come out as int, decimal or double. The clock is passed in and fixed, so date results do not
 * depend on the day of the run.
 */
#include <gtest/gtest.h>

#include "story/tables/calcora/expression.h"

namespace quillmere::tables::calcora {
namespace {

// Stands in for the clock: #TODAY# gives this date at midnight and #now# gives it with the time.
engine::DateTime Now() {
    return {2024, 5, 6, 7, 8, 9, 10};
}

/// "kind value", or "! message" for a failure.
std::string Outcome(const std::string& text, const Variables& variables = {},
                    CalcoraOptions options = CalcoraOptions::None) try {
    // The try block spans the whole function, so errors from parsing and from evaluation both
    // become text. An exception of another type is not caught and fails the test.
    const Value value = Expression(text, options, Now).Evaluate(variables);
    return std::string(KindName(value.GetKind())) + (value.IsNull() ? "" : " " + value.ToString());
} catch (const CalcoraException& failure) {
    return std::string("! ") + failure.what();
}

void ExpectOutcomes(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (const auto& [text, expected] : cases) EXPECT_EQ(Outcome(text), expected) << text;
}

std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    while (times-- > 0) repeated += text;
    return repeated;
}

// Some results show the grouping: "2 * 7 % 4" is 2 * 3 = 6, because % binds tighter than *, while
// going left to right would give 14 % 4 = 2. A function without brackets takes just the next
// operand, so "Abs 5 - 7" is 5 - 7. "and" binds tighter than "or".
TEST(Calcora, EachOperatorHasItsOwnPrecedence) {
    ExpectOutcomes({
        {"10 - 2 - 3", "int 5"},
        {"2 + 3 × 4", "int 14"},
        {"5 - -2", "int 7"},
        {"(1) -2 * -(3)", "int 7"},
        {"1 + 2 << 1", "int 6"},
        {"2 * 7 % 4", "int 6"},
        {"null ?? 2 * 3", "int 6"},
        {"!0 = 0", "bool False"},
        {"1 < 2 or 1 > 2 and 1 <> 1", "bool True"},
        {"Abs 5 - 7", "int -2"},
        {"Max(1 + 2, (4), Min(9, 5)) - 1", "int 4"},
    });
}

// The kind follows from the value and its size. "1.0" is whole and becomes an int, while "1.50"
// keeps its trailing zero as a decimal. 2147483648 is one past the largest int and becomes a
// decimal, and a 1 with 29 zeros is beyond decimal and becomes a double.
TEST(Calcora, ReadsLiterals) {
    ExpectOutcomes({
        {"1.0", "int 1"},
        {"1.50", "decimal 1.50"},
        {"2147483648", "decimal 2147483648"},
        {"100000000000000000000000000000", "double 1E+29"},
        {"TRUE", "bool True"},
        {"NULL", "null"},
        {"NaN>1", "bool False"},
        {R"('It\'s' + "a\\b")", R"(string It'sa\b)"},
        {"#TODAY#", "date 05/06/2024 00:00:00"},
        {"#now#", "date 05/06/2024 07:08:09"},
    });
}

// The index in a message counts characters, not UTF-8 bytes: '한' with its quotes fills 0 to 2, so
// the 2 stands at 4. A name without brackets ends at the first digit, hence 'val' for val1. &&
// evaluates its right side even after false, so a missing variable there is an error. Division
// turns an int into a double before it checks the kinds, hence 'double' for 2.
TEST(Calcora, NamesWhatIsWrongWithAText) {
    ExpectOutcomes({
        {" ", "! An Expression cannot be empty."},
        {"(1 + 2", "! There aren't enough ')' symbols. Expected 1 but there is only 0"},
        {"1 + 2)", "! There are too many ')' symbols. Expected 0 but there is 1"},
        {"'한' 2", "! Unexpected token '2' at index 4"},
        {"Max(1 2)", "! Missing token, expecting ','."},
        {"1, 2", "! Unexpected token ','"},
        {"[val1", "! Missing closing token ']'"},
        {R"('a\qb')", "! Missing closing token '''"},
        {"val1 > 0", "! Unrecognised token 'val'"},
        {"true AND true", "! Unrecognised token 'AND'"},
        {"#tomorrow#", "! Unrecognised token 'tomorrow'"},
        {"() + 1", "! Missing contents inside ()."},
        {"* 3", "! The left hand side of the operation is missing."},
        {"3 *", "! The right hand side of the operation is missing."},
        {"false && [missing]", "! The variable 'missing' has not been supplied."},
        {"Max()", "! Max() expects at least 1 argument(s)"},
        {"Abs(1, 2)", "! Abs() takes only 1 argument(s)"},
        {"true + 1", "! Operator '+' can't be applied to operands of types 'bool' and 'int'"},
        {"2 / true", "! Operator '/' can't be applied to operands of types 'double' and 'bool'"},
    });
}

// Int sums wrap around. The smallest int or long % -1 must give 0 without using the C++ operator,
// which overflows there. The shift count is cut to five bits, so 63 acts as 31. '10' > 9 compares
// numbers, as the text '10' would sort before '9'. Letters are ordered without regard to case, yet
// 'abc' and 'ABC' are not equal.
TEST(Calcora, PromotesAndComparesAcrossKinds) {
    ExpectOutcomes({
        {"7 / 2", "double 3.5"},
        {"1 / 0", "double Infinity"},
        {"7 % 0", "int 7"},
        {"2147483647 + 1", "int -2147483648"},
        {"(2147483647 + 1) % (0 - 1)", "int 0"},
        {"Long('-9223372036854775808') % (0 - 1)", "long 0"},
        {"1 + '2'", "decimal 3"},
        {"'a' + 1 + null", "string a1"},
        {"true * 2", "null"},
        {"true / 2", "double 0.5"},
        {"#2020-01-01# + 1", "null"},
        {"#2020-01-01# / 2", "null"},
        {"5 > null", "null"},
        {"null > [missing]", "null"},
        {"null = null", "bool True"},
        {"'10' > 9", "bool True"},
        {"'x' > 9", "bool True"},
        {"'a' < 'B' && 'abc' != 'ABC'", "bool True"},
        {"#2020-01-02# > '2020-01-01'", "bool True"},
        {"6 & 3 | 8 ^ 1", "int 11"},
        {"1 << 63", "int -2147483648"},
    });
}

// A product keeps the decimal places of both factors, 1 + 2 = 3 in 2.250. In the last case there
// is no room for a fraction so close to the largest decimal, and the half is rounded to the even
// neighbour, which ends in 334 and not 335.
TEST(Calcora, DecimalsAreExact) {
    ExpectOutcomes({
        {"0.1 + 0.2 = 0.3", "bool True"},
        {"1.5 * 1.50", "decimal 2.250"},
        {"-7.5 % 2", "decimal -1.5"},
        {"1.5 / 4", "decimal 0.375"},
        {"Decimal(2) / 3", "decimal 0.6666666666666666666666666667"},
        {"Decimal(-200) / 3", "decimal -66.666666666666666666666666667"},
        {"1 / 10 + 0.2", "decimal 0.3"},
        {"79228162514264337593543950334 + 0.5", "decimal 79228162514264337593543950334"},
    });
}

// Arguments are evaluated as they are needed: If skips the branch not taken, In stops at a match
// and Min stops at null, so [missing] does no harm there. A string counts as a list of characters,
// which makes Count 1 + 1 + 2 = 4. Halves go to the even number, so Integer(2.5) + Long(3.5) is 2
// + 4. The upper bound of Random is excluded, so Random(1, 2) is 1.
TEST(Calcora, HasItsFunctionLibrary) {
    ExpectOutcomes({
        {"Max(3, 2.5 + 0.5)", "decimal 3.0"},
        {"Min(5, null, [missing])", "null"},
        {"Max('abc')", "char c"},
        {"If(null, [missing], 2)", "int 2"},
        {"In(2, 1, 2, [missing])", "bool True"},
        {"Round(2.5, 0) + Floor(2.7)", "double 4"},
        {"Ceiling(2.1)", "decimal 3"},
        {"Log(8, 2) + Log10(100) + Pow(2, 3) + IEEERemainder(7, 2)", "double 12"},
        {"Abs(-1.5) * Sign(-3)", "decimal -1.5"},
        {"Integer(2.5) + Long(3.5)", "long 6"},
        {"Mean(1, 2)", "double 1.5"},
        {"Average(1, null)", "double 0"},
        {"Median(3, 1, 2)", "decimal 2"},
        {"Median(4, 1, 3, 2)", "decimal 2.5"},
        {"Mode(1, 2, 2, 3, 3)", "int 2"},
        {"Count(1, null, 'ab')", "int 4"},
        {"Sum(1, null, 2.5)", "decimal 3.5"},
        {"Substring('가나다', 1.0, 1)", "string 나"},
        {"PadLeft(7, 3, '0') + PadRight('ab', 1, 'x')", "string 007ab"},
        {"Length(123)", "int 3"},
        {"Contains('abc', null)", "bool False"},
        {"StartsWith('abc', 'a') && EndsWith('abc', 'c') && Regex('abc', 'b+')", "bool True"},
        {"String(AddMonths(#2020-01-31#, 1), 'MM-dd') + String(5, 'D2')", "string 02-2905"},
        {"DaysBetween(#2020-01-01#, #2020-01-02 12:00#)", "double 1.5"},
        {"DayOf(AddDays(Date('31.01.2020', 'dd.MM.yyyy'), 1))", "int 1"},
        {"Random(1, 2) + Random(1, 1)", "int 2"},
        {"Random(0, 1000000) = Random(0, 1000000)", "bool True"},
    });
}

TEST(Calcora, FailsInOrderOnBadValuesAndOversizedTexts) {
    // Each text must end in a CalcoraException, not in a crash or a hang. The padding to two
    // billion characters has to be refused before memory is taken, the nested repeat in the
    // pattern could backtrack almost without end, and the deep brackets and long sums could use up
    // the stack of a recursive parser.
    const std::string cases[] = {
        "1.5 / 0",
        "1 + 'a'",
        "!'yes'",
        "-1 & 1",
        ")(",
        "If(,1,2)",
        "Contains(1, 'a')",
        "Substring('abc', 1.5, 1)",
        "Random(2, 1)",
        "Mode('')",
        "AddYears(#2020-01-01#, 9000)",
        "79228162514264337593543950335 + 1",
        "PadLeft('', 2000000000, 'x')",
        "Regex(PadLeft('b', 99, 'a'), '(a+)+$')",
        Repeat("(", 5000) + "1" + Repeat(")", 5000),
        Repeat("Abs(", 5000) + "1" + Repeat(")", 5000),
        Repeat("1+", 100000) + "1",
    };
    // The label is cut to 40 characters because the longest text has 200,001.
    for (const std::string& text : cases) EXPECT_EQ(Outcome(text)[0], '!') << text.substr(0, 40);
}

TEST(Calcora, VariablesMayHoldListsAndExpressions) {
    const std::shared_ptr<const IExpression> doubled =
        std::make_shared<Expression>("[two] * 2", CalcoraOptions::None, Now);
    const Variables variables{{"two", List{1, 2}}, {"three", List{1, 2, 3}}, {"doubled", doubled}};
    // The inner expression sees the same variables, so [doubled] is {2, 4}. Lists are added item
    // by item, {1, 2} + {2, 4} = {3, 6}, which sums to 9. Lists of different lengths have no such
    // pairs and give null.
    EXPECT_EQ(Outcome("Sum([two] + [doubled])", variables), "int 9");
    EXPECT_EQ(Outcome("Max(10 - [three])", variables), "int 9");
    EXPECT_EQ(Outcome("[two] + [three]", variables), "null");
}

TEST(Calcora, CanIgnoreCase) {
    // The option covers the function name, the operator AND, the variable names and the compared
    // strings alike. Without it, AND is an unrecognised token.
    EXPECT_EQ(Outcome("contains([NAME], 'IN') AND [name] = 'MINA'", {{"Name", std::string("Mina")}},
                      CalcoraOptions::IgnoreCase),
              "bool True");
}

}  // namespace
}  // namespace quillmere::tables::calcora
