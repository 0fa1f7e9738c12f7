/*
 * Does decimal arithmetic on integer coefficients, so that decimal fractions stay exact as long as
 * they fit. The operators bring their operands to a common scale or combine the scales in Wide,
 * put the result into an Exact, and let Fit round it back to 96 bits and 28 places. Rounding
 * happens once per result, from the full intermediate value. TryFit reports a value out of range
 * as none, for parsing, and Fit turns that into an exception.
 */
#include "story/tables/calcora/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::tables::calcora {
namespace {

/// Holds a coefficient shifted by twice the largest scale, which a division needs.
/// Do not make a local of this type const: clang 19 crashes on that.
using Wide = _BitInt(320);

constexpr int kMaxScale = 28;
constexpr Wide kMaxCoefficient = (Wide(1) << 96) - 1;
constexpr double kBeyondRange = 8e28;
constexpr int kDoublePlaces = 14;

[[noreturn]] void Overflow() {
    throw std::overflow_error("Value was either too large or too small for a decimal.");
}

// A power of zero or less gives 1, which FromDouble relies on when its scale is positive.
Wide TenTo(int power) {
    Wide result = 1;
    while (power-- > 0) result *= 10;
    return result;
}

Wide Magnitude(Wide value) {
    return value < 0 ? -value : value;
}

// The divisor must be positive, since only the dividend's sign decides the direction. 25 by 10
// gives 2 and 35 by 10 gives 4, as ties go to the even neighbour; -35 gives -4.
Wide DivideHalfEven(Wide dividend, Wide divisor) {
    Wide quotient = dividend / divisor;
    Wide twiceRest = Magnitude(dividend - quotient * divisor) * 2;
    const bool away = twiceRest > divisor || (twiceRest == divisor && (quotient & 1) != 0);
    return away ? quotient + (dividend < 0 ? -1 : 1) : quotient;
}

void RequireDivisor(Decimal divisor) {
    if (divisor.Sign() == 0) throw std::domain_error("Attempted to divide by zero.");
}

}  // namespace

/// An intermediate result, with more digits than a Decimal holds.
struct Decimal::Exact {
    Wide coefficient;
    int scale;

    // `scale` must not be below the value's own, as digits are only added: 1.5 at scale 3 is 1500.
    static Wide At(Decimal value, int scale) {
        return value.mCoefficient * TenTo(scale - value.mScale);
    }

    std::optional<Decimal> TryFit() const {
        // Drops as few digits as will fit, and rounds the original coefficient on each try, since
        // rounding a rounded number could shift a tie. 12345 at scale 30 loses two digits and
        // becomes 123 at scale 28. None means that even the whole part is too large.
        for (int drop = std::max(0, scale - kMaxScale); drop <= scale; ++drop) {
            Wide rounded = drop == 0 ? coefficient : DivideHalfEven(coefficient, TenTo(drop));
            if (Magnitude(rounded) > kMaxCoefficient) continue;
            Decimal result;
            result.mCoefficient = static_cast<__int128>(rounded);
            result.mScale = scale - drop;
            return result;
        }
        return std::nullopt;
    }

    /// Also drops trailing zeros, down to `fewestPlaces`.
    Decimal Fit(int fewestPlaces = kMaxScale) const {
        auto result = TryFit();
        if (!result) Overflow();
        // With the default argument this loop does not run, because the scale is at most 28
        // already; sums and products thus keep their zeros.
        while (result->mScale > fewestPlaces && result->mCoefficient % 10 == 0) {
            result->mCoefficient /= 10;
            --result->mScale;
        }
        return *result;
    }
};

