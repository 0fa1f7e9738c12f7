/*
 * Turns a condition's text into a node tree on first use and evaluates that tree against the
 * variables passed in. Both public calls compile first and then read the mutable members that
 * Compile fills.
 */
#include "story/tables/calcora/expression.h"

#include "story/tables/calcora/expression_parser.h"

namespace quillmere::tables::calcora {

Expression::Expression(std::string expression, CalcoraOptions options, Clock now)
    : mOriginalExpression(std::move(expression)), mOptions(options), mNow(now) {}

Value Expression::Evaluate(const Variables& variables) const try {
    Compile();
    return mCompiledExpression->Evaluate(
        {variables, HasFlag(mOptions, CalcoraOptions::IgnoreCase), mNow});
} catch (const std::exception& failure) {
    throw CalcoraException(failure.what(), std::current_exception());
}

const std::vector<std::string>& Expression::ReferencedVariables() const try {
    Compile();
    return mReferencedVariables;
} catch (const std::exception& failure) {
    throw CalcoraException(failure.what(), std::current_exception());
}

void Expression::Compile() const {
    // With NoCache each call builds the tree and the list of names anew. A null tree never counts
    // as cached, so its error is raised again on the next call.
    if (mCompiledExpression && !HasFlag(mOptions, CalcoraOptions::NoCache)) return;
    ExpressionParser parser(mOriginalExpression, mOptions, mNow);
    mCompiledExpression = parser.CompileExpression();
    if (!mCompiledExpression) throw MissingParticipantException("The expression has no operand.");
    mReferencedVariables = parser.TakeVariables();
}

}  // namespace quillmere::tables::calcora
