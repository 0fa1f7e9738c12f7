#pragma once

#include "story/tables/calcora/value.h"

namespace quillmere::tables::calcora {

struct Comparison {
    /// Negative, zero or positive. Values of two kinds meet in the more precise one, failing that
    /// in the kind of `a`, and failing that as texts. Null and NaN lie below every number.
    static int CompareUsingMostPreciseType(const Value& a, const Value& b, bool ignoreCase);
};

}  // namespace quillmere::tables::calcora
