/*
 * Cuts the text of a condition into tokens and undoes the escapes in string literals. Tokenise
 * walks the text once and asks TokenAtStart what begins at each position; characters that begin
 * nothing pile up until a token, white space or the end closes the run. Built-in words are tried
 * first, then literals by their opening character, then keywords. Tokens are views, so the source
 * must outlive them.
 */
#include "story/tables/calcora/tokeniser.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "story/tables/calcora/exceptions.h"
#include "story/tables/calcora/vocabulary.h"

namespace quillmere::tables::calcora {
namespace {

/// What may follow a backslash, and what it stands for.
constexpr std::string_view kEscapes = "\\\"'trn";
// Paired with kEscapes by position: 't' has index 3 there, and the tab has index 3 here.
constexpr std::string_view kEscaped = "\\\"'\t\r\n";

constexpr std::size_t kTypicalTokenCount = 24;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// From the opening character through the closing one. An escape stays open until one of kEscapes
/// ends it, so 'a\qb' is never closed.
std::string_view Enclosed(std::string_view text, char closing) {
    bool escaping = false;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (escaping) {
            // A quote is itself one of kEscapes, so after \q it only ends the escape and doesn't
            // close the text.
            escaping = !engine::Contains(kEscapes, text[at]);
        } else if (text[at] == closing) {
            return text.substr(0, at + 1);
        } else {
            escaping = text[at] == '\\';
        }
    }
    throw MissingTokenException(engine::Format("Missing closing token '{0}'", closing), closing);
}

/// Variables and dates must be closed as a string is, but end at the first closing character.
std::string_view UpToFirst(std::string_view text, char closing) {
    // In [a\]t] the t ends the escape, so Enclosed runs to the last bracket and the cut leaves
    // [a\]. The search starts at 1 because a date opens and closes with the same character.
    return text.substr(0, Enclosed(text, closing).find(closing, 1) + 1);
}

// A sign is never part of the number. A second dot ends it, so 1.2.3 yields 1.2 first, while 12.
// keeps its dot.
std::string_view Number(std::string_view text) {
    auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
    if (end != text.end() && *end == '.') end = std::find_if_not(end + 1, text.end(), IsDigit);
    return {text.begin(), end};
}

// Case is ignored here whatever the options say. A letter or digit right after the word rules it
// out, as in "trueish"; the cast is needed because isalnum is undefined for negative chars.
std::optional<Token> Keyword(std::string_view text) {
    for (const std::string_view word : {"true", "false", "null"}) {
        const std::string_view start = text.substr(0, word.size());
        if (engine::EqualsIgnoreCase(start, word) &&
            (text.size() == word.size() ||
             !std::isalnum(static_cast<unsigned char>(text[word.size()])))) {
            return Token{Token::Type::Other, start};
        }
    }
    return std::nullopt;
}

std::optional<Token> TokenAtStart(std::string_view text, bool ignoreCase) {
    using Type = Token::Type;
    // Match and front() both need a text that isn't empty, which the loop in Tokenise ensures.
    if (const auto* word = Vocabulary::BuiltIn().Match(text, ignoreCase)) {
        // Cut from the source and not copied from the word, so the token shows where it stands and
        // how it was spelled.
        return Token{word->function ? Type::Function : Type::Operator,
                     text.substr(0, word->text.size()), word->function, word->op};
    }
    switch (text.front()) {
        case ' ': return std::nullopt;
        case '[': return Token{Type::Variable, UpToFirst(text, ']')};
        case '#': return Token{Type::Date, UpToFirst(text, '#')};
        case '"':
        case '\'': return Token{Type::String, Enclosed(text, text.front())};
        case ',': return Token{Type::Comma, text.substr(0, 1)};
        default: return IsDigit(text.front()) ? Token{Type::Number, Number(text)} : Keyword(text);
    }
}

}  // namespace

std::vector<Token> Tokenise(std::string_view source, bool ignoreCase) {
    std::vector<Token> tokens;
    tokens.reserve(kTypicalTokenCount);
    std::size_t pendingStart = 0;
    // Turns the run from pendingStart up to end into a token. Between two adjacent tokens the run
    // is empty and adds nothing.
    const auto flushPending = [&](std::size_t end) {
        if (end == pendingStart) return;
        tokens.push_back({Token::Type::Other, source.substr(pendingStart, end - pendingStart)});
    };

    for (std::size_t at = 0; at < source.size();) {
        // NextCodePoint moves at, so the old position is kept to end the pending run before the
        // white space.
        const std::size_t start = at;
        if (const auto token = TokenAtStart(source.substr(at), ignoreCase)) {
            flushPending(start);
            tokens.push_back(*token);
            at += token->text.size();
            pendingStart = at;
        } else if (engine::IsWhiteSpace(engine::NextCodePoint(source, at))) {
            flushPending(start);
            pendingStart = at;
        }
    }
    flushPending(source.size());
    return tokens;
}

std::string CleanString(std::string_view text) {
    std::string clean;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool backslash = text[at] == '\\' && at + 1 < text.size();
        const std::size_t escape = backslash ? kEscapes.find(text[at + 1]) : text.npos;
        // A backslash before any other character, or at the very end, stays in the text.
        if (escape == text.npos) {
            clean += text[at];
        } else {
            clean += kEscaped[escape];
            // Steps over the escaped character, so that in \\n the second backslash doesn't begin
            // another escape: the result is one backslash and an n.
            ++at;
        }
    }
    return clean;
}

}  // namespace quillmere::tables::calcora
