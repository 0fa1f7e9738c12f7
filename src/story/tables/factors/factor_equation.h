#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::tables {

/// One term of a factor equation: "3+10" raises factor 3 by 10.
struct FactorTerm {
    /// The amount with its sign; none when it is not an integer.
    std::optional<int> Change() const;

    std::size_t pieces = 0;  ///< Between the signs; a whole term has two.
    std::optional<int> index;
    char sign = '+';
    std::string amount;  ///< As written.
};

/// The terms of an equation such as "3+10[!]5-2", malformed ones included.
std::vector<FactorTerm> ReadFactorEquation(std::string_view equation);

}  // namespace quillmere::tables
