#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::tables::calcora {

/// An exact decimal: a signed 96-bit coefficient with 0 to 28 decimal places. The places are kept,
/// so 1.50 equals 1.5 but is written differently. Digits that do not fit are rounded half to even;
/// a result out of range throws std::overflow_error, and a zero divisor std::domain_error.
class Decimal {
public:
    Decimal() = default;
    explicit Decimal(std::int64_t whole) : mCoefficient(whole) {}

    /// Keeps 15 significant digits, so that 0.1 becomes exactly 0.1.
    static Decimal FromDouble(double value);
    /// Takes a sign, group separators and a point, but no exponent.
    static std::optional<Decimal> TryParse(std::string_view text);

    std::string ToString() const;
    double ToDouble() const;
    /// Rounded half to even; none when it does not fit.
    std::optional<std::int64_t> ToLong() const;

    int Sign() const { return (mCoefficient > 0) - (mCoefficient < 0); }
    bool IsWhole() const;
    Decimal Ceiling() const;

    Decimal operator-() const;
    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const { return *this + -other; }
    Decimal operator*(Decimal other) const;
    Decimal operator/(Decimal other) const;
    Decimal operator%(Decimal other) const;
    std::weak_ordering operator<=>(Decimal other) const;
    bool operator==(Decimal other) const { return (*this <=> other) == 0; }

private:
    struct Exact;

    __int128 mCoefficient = 0;
    int mScale = 0;
};

}  // namespace quillmere::tables::calcora
