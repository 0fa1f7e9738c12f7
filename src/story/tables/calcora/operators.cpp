/*
 * Defines what the operators of the condition language compute and how each becomes a tree node. A
 * table row joins tags and precedence to a builder; the builder wraps the operands in a node that
 * holds a plain function pointer, and evaluating the node calls that function. Binary functions
 * get the left side as a value and evaluate the right side themselves. Those wrapped in Pairwise
 * spread over lists, while equality and ordering hand a list to the comparison whole.
 */
#include "story/tables/calcora/operators.h"

#include <algorithm>
#include <functional>

#include "story/tables/calcora/comparison.h"
#include "story/tables/calcora/numbers.h"

namespace quillmere::tables::calcora {
namespace {

using Combine = Value (*)(const Value&, const Value&);

/// Lists combine element by element, and a single value combines with each element of a list.
Value CombineLists(Combine combine, const Value& left, const Value& right) {
    // The empty list marks a side that is a single value, which is then reused for each i: (1, 2)
    // + 10 gives (11, 12), while (1, 2) + (10, 20) gives (11, 22).
    const List none;
    const List& lefts = left.As<List>() ? *left.As<List>() : none;
    const List& rights = right.As<List>() ? *right.As<List>() : none;
    // Two filled lists must be equally long; otherwise the whole result is null.
    if (!lefts.empty() && !rights.empty() && lefts.size() != rights.size()) return {};

    List results;
    for (std::size_t i = 0; i < std::max(lefts.size(), rights.size()); ++i) {
        // The elements go to combine directly and not through Pairwise, so a list inside a list
        // isn't taken apart.
        results.push_back(
            combine(lefts.empty() ? left : lefts[i], rights.empty() ? right : rights[i]));
    }
    return results;
}

/// Both sides are always evaluated: "&&", "||" and "??" do not short-circuit.
template <Combine combine>
Value Pairwise(const Value& left, const IExpression& rightNode, const Scope& scope) {
    const Value right = rightNode.Evaluate(scope);
    if (left.As<List>() || right.As<List>()) return CombineLists(combine, left, right);
    return combine(left, right);
}

// Only a text on the left joins: "1" + 2 gives "12", whereas 1 + "2" goes to Numbers::Add and
// gives 3. A null on the right joins as nothing.
Value AddOrJoin(const Value& left, const IExpression& right, const Scope& scope) {
    if (const auto* text = left.As<std::string>()) return *text + right.Evaluate(scope).ToString();
    return Pairwise<Numbers::Add>(left, right, scope);
}

/// Integers are never divided as integers.
Value Divide(const Value& left, const Value& right) {
    const auto isRealOrNull = [](const Value& value) {
        return value.IsNull() || value.As<double>() || value.As<Decimal>();
    };
    if (left.As<engine::DateTime>()) return {};
    // One double or decimal is enough to keep Numbers::Divide from dividing integers, and a
    // decimal on the right isn't forced through a double.
    if (isRealOrNull(left) || isRealOrNull(right)) return Numbers::Divide(left, right);
    // Two ints arrive here: 7 / 2 becomes 7.0 / 2 and gives 3.5.
    return Numbers::Divide(left.ToDouble(), right);
}

// Null counts as false. The right value is converted only when the left one is true, so false && a
// date is false, while true && a date throws.
Value And(const Value& left, const Value& right) {
    return left.ToBool() && right.ToBool();
}
Value Or(const Value& left, const Value& right) {
    return left.ToBool() || right.ToBool();
}
Value Coalesce(const Value& left, const Value& right) {
    return left.IsNull() ? right : left;
}

// Both operands must lie in 0 to 65535 after rounding, or ToUInt16 throws. C++ promotes them, so
// the result is an int: 6 & 3 gives 2.
template <class Operation>
Value Bitwise(const Value& left, const Value& right) {
    return Operation()(left.ToUInt16(), right.ToUInt16());
}

// Shifting by the full width or more is undefined in C++, hence the remainder: a count of 33
// shifts by 1.
int ShiftCount(const Value& value) {
    return value.ToUInt16() % 32;
}
Value LeftShift(const Value& left, const Value& right) {
    // Shifted unsigned because 65535 << 16 doesn't fit an int; the cast turns it into -65536.
    return static_cast<int>(std::uint32_t{left.ToUInt16()} << ShiftCount(right));
}
Value RightShift(const Value& left, const Value& right) {
    return left.ToUInt16() >> ShiftCount(right);
}

template <bool wanted>
Value Equality(const Value& left, const IExpression& rightNode, const Scope& scope) {
    const Value right = rightNode.Evaluate(scope);
    // Null equals null and nothing else, and no conversion is tried: null = 0 is false and null !=
    // 0 is true.
    if (left.IsNull() || right.IsNull()) return (left.IsNull() == right.IsNull()) == wanted;
    return (Comparison::CompareUsingMostPreciseType(left, right, scope.ignoreCase) == 0) == wanted;
}

// A null on either side makes the answer null and not false. Not keeps it null, so negating an
// ordering never turns a missing value into true.
template <class Test>
Value Ordering(const Value& left, const IExpression& rightNode, const Scope& scope) {
    if (left.IsNull()) return {};
    const Value right = rightNode.Evaluate(scope);
    if (right.IsNull()) return {};
    return Test()(Comparison::CompareUsingMostPreciseType(left, right, scope.ignoreCase), 0);
}

Value Not(const Value& operand) {
    return operand.IsNull() ? Value() : Value(!operand.ToBool());
}
// Adding to 0 makes the operand a number: +"5" is the decimal 5. A bool throws, and a list gives
// null.
Value Plus(const Value& operand) {
    return Numbers::Add(0, operand);
}
Value Minus(const Value& operand) {
    return Numbers::Subtract(0, operand);
}

// The conditional yields one of the two pointers itself, so the chosen operand can be moved out.
// With neither present the result is null.
NodePtr FirstPresent(NodePtr left, NodePtr right) {
    return std::move(left ? left : right);
}

NodePtr Parenthesised(NodePtr left, NodePtr right) {
    return std::make_unique<ParenthesisedExpression>(std::move(left ? left : right));
}

template <UnaryExpression::Operation operation>
NodePtr Unary(NodePtr left, NodePtr right) {
    return std::make_unique<UnaryExpression>(operation, std::move(left ? left : right));
}

// The operation is a template argument, so each table row gets a builder of its own that still
// fits a plain function pointer.
template <BinaryExpression::Operation operation>
NodePtr Binary(NodePtr left, NodePtr right) {
    return std::make_unique<BinaryExpression>(operation, std::move(left), std::move(right));
}

using Level = OperatorPrecedence;

// These two carry no tags, since the tag belongs to the binary operator, and are reached only
// through its unary pointer. They must precede the table, which takes their addresses.
constexpr Operator kUnaryPlus{{}, Level::UnaryPlus, Unary<Plus>};
constexpr Operator kUnaryMinus{{}, Level::UnaryMinus, Unary<Minus>};

// Row order has no effect: precedence comes from Level, and the vocabulary tries longer tags
// first. Words and tokens keep pointers to the rows, so the table has to live as long as they do.
constexpr Operator kOperators[] = {
    {{"+"}, Level::Add, Binary<AddOrJoin>, &kUnaryPlus},
    {{"-", "−"}, Level::Subtract, Binary<Pairwise<Numbers::Subtract>>, &kUnaryMinus},
    {{"&"}, Level::BitwiseAnd, Binary<Pairwise<Bitwise<std::bit_and<>>>>},
    {{"|"}, Level::BitwiseOr, Binary<Pairwise<Bitwise<std::bit_or<>>>>},
    {{"^"}, Level::BitwiseXOr, Binary<Pairwise<Bitwise<std::bit_xor<>>>>},
    {{"<<"}, Level::LeftShift, Binary<Pairwise<LeftShift>>},
    {{">>"}, Level::RightShift, Binary<Pairwise<RightShift>>},
    {{"??"}, Level::NullCoalescing, Binary<Pairwise<Coalesce>>},
    {{")"}, Level::ParenthesisClose, FirstPresent},
    {{"("}, Level::ParenthesisOpen, Parenthesised},
    {{"&&", "and"}, Level::And, Binary<Pairwise<And>>},
    {{"!", "not"}, Level::Not, Unary<Not>},
    {{"||", "or"}, Level::Or, Binary<Pairwise<Or>>},
    {{"/", "÷"}, Level::Divide, Binary<Pairwise<Divide>>},
    {{"%", "mod"}, Level::Modulus, Binary<Pairwise<Numbers::Modulus>>},
    {{"*", "×"}, Level::Multiply, Binary<Pairwise<Numbers::Multiply>>},
    {{"=", "=="}, Level::Equal, Binary<Equality<true>>},
    {{">"}, Level::GreaterThan, Binary<Ordering<std::greater<>>>},
    {{">="}, Level::GreaterThanOrEqual, Binary<Ordering<std::greater_equal<>>>},
    {{"<"}, Level::LessThan, Binary<Ordering<std::less<>>>},
    {{"<="}, Level::LessThanOrEqual, Binary<Ordering<std::less_equal<>>>},
    {{"!=", "<>"}, Level::NotEqual, Binary<Equality<false>>},
};

}  // namespace

std::span<const Operator> BuiltInOperators() {
    return kOperators;
}

}  // namespace quillmere::tables::calcora
