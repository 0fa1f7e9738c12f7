#pragma once

#include <array>
#include <span>
#include <string_view>

#include "story/tables/calcora/nodes.h"

namespace quillmere::tables::calcora {

/// Later binds tighter. No two operators share a level, and written stories rely on that: "/" binds
/// tighter than "*", and "-" tighter than "+".
enum class OperatorPrecedence {
    Minimum,
    Or,
    And,
    Equal,
    NotEqual,
    LessThan,
    GreaterThan,
    LessThanOrEqual,
    GreaterThanOrEqual,
    Not,
    BitwiseOr,
    BitwiseXOr,
    BitwiseAnd,
    LeftShift,
    RightShift,
    Add,
    Subtract,
    Multiply,
    Modulus,
    Divide,
    NullCoalescing,
    Conditional = NullCoalescing,  ///< No operator has it.
    UnaryPlus,
    UnaryMinus,
    ParenthesisOpen,
    ParenthesisClose,
};

struct Operator {
    std::array<std::string_view, 2> tags;
    OperatorPrecedence precedence;
    NodePtr (*buildExpression)(NodePtr left, NodePtr right);
    /// What the same tag means where no operand stands before it.
    const Operator* unary = nullptr;
};

std::span<const Operator> BuiltInOperators();

}  // namespace quillmere::tables::calcora
