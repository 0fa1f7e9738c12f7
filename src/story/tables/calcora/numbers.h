#pragma once

#include "story/tables/calcora/value.h"

namespace quillmere::tables::calcora {

/// Arithmetic in the wider of two kinds: int, long, double, decimal. A null or a date gives null,
/// a text counts as a decimal, and integers wrap.
struct Numbers {
    static Value Add(const Value& a, const Value& b);
    static Value Subtract(const Value& a, const Value& b);
    static Value Multiply(const Value& a, const Value& b);
    static Value Divide(const Value& a, const Value& b);
    /// An integer divisor of zero leaves the dividend as it is.
    static Value Modulus(const Value& a, const Value& b);

    static Value ConvertIfString(const Value& value);
};

}  // namespace quillmere::tables::calcora
