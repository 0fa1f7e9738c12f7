#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/tables/calcora/exceptions.h"
#include "story/tables/calcora/scope.h"

namespace quillmere::tables::calcora {

/// One condition, compiled on first use. Every failure leaves it as a CalcoraException with the
/// message of its cause.
class Expression final : public IExpression {
public:
    Expression(std::string expression, CalcoraOptions options, Clock now);

    Value Evaluate(const Variables& variables = {}) const;
    /// As the value of another expression's variable.
    Value Evaluate(const Scope& scope) const override { return Evaluate(scope.variables); }

    /// The distinct variable names, in order of first appearance.
    const std::vector<std::string>& ReferencedVariables() const;

private:
    void Compile() const;

    std::string mOriginalExpression;
    CalcoraOptions mOptions;
    Clock mNow;
    mutable std::unique_ptr<const IExpression> mCompiledExpression;
    mutable std::vector<std::string> mReferencedVariables;
};

}  // namespace quillmere::tables::calcora
