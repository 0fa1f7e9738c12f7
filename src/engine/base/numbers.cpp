/*
 * Turns text into numbers and booleans, and doubles into integers. The throwing parsers call their
 * Try forms, so both accept the same texts, and those rest on ReadWhole, which insists that the
 * entire text is used. The integer conversions round first and then go through Saturate, which
 * makes the cast well defined.
 */
#include "engine/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    // from_chars ignores the locale and takes neither white space nor a leading '+', so callers
    // strip those first. Empty, overflowing or partly read text gives none.
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ReadInteger(std::string_view text) {
    text = TrimView(text);
    // Dropped only before a digit; otherwise "+-5" would be read as -5.
    if (text.size() > 1 && text[0] == '+' && IsDigit(text[1])) text.remove_prefix(1);
    return ReadWhole<T>(text);
}

template <class T>
std::optional<T> ReadReal(std::string_view text) {
    text = TrimView(text);
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    const T sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    if (text == "Infinity") return sign * std::numeric_limits<T>::infinity();
    // The sign is gone by now, so this refuses a second one, as in "--5", and also the "inf" and
    // "nan" spellings that from_chars would take.
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;

    // Commas are removed only before the point or exponent: "1,234.5" becomes "1234.5", while
    // "1.5,0" keeps its comma and fails. Group sizes are not checked, so "1,2" reads as 12.
    const std::size_t wholeEnd = std::min(text.find_first_not_of("0123456789,"), text.size());
    const auto value =
        ReadWhole<T>(Replace(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd)));
    if (!value) return std::nullopt;
    return sign * *value;
}

template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view kind) {
    if (!value) throw FormatError("'" + std::string(text) + "' is not " + std::string(kind) + ".");
    return *value;
}

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    // The largest int64 rounds up to 2^63 as a double, which no longer fits, so equality has to
    // saturate too.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<T>(value);
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    return ReadInteger<int>(text);
}
std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return ReadInteger<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ReadReal<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ReadReal<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    text = TrimView(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

int ParseInt(std::string_view text) {
    return Require(TryParseInt(text), text, "an integer");
}
std::int64_t ParseLong(std::string_view text) {
    return Require(TryParseLong(text), text, "an integer");
}
float ParseFloat(std::string_view text) {
    return Require(TryParseFloat(text), text, "a number");
}
double ParseDouble(std::string_view text) {
    return Require(TryParseDouble(text), text, "a number");
}
bool ParseBool(std::string_view text) {
    return Require(TryParseBool(text), text, "a boolean");
}

double RoundHalfEven(double value, int decimals) {
    constexpr double kAlwaysWhole = 1e16;
    // Doubles this large have no fraction left, and returning early keeps the scaling from
    // overflowing on them.
    if (std::abs(value) >= kAlwaysWhole) return value;
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, which is half to even by default: 0.125 with 2
    // decimals becomes 12.5, then 12, then 0.12.
    return std::nearbyint(value * scale) / scale;
}

int TruncateToInt(double value) {
    return Saturate<int>(value);
}
std::int64_t TruncateToLong(double value) {
    return Saturate<std::int64_t>(value);
}
int RoundToInt(double value) {
    return Saturate<int>(std::nearbyint(value));
}
int FloorToInt(double value) {
    // Flooring comes before the cast, which cuts toward zero: -1.5 gives -2 here but -1 from
    // TruncateToInt.
    return Saturate<int>(std::floor(value));
}
int CeilToInt(double value) {
    return Saturate<int>(std::ceil(value));
}

}  // namespace quillmere::engine
