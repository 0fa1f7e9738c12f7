/*
 * Turns the text of a factor equation into terms and leaves judging them to the caller, so a
 * malformed term is still returned.
 */
#include "story/tables/factors/factor_equation.h"

#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::tables {

std::optional<int> FactorTerm::Change() const {
    const auto size = engine::TryParseInt(amount);
    if (!size) return std::nullopt;
    return sign == '+' ? *size : -*size;
}

std::vector<FactorTerm> ReadFactorEquation(std::string_view equation) {
    std::vector<FactorTerm> terms;
    for (const std::string& text : engine::Split(equation, "[!]")) {
        // "5-2" gives the pieces "5" and "2", so index 5, sign '-' and a change of -2. A term
        // without a sign has one piece and an empty amount, hence no change.
        const auto pieces = engine::SplitAny(text, {"+", "-"});
        terms.push_back({.pieces = pieces.size(),
                         .index = engine::TryParseInt(pieces[0]),
                         .sign = engine::Contains(text, '+') ? '+' : '-',
                         .amount = pieces.size() > 1 ? pieces[1] : ""});
    }
    return terms;
}

}  // namespace quillmere::tables