Decimal Decimal::FromDouble(double value) {
    // Written as a negation so that NaN is refused too. The bound lies just above the largest
    // coefficient, about 7.92e28; what falls between the two is caught by Fit.
    if (!(std::abs(value) < kBeyondRange)) Overflow();
    const auto parts = engine::Split(fmt::format("{:.{}e}", value, kDoublePlaces), 'e');
    const std::int64_t digits = engine::ParseLong(engine::Replace(parts[0], ".", ""));
    // 0.1 is written as 1.00000000000000e-01, so the digits are 10^14 and the scale is 15; Fit(0)
    // then strips the zeros to 1 at scale 1. For 1e20 the scale is -6, and the digits are
    // multiplied by 10^6 instead.
    const int scale = kDoublePlaces - engine::ParseInt(parts[1]);
    // Such a number is below 1e-42 and would round to zero at 28 places. Leaving here also bounds
    // the powers of ten that Fit needs.
    if (scale > 2 * kMaxScale) return {};
    return Exact{digits * TenTo(-scale), std::max(scale, 0)}.Fit(0);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    text = engine::TrimView(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    Exact number{0, 0};
    bool anyDigit = false;
    bool inFraction = false;
    for (const char c : text) {
        if (c == '.' && !inFraction) {
            // A second point falls through to the digit test and is refused. Separators count only
            // between the first digit and the point, and group lengths are not checked: "1,2,3" is
            // 123.
            inFraction = true;
        } else if (c == ',' && anyDigit && !inFraction) {
            continue;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        } else if (number.scale < 2 * kMaxScale) {
            anyDigit = true;
            number.coefficient = number.coefficient * 10 + (c - '0');
            if (inFraction) ++number.scale;
            if (!inFraction && number.coefficient > kMaxCoefficient) return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (negative) number.coefficient = -number.coefficient;
    return number.TryFit();
}

std::string Decimal::ToString() const {
    // Padding to one digit more than the scale leaves a zero before the point: 5 at scale 2
    // becomes "005" and then "0.05".
    std::string digits = fmt::format("{:0{}}", mCoefficient * Sign(), mScale + 1);
    if (mScale > 0) digits.insert(digits.end() - mScale, '.');
    return Sign() < 0 ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    return engine::ParseDouble(ToString());
}

std::optional<std::int64_t> Decimal::ToLong() const {
    using Limits = std::numeric_limits<std::int64_t>;
    Wide whole = DivideHalfEven(mCoefficient, TenTo(mScale));
    // Compared while still wide, because narrowing first would lose the overflow.
    if (whole < Limits::min() || whole > Limits::max()) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

bool Decimal::IsWhole() const {
    return mCoefficient % TenTo(mScale) == 0;
}

Decimal Decimal::Ceiling() const {
    // Integer division cuts towards zero, which already rounds a negative number up: -1.5 gives
    // -1, while 1.5 gives 1 and needs the extra 1.
    const bool up = Sign() > 0 && !IsWhole();
    return Exact{mCoefficient / TenTo(mScale) + (up ? 1 : 0), 0}.Fit();
}

Decimal Decimal::operator-() const {
    Decimal negated = *this;
    negated.mCoefficient = -mCoefficient;
    return negated;
}

Decimal Decimal::operator+(Decimal other) const {
    const int scale = std::max(mScale, other.mScale);
    return Exact{Exact::At(*this, scale) + Exact::At(other, scale), scale}.Fit();
}

Decimal Decimal::operator*(Decimal other) const {
    return Exact{Wide(mCoefficient) * other.mCoefficient, mScale + other.mScale}.Fit();
}

Decimal Decimal::operator/(Decimal other) const {
    RequireDivisor(other);
    const int scale = kMaxScale + 1;
    // Adding the divisor's scale cancels it, so the quotient comes out with exactly 29 places, one
    // more than can be kept.
    Wide dividend = Exact::At(*this, scale + other.mScale);
    Wide quotient = dividend / other.mCoefficient;
    // One more digit marks an inexact quotient, which must not be rounded as if it were a tie.
    const int rest = quotient * other.mCoefficient == dividend ? 0 : Sign() * other.Sign();
    // Zeros are stripped only down to the difference of the scales: 1.50 / 2 is 0.75, 1.00 / 2
    // stays 0.50, and 6 / 3 is 2.
    return Exact{quotient * 10 + rest, scale + 1}.Fit(std::max(0, mScale - other.mScale));
}

Decimal Decimal::operator%(Decimal other) const {
    RequireDivisor(other);
    const int scale = std::max(mScale, other.mScale);
    // The result takes the sign of the left operand: 5.5 % 2 is 1.5, and -7 % 3 is -1.
    return Exact{Exact::At(*this, scale) % Exact::At(other, scale), scale}.Fit();
}

std::weak_ordering Decimal::operator<=>(Decimal other) const {
    const int scale = std::max(mScale, other.mScale);
    return Exact::At(*this, scale) <=> Exact::At(other, scale);
}

}  // namespace quillmere::tables::calcora
