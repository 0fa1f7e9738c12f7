/*
 * Evaluates the tree that the parser builds. Each node evaluates its children with the same scope
 * and combines the results. Children may be null after compilation; that is reported on
 * evaluation, so an incomplete branch that is never reached does no harm. Constructors call Adopt
 * for their children to keep the height of the tree bounded.
 */
#include "story/tables/calcora/nodes.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "story/tables/calcora/exceptions.h"
#include "story/tables/calcora/functions.h"

namespace quillmere::tables::calcora {
namespace {

const Node& Require(const NodePtr& node, const char* message) {
    if (!node) throw MissingParticipantException(message);
    return *node;
}

}  // namespace

// Serves two limits: the recursion of the parser and the height of the finished tree.
void CheckDepth(int depth) {
    if (depth > kMaxDepth) throw CalcoraException("The expression is nested too deeply.");
}

// A chain such as "1 + 1 + 1" grows in the parser's loop without deeper recursion, yet each
// operator puts another level on top of the left side. Evaluation recurses through those levels,
// so the height needs its own check.
void Node::Adopt(const Node* child) {
    if (child) mHeight = std::max(mHeight, child->mHeight + 1);
    CheckDepth(mHeight);
}

Value VariableExpression::Evaluate(const Scope& scope) const {
    // The exact spelling wins; the linear search that ignores case runs only when it is absent.
    auto found = scope.variables.find(mVariableName);
    if (found == scope.variables.end() && scope.ignoreCase) {
        found = std::ranges::find_if(scope.variables, [this](const auto& variable) {
            return engine::EqualsIgnoreCase(variable.first, mVariableName);
        });
    }
    if (found == scope.variables.end()) {
        throw std::invalid_argument("The variable '" + mVariableName + "' has not been supplied.");
    }
    // A variable may hold another expression, which is then evaluated with the same variables. An
    // empty pointer is returned as a plain value.
    const auto* node = found->second.As<std::shared_ptr<const IExpression>>();
    return node && *node ? (*node)->Evaluate(scope) : found->second;
}

FunctionExpression::FunctionExpression(const Function& function, std::vector<NodePtr> parameters)
    : mFunction(function), mParameters(std::move(parameters)) {
    for (const NodePtr& parameter : mParameters) Adopt(parameter.get());
}

Value FunctionExpression::Evaluate(const Scope& scope) const {
    // Runs before the function indexes its arguments. A wrong count is reported only if the call
    // is reached.
    mFunction.ValidateParameterCount(mParameters.size());
    return mFunction.evaluate(Arguments(mParameters, scope));
}

ParenthesisedExpression::ParenthesisedExpression(NodePtr inner)
    : mInnerExpression(std::move(inner)) {
    Adopt(mInnerExpression.get());
}

Value ParenthesisedExpression::Evaluate(const Scope& scope) const {
    return Require(mInnerExpression, "Missing contents inside ().").Evaluate(scope);
}

UnaryExpression::UnaryExpression(Operation operation, NodePtr operand)
    : mOperation(operation), mExpression(std::move(operand)) {
    Adopt(mExpression.get());
}

Value UnaryExpression::Evaluate(const Scope& scope) const {
    return mOperation(Require(mExpression, "The operand is missing.").Evaluate(scope));
}

BinaryExpression::BinaryExpression(Operation operation, NodePtr left, NodePtr right)
    : mOperation(operation), mLeftHandSide(std::move(left)), mRightHandSide(std::move(right)) {
    Adopt(mLeftHandSide.get());
    Adopt(mRightHandSide.get());
}

Value BinaryExpression::Evaluate(const Scope& scope) const {
    const Node& left = Require(mLeftHandSide, "The left hand side of the operation is missing.");
    const Node& right = Require(mRightHandSide, "The right hand side of the operation is missing.");
    // The right side is passed as a node, so the operation decides whether to evaluate it. Its
    // absence has already been reported above, even where its value would not be needed.
    return mOperation(left.Evaluate(scope), right, scope);
}

}  // namespace quillmere::tables::calcora
