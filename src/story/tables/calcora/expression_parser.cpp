/*
 * Turns the source text into tokens and the tokens into a tree of nodes. CompileExpression checks
 * the input and passes the tokens to Compile, which loops over operators and operands and recurses
 * for right-hand sides, groups and function arguments. Tokens are handed around as spans whose
 * front is cut off as they are used up. Variable names gather in mVariables on the way, so
 * TakeVariables has to come after the compilation.
 */
#include "story/tables/calcora/expression_parser.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "story/tables/calcora/exceptions.h"

namespace quillmere::tables::calcora {
namespace {

using Tokens = std::span<const Token>;

// The span must not be empty. The reference points into the token array, so it stays valid after
// the span has moved on.
const Token& Take(Tokens& tokens) {
    const Token& first = tokens.front();
    tokens = tokens.subspan(1);
    return first;
}

int DepthChange(const Token& token) {
    return (token.text == "(") - (token.text == ")");
}

// Compares the totals alone, not the order in which the symbols stand.
void CheckParentheses(Tokens tokens) {
    const auto opened = std::ranges::count(tokens, "(", &Token::text);
    const auto closed = std::ranges::count(tokens, ")", &Token::text);
    if (opened == closed) return;
    throw std::invalid_argument(engine::Format(
        opened > closed ? "There aren't enough ')' symbols. Expected {0} but there is only {1}"
                        : "There are too many ')' symbols. Expected {0} but there is {1}",
        opened, closed));
}

/// After a "(", takes everything through the matching ")" and returns what lies between them.
Tokens TakeGroup(Tokens& tokens) {
    const Tokens all = tokens;
    for (int open = 1; open > 0 && !tokens.empty();) open += DepthChange(Take(tokens));
    // With the "(" already taken, "a + b ) * c" has 6 tokens. Four are taken and 2 remain, so 6 -
    // 2 - 1 = 3 are returned: "a + b".
    return all.first(all.size() - tokens.size() - 1);
}

std::string_view Inside(std::string_view literal) {
    return literal.substr(1, literal.size() - 2);
}

/// The narrowest of int, decimal and double; "1.0" is an int.
Value ReadNumber(std::string_view text) {
    if (const auto whole = engine::TryParseInt(text)) return *whole;
    if (const auto decimal = Decimal::TryParse(text)) {
        const auto whole = decimal->ToLong();
        // 3000000000 is whole but too large for an int, so it stays a Decimal.
        if (decimal->IsWhole() && whole && std::in_range<int>(*whole)) {
            return static_cast<int>(*whole);
        }
        return *decimal;
    }
    // A number that the double parser refuses as well becomes infinity, not an error.
    return engine::TryParseDouble(text).value_or(std::numeric_limits<double>::infinity());
}

// The word "null" gives a result that holds a null Value; nullopt means that the word is no
// constant at all.
std::optional<Value> ReadWord(std::string_view text) {
    if (const auto truth = engine::TryParseBool(text)) return Value(*truth);
    if (engine::EqualsIgnoreCase(text, "null")) return Value();
    if (const auto number = engine::TryParseDouble(text)) return Value(*number);
    return std::nullopt;
}

}  // namespace

ExpressionParser::ExpressionParser(std::string_view source, CalcoraOptions options, Clock now)
    : mSource(source), mIgnoreCase(HasFlag(options, CalcoraOptions::IgnoreCase)), mNow(now) {}

NodePtr ExpressionParser::CompileExpression() {
    if (engine::IsBlank(mSource)) throw CalcoraException("An Expression cannot be empty.");
    const std::vector<Token> tokens = Tokenise(mSource, mIgnoreCase);
    CheckParentheses(tokens);
    return CompileWhole(tokens, Nesting());
}

NodePtr ExpressionParser::CompileWhole(Tokens tokens, Nesting nesting) {
    return Compile(tokens, OperatorPrecedence::Minimum, nesting);
}

// Takes operators only while they bind tighter than the minimum. With "*" ranked above "+", the
// right side of "2 + 3 * 4" takes in "3 * 4" before the sum is built. In "8 - 3 - 2" the second
// "-" does not exceed the first, so the inner call stops there and the result is (8 - 3) - 2.
NodePtr ExpressionParser::Compile(Tokens& tokens, OperatorPrecedence minimum, Nesting nesting) {
    // Nesting is passed by value, so the deeper count reaches nested calls but not the caller.
    CheckDepth(++nesting.depth);
    NodePtr left;
    for (bool first = true; !tokens.empty(); first = false) {
        const Token& token = tokens.front();
        if (token.op) {
            // An operator can be unary only as the first token of a call. The right side of a
            // binary operator is a new call, so a sign may follow the operator.
            const Operator& op = first && token.op->unary ? *token.op->unary : *token.op;
            if (op.precedence <= minimum) break;
            Take(tokens);
            // A "(" is itself an operator: its right side is the whole group, compiled from the
            // lowest precedence again.
            NodePtr right = token.text == "(" && !tokens.empty()
                                ? CompileWhole(TakeGroup(tokens), nesting)
                                : Compile(tokens, op.precedence, nesting);
            left = op.buildExpression(std::move(left), std::move(right));
        } else if (token.type == Token::Type::Comma) {
            // CompileCall leaves the closing comma on each argument, and it is skipped here. An
            // argument that is only a comma therefore compiles to null.
            if (!nesting.inArgument) {
                throw CalcoraException(engine::Format("Unexpected token '{0}'", token.text));
            }
            Take(tokens);
        } else {
            if (left) FailOnSecondOperand(token, nesting);
            left = CompileOperand(tokens, nesting.depth);
        }
    }
    return left;
}

void ExpressionParser::FailOnSecondOperand(const Token& token, Nesting nesting) const {
    if (token.type == Token::Type::Other && !ReadWord(token.text)) {
        throw UnrecognisedTokenException(std::string(token.text));
    }
    if (nesting.inArgument) throw MissingTokenException("Missing token, expecting ','.", ',');
    // The token's text points into mSource, so the two pointers enclose what precedes it. The
    // index counts UTF-16 units, not bytes.
    const int startIndex = engine::Utf16Length({mSource.data(), token.text.data()});
    throw CalcoraException(
        engine::Format("Unexpected token '{0}' at index {1}", token.text, startIndex));
}

NodePtr ExpressionParser::CompileOperand(Tokens& tokens, int depth) {
    const Token& token = Take(tokens);
    if (token.function) return CompileCall(*token.function, tokens, depth);
    if (token.type == Token::Type::Variable) return CompileVariable(token.text);
    return std::make_unique<ConstantValueExpression>(ReadConstant(token));
}

// Cuts the call's tokens into arguments and compiles each on its own. The number of arguments is
// checked at evaluation, not here.
NodePtr ExpressionParser::CompileCall(const Function& function, Tokens& tokens, int depth) {
    std::vector<NodePtr> arguments;
    std::vector<Token> argument;
    // Without a "(" the loop ends after one token, which makes "Abs 5" a call.
    for (int open = 0; !tokens.empty();) {
        const Token& token = Take(tokens);
        const int change = DepthChange(token);
        open += change;
        // The call's own pair is dropped, while inner pairs stay in the argument. In "Max(1,
        // Min(2, 3))" the second comma stands at depth 2, so it separates nothing here and "Min(2,
        // 3)" remains one argument.
        const bool ownParenthesis = (open == 1 && change > 0) || (open == 0 && change < 0);
        if (open >= 0 && !ownParenthesis) argument.push_back(token);

        const bool separator = open == 1 && token.type == Token::Type::Comma;
        // An empty run before the closing ")" adds nothing, so a call with "()" has no arguments.
        if (separator || (open == 0 && !argument.empty())) {
            arguments.push_back(CompileWhole(argument, {.depth = depth, .inArgument = true}));
            argument.clear();
        }
        if (open == 0) break;
    }
    return std::make_unique<FunctionExpression>(function, std::move(arguments));
}

NodePtr ExpressionParser::CompileVariable(std::string_view token) {
    std::string name(Inside(token));
    std::erase(name, '[');
    // When case is ignored, the list keeps the first spelling met, while each node keeps its own.
    const bool known = std::ranges::any_of(mVariables, [&](const std::string& other) {
        return mIgnoreCase ? engine::EqualsIgnoreCase(other, name) : other == name;
    });
    if (!known) mVariables.push_back(name);
    return std::make_unique<VariableExpression>(std::move(name));
}

Value ExpressionParser::ReadConstant(const Token& token) const {
    switch (token.type) {
        case Token::Type::Number: return ReadNumber(token.text);
        case Token::Type::String: return CleanString(Inside(token.text));
        case Token::Type::Date: return ReadDate(Inside(token.text));
        default:
            if (const auto value = ReadWord(token.text)) return *value;
            throw UnrecognisedTokenException(std::string(token.text));
    }
}

// The clock is read while compiling and the result becomes a constant, so a cached tree keeps the
// same TODAY and NOW for all its evaluations.
Value ExpressionParser::ReadDate(std::string_view text) const {
    if (const auto date = engine::DateTime::TryParse(text)) return *date;
    if (engine::EqualsIgnoreCase(text, "TODAY")) return mNow().Date();
    if (engine::EqualsIgnoreCase(text, "NOW")) return mNow();
    throw UnrecognisedTokenException(std::string(text));
}

}  // namespace quillmere::tables::calcora
