#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/tables/row_type.h"

namespace quillmere::tables {

/// A sub-action key such as "SA_4", with its packed value.
struct Param {
    std::string type;
    std::string param;
};

/// One line of an action title's node script.
struct Script {
    static const RowType& Type();

    /// The first sub-action of that key. A `param` that is not a JSON list is logged once, and
    /// has none.
    std::optional<Param> FindParamType(std::string_view type) const;

    int idx = 0;
    std::string mainAction;
    std::string param;  ///< A JSON list of {"type", "param"} objects; may be empty.

    /// `param`, parsed on first use.
    mutable std::optional<std::vector<Param>> mParamArray;
};

}  // namespace quillmere::tables
