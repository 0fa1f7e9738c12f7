#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace quillmere::engine {

/// A text is not the number, date or pattern that it should be.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// White space around the number and a leading sign are allowed. None when it does not fit.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
/// Also takes ".5", "5.", "1e3", "1,234.5", "NaN" and "Infinity".
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// As the forms above, but these throw FormatError.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

/// 0.5 gives 0 and 1.5 gives 2.
double RoundHalfEven(double value, int decimals = 0);

/// Float to integer without undefined behaviour: out of range saturates and NaN gives 0.
int TruncateToInt(double value);
std::int64_t TruncateToLong(double value);
int RoundToInt(double value);  ///< Half to even.
int FloorToInt(double value);
int CeilToInt(double value);

/// Integer division that throws std::domain_error for a zero divisor. The one quotient that does
/// not fit, the smallest integer over -1, wraps.
template <std::signed_integral T>
constexpr T Divide(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) throw std::domain_error("Attempted to divide by zero.");
    if (divisor == -1) return static_cast<T>(-static_cast<std::make_unsigned_t<T>>(dividend));
    return dividend / divisor;
}

template <std::signed_integral T>
constexpr T Remainder(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) throw std::domain_error("Attempted to divide by zero.");
    return divisor == -1 ? 0 : dividend % divisor;
}

}  // namespace quillmere::engine
