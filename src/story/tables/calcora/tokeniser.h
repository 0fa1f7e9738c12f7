#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::tables::calcora {

struct Function;
struct Operator;

/// One token. Its text points into the source, which also tells where it stands.
struct Token {
    enum class Type { Function, Operator, Variable, Number, String, Date, Comma, Other };

    Type type;
    std::string_view text;
    const Function* function = nullptr;
    const Operator* op = nullptr;
};

/// Names and tags match anywhere, not only at the edges of words; a run of characters that are
/// nothing else becomes one token. Throws MissingTokenException for an unclosed literal.
std::vector<Token> Tokenise(std::string_view source, bool ignoreCase);

/// Resolves the escapes in the inside of a string literal.
std::string CleanString(std::string_view text);

}  // namespace quillmere::tables::calcora
