#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/tables/calcora/operators.h"
#include "story/tables/calcora/tokeniser.h"

namespace quillmere::tables::calcora {

/// Compiles one text into a tree, by precedence climbing. The text must outlive the parser.
class ExpressionParser {
public:
    ExpressionParser(std::string_view source, CalcoraOptions options, Clock now);

    NodePtr CompileExpression();
    /// The distinct variable names that were met, in order.
    std::vector<std::string> TakeVariables() { return std::move(mVariables); }

private:
    using Tokens = std::span<const Token>;

    /// Where in the text a run of tokens stands.
    struct Nesting {
        int depth = 0;
        bool inArgument = false;
    };

    /// These take what they compile off the front of `tokens`.
    NodePtr Compile(Tokens& tokens, OperatorPrecedence minimum, Nesting nesting);
    NodePtr CompileOperand(Tokens& tokens, int depth);
    NodePtr CompileCall(const Function& function, Tokens& tokens, int depth);

    NodePtr CompileWhole(Tokens tokens, Nesting nesting);
    NodePtr CompileVariable(std::string_view token);
    Value ReadConstant(const Token& token) const;
    Value ReadDate(std::string_view text) const;
    [[noreturn]] void FailOnSecondOperand(const Token& token, Nesting nesting) const;

    std::string_view mSource;
    bool mIgnoreCase;
    Clock mNow;
    std::vector<std::string> mVariables;
};

}  // namespace quillmere::tables::calcora
