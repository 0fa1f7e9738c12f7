#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/tables/calcora/scope.h"

namespace quillmere::tables::calcora {

struct Function;

/// Compiling, evaluating and destroying all descend one call for each level of a tree.
constexpr int kMaxDepth = 200;
/// Throws CalcoraException beyond kMaxDepth.
void CheckDepth(int depth);

/// A node that knows its height, so that no tree grows beyond kMaxDepth.
class Node : public IExpression {
protected:
    void Adopt(const Node* child);

private:
    int mHeight = 1;
};

/// Null stands for an operand that the text left out; that fails only when it is evaluated.
using NodePtr = std::unique_ptr<const Node>;

class ConstantValueExpression final : public Node {
public:
    explicit ConstantValueExpression(Value value) : mValue(std::move(value)) {}
    Value Evaluate(const Scope&) const override { return mValue; }

private:
    Value mValue;
};

class VariableExpression final : public Node {
public:
    explicit VariableExpression(std::string name) : mVariableName(std::move(name)) {}
    Value Evaluate(const Scope& scope) const override;

private:
    std::string mVariableName;
};

class FunctionExpression final : public Node {
public:
    FunctionExpression(const Function& function, std::vector<NodePtr> parameters);
    Value Evaluate(const Scope& scope) const override;

private:
    const Function& mFunction;
    std::vector<NodePtr> mParameters;
};

class ParenthesisedExpression final : public Node {
public:
    explicit ParenthesisedExpression(NodePtr inner);
    Value Evaluate(const Scope& scope) const override;

private:
    NodePtr mInnerExpression;
};

class UnaryExpression final : public Node {
public:
    using Operation = Value (*)(const Value& operand);

    UnaryExpression(Operation operation, NodePtr operand);
    Value Evaluate(const Scope& scope) const override;

private:
    Operation mOperation;
    NodePtr mExpression;
};

class BinaryExpression final : public Node {
public:
    /// Gets the right side unevaluated, since an ordering skips it after a null.
    using Operation = Value (*)(const Value& left, const IExpression& right, const Scope& scope);

    BinaryExpression(Operation operation, NodePtr left, NodePtr right);
    Value Evaluate(const Scope& scope) const override;

private:
    Operation mOperation;
    NodePtr mLeftHandSide;
    NodePtr mRightHandSide;
};

}  // namespace quillmere::tables::calcora
