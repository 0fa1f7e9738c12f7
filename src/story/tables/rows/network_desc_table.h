#pragma once

#include <string>

#include "story/tables/row_type.h"

namespace quillmere::tables {

/// The message for one of the server's status codes.
struct NetworkDescTable : TableBase {
    static const RowType& Type();

    /// The text of the `idx`-th row for a status, or else "Error Code : " and the status's name.
    static std::string GetDesc(int type, int idx = 0);

    int type = kNotSetNumber;
    std::string msg = kNotSet;
    std::string desc = kNotSet;
};

}  // namespace quillmere::tables
