/*
 * Does the arithmetic behind +, -, *, / and % on values whose kinds are known only at run time.
 * Each public operation hands Apply a constant that holds one operator as three function pointers;
 * Apply settles nulls, texts, NaN and bools first and then picks a pointer by the wider kind. No
 * state is kept, and operands that can't be combined give null or an exception.
 */
#include "story/tables/calcora/numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/base/format.h"
#include "engine/base/numbers.h"

namespace quillmere::tables::calcora {
namespace {

/// One operator in each of the three number systems.
struct Arithmetic {
    char symbol;
    std::int64_t (*integers)(std::int64_t, std::int64_t);
    double (*doubles)(double, double);
    Decimal (*decimals)(Decimal, Decimal);
};

// Signed overflow is undefined in C++, so the work is done unsigned and cast back, which wraps
// modulo 2^64: the largest long plus 1 becomes the smallest.
template <class Operation>
std::int64_t Wrapping(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(
        Operation()(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b)));
}

template <class Operation>
constexpr Arithmetic Make(char symbol,
                          std::int64_t (*integers)(std::int64_t,
                                                   std::int64_t) = Wrapping<Operation>) {
    return {symbol, integers, [](double a, double b) { return Operation()(a, b); },
            [](Decimal a, Decimal b) { return Operation()(a, b); }};
}

constexpr Arithmetic kAdd = Make<std::plus<>>('+');
constexpr Arithmetic kSubtract = Make<std::minus<>>('-');
constexpr Arithmetic kMultiply = Make<std::multiplies<>>('*');
// Division can't take the unsigned route: -6 / 2 would come out as 9223372036854775805.
constexpr Arithmetic kDivide = Make<std::divides<>>('/', engine::Divide<std::int64_t>);
constexpr Arithmetic kModulus = {
    '%', [](std::int64_t a, std::int64_t b) { return b == 0 ? a : engine::Remainder(a, b); },
    [](double a, double b) { return std::fmod(a, b); }, [](Decimal a, Decimal b) { return a % b; }};

bool IsNaN(const Value& value) {
    return value.As<double>() && std::isnan(*value.As<double>());
}
// Relies on Kind listing Bool, Int, Long, Double and Decimal side by side.
bool IsNumberOrBool(Kind kind) {
    return kind >= Kind::Bool && kind <= Kind::Decimal;
}

Value Apply(const Arithmetic& arithmetic, const Value& left, const Value& right) {
    if (left.IsNull() || right.IsNull()) return {};
    const Value a = Numbers::ConvertIfString(left);
    const Value b = Numbers::ConvertIfString(right);
    // NaN is settled before the kinds are looked at, so NaN plus a date or a bool is NaN; only a
    // null wins over it.
    if (IsNaN(a)) return a;
    if (IsNaN(b)) return b;
    if (!IsNumberOrBool(a.GetKind()) || !IsNumberOrBool(b.GetKind())) return {};

    // A bool to the left of *, / or % gives null and every other use of a bool throws, so true * 2
    // is null but 2 * true fails.
    if (a.As<bool>() || b.As<bool>()) {
        const bool additive = arithmetic.symbol == '+' || arithmetic.symbol == '-';
        if (a.As<bool>() && !additive) return {};
        throw std::invalid_argument(
            engine::Format("Operator '{0}' can't be applied to operands of types '{1}' and '{2}'",
                           arithmetic.symbol, KindName(a.GetKind()), KindName(b.GetKind())));
    }

    // The later kind in the enum wins, so a double that meets a decimal is converted to decimal.
    switch (std::max(a.GetKind(), b.GetKind())) {
        // Two ints are computed as longs and then cut to 32 bits: 2147483647 + 1 gives
        // -2147483648.
        case Kind::Int: return static_cast<int>(arithmetic.integers(a.ToLong(), b.ToLong()));
        case Kind::Long: return arithmetic.integers(a.ToLong(), b.ToLong());
        case Kind::Double: return arithmetic.doubles(a.ToDouble(), b.ToDouble());
        default: return arithmetic.decimals(a.ToDecimal(), b.ToDecimal());
    }
}

}  // namespace

Value Numbers::Add(const Value& a, const Value& b) {
    return Apply(kAdd, a, b);
}
Value Numbers::Subtract(const Value& a, const Value& b) {
    return Apply(kSubtract, a, b);
}
Value Numbers::Multiply(const Value& a, const Value& b) {
    return Apply(kMultiply, a, b);
}
Value Numbers::Divide(const Value& a, const Value& b) {
    return Apply(kDivide, a, b);
}
Value Numbers::Modulus(const Value& a, const Value& b) {
    return Apply(kModulus, a, b);
}

Value Numbers::ConvertIfString(const Value& value) {
    // ToDecimal has no case for a char, so a char becomes a text first. A text that is no number
    // throws.
    if (value.As<std::string>() || value.As<char16_t>()) return Value(value.ToString()).ToDecimal();
    return value;
}

}  // namespace quillmere::tables::calcora
