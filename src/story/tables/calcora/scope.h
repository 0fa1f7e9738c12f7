#pragma once

#include <functional>
#include <map>
#include <string>

#include "story/tables/calcora/value.h"

namespace quillmere::tables::calcora {

enum class CalcoraOptions {
    None = 1,
    IgnoreCase = 2,  ///< Of operators, functions, variables and compared texts.
    NoCache = 4,     ///< Compile again for every evaluation.
    RoundAwayFromZero = 8,
    All = IgnoreCase | NoCache | RoundAwayFromZero,
};

constexpr CalcoraOptions operator|(CalcoraOptions a, CalcoraOptions b) {
    return static_cast<CalcoraOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CalcoraOptions options, CalcoraOptions flag) {
    return (options | flag) == options;
}

using Variables = std::map<std::string, Value, std::less<>>;

/// Where #NOW#, #TODAY# and Random() get the local date and time.
using Clock = engine::DateTime (*)();

/// What one evaluation reads.
struct Scope {
    const Variables& variables;
    bool ignoreCase;
    Clock now;
};

/// A node of a compiled condition. Evaluating it changes nothing.
class IExpression {
public:
    virtual ~IExpression() = default;
    virtual Value Evaluate(const Scope& scope) const = 0;
};

}  // namespace quillmere::tables::calcora
