/*
 * Orders two values of possibly different kinds by trying one common kind after another until a
 * comparison succeeds. MostPreciseKind picks the first candidate, and CompareAs converts both
 * sides and reports failure as an empty result, not as an exception, which lets the caller fall
 * back.
 */
#include "story/tables/calcora/comparison.h"

#include <cmath>
#include <optional>

#include "engine/base/strings.h"

namespace quillmere::tables::calcora {
namespace {

/// The most precise first.
constexpr Kind kCommonTypes[] = {Kind::Date, Kind::Decimal, Kind::Double, Kind::Long,
                                 Kind::Int,  Kind::Bool,    Kind::Text};

// The first listed kind that either side has wins, so Int and Double meet as Double, and Int and
// Text as Int. If neither kind is listed, that of `a` is used.
Kind MostPreciseKind(Kind a, Kind b) {
    for (const Kind kind : kCommonTypes) {
        if (kind == a || kind == b) return kind;
    }
    return a;
}

template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

/// Dictionary order: case only breaks ties, and then small letters come first.
int CompareTexts(const std::string& a, const std::string& b, bool ignoreCase) {
    const int folded = Order(engine::ToLower(a), engine::ToLower(b));
    // The operands are swapped because capitals have the lower codes: for "apple" and "Apple" this
    // gives -1, so the small letter comes first.
    return folded != 0 || ignoreCase ? folded : Order(b, a);
}

int CompareDoubles(double a, double b) {
    // The flags are compared in reverse order: with NaN only in `a` this is Order(false, true),
    // which is -1. Two NaNs are equal.
    return std::isnan(a) || std::isnan(b) ? Order(std::isnan(b), std::isnan(a)) : Order(a, b);
}

/// None when a value does not convert to the kind, or the kind has no order.
std::optional<int> CompareAs(Kind kind, const Value& a, const Value& b, bool ignoreCase) try {
    const Value left = a.ConvertTo(kind);
    const Value right = b.ConvertTo(kind);
    switch (kind) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Long: return Order(left.ToLong(), right.ToLong());
        case Kind::Double: return CompareDoubles(left.ToDouble(), right.ToDouble());
        case Kind::Decimal: return Order(left.ToDecimal(), right.ToDecimal());
        case Kind::Date: return Order(left.ToDate(), right.ToDate());
        case Kind::Text: return CompareTexts(left.ToString(), right.ToString(), ignoreCase);
        case Kind::Char: return Order(*left.As<char16_t>(), *right.As<char16_t>());
        default: return std::nullopt;
    }
} catch (const std::exception&) {
    return std::nullopt;
}

}  // namespace

int Comparison::CompareUsingMostPreciseType(const Value& a, const Value& b, bool ignoreCase) {
    const Kind precise = MostPreciseKind(a.GetKind(), b.GetKind());
    // Settled before any conversion: a null on the left alone gives -1, and two nulls give 0. When
    // both meet as texts, null is left to the text conversion.
    if (precise != Kind::Text && (a.IsNull() || b.IsNull())) return Order(b.IsNull(), a.IsNull());
    for (const Kind kind : {precise, a.GetKind(), Kind::Text}) {
        if (const auto order = CompareAs(kind, a, b, ignoreCase)) return *order;
    }
    return 0;
}

}  // namespace quillmere::tables::calcora
