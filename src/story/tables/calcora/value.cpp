/*
 * Converts a value of the condition language from the kind it holds to the kind an operation asks
 * for. Each conversion depends on the current kind, and the integer types all pass through ToLong,
 * which rounds and checks the 64-bit range before Narrow checks a smaller one. A pair of kinds
 * without a conversion throws invalid_argument, and a number that doesn't fit throws
 * overflow_error. The value itself stays unchanged.
 */
#include "story/tables/calcora/value.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::tables::calcora {
namespace {

[[noreturn]] void OutOfRange(const Value& value) {
    throw std::overflow_error(engine::Format("{0} is too large or too small here.", value));
}

// Rounding comes before the range check: as a uint16, 65535.4 fits as 65535, but 65535.5 rounds to
// 65536 and throws. in_range compares signed and unsigned correctly, so -1 is refused too.
template <class T>
T Narrow(const Value& value) {
    const std::int64_t whole = value.ToLong();
    if (!std::in_range<T>(whole)) OutOfRange(value);
    return static_cast<T>(whole);
}

}  // namespace

std::string_view KindName(Kind kind) {
    // Indexed by Kind, so the order must follow the enum and a new kind needs its name here.
    constexpr std::string_view kNames[] = {"null",   "bool", "int",  "long", "double",    "decimal",
                                           "string", "char", "date", "list", "expression"};
    return kNames[static_cast<int>(kind)];
}

// Never returns, which lets the conversion switches end in it without a return value.
void Value::FailToConvert(Kind target) const {
    throw std::invalid_argument(
        engine::Format("Invalid cast from '{0}' to '{1}'.", KindName(GetKind()), KindName(target)));
}

bool Value::ToBool() const {
    switch (GetKind()) {
        case Kind::Bool: return *As<bool>();
        case Kind::Text: return engine::ParseBool(*As<std::string>());
        case Kind::Null:
        case Kind::Int:
        case Kind::Long:
        case Kind::Double:
        // Compared as a double because ToLong would round 0.1 to 0 and make it false. NaN counts
        // as true.
        case Kind::Decimal: return ToDouble() != 0;
        default: FailToConvert(Kind::Bool);
    }
}

int Value::ToInt() const {
    return Narrow<int>(*this);
}
std::uint16_t Value::ToUInt16() const {
    return Narrow<std::uint16_t>(*this);
}

std::int64_t Value::ToLong() const {
    switch (GetKind()) {
        case Kind::Null: return 0;
        case Kind::Bool: return *As<bool>();
        case Kind::Int: return *As<int>();
        case Kind::Long: return *As<std::int64_t>();
        case Kind::Double: {
            const double whole = engine::RoundHalfEven(*As<double>());
            // The upper bound is exclusive because 2^63 is one more than the largest long, and the
            // cast is undefined outside the range. NaN fails both comparisons and so throws.
            if (whole >= -0x1p63 && whole < 0x1p63) return static_cast<std::int64_t>(whole);
            OutOfRange(*this);
        }
        case Kind::Decimal:
            if (const auto whole = As<Decimal>()->ToLong()) return *whole;
            OutOfRange(*this);
        case Kind::Text: return engine::ParseLong(*As<std::string>());
        default: FailToConvert(Kind::Long);
    }
}

double Value::ToDouble() const {
    switch (GetKind()) {
        case Kind::Null:
        case Kind::Bool:
        case Kind::Int:
        // A long beyond 2^53 may lose its last digits here.
        case Kind::Long: return static_cast<double>(ToLong());
        case Kind::Double: return *As<double>();
        case Kind::Decimal: return As<Decimal>()->ToDouble();
        case Kind::Text: return engine::ParseDouble(*As<std::string>());
        default: FailToConvert(Kind::Double);
    }
}

Decimal Value::ToDecimal() const {
    switch (GetKind()) {
        case Kind::Null:
        case Kind::Bool:
        case Kind::Int:
        case Kind::Long: return Decimal(ToLong());
        case Kind::Double: return Decimal::FromDouble(*As<double>());
        case Kind::Decimal: return *As<Decimal>();
        case Kind::Text:
            // A text that is no number fails with FormatError, unlike a kind that has no
            // conversion at all.
            if (const auto number = Decimal::TryParse(*As<std::string>())) return *number;
            throw engine::FormatError(engine::Format("'{0}' is not a number.", *this));
        default: FailToConvert(Kind::Decimal);
    }
}

// Null throws here, whereas the conversions to numbers turn it into 0.
engine::DateTime Value::ToDate() const {
    if (const auto* date = As<engine::DateTime>()) return *date;
    if (const auto* text = As<std::string>()) return engine::DateTime::Parse(*text);
    FailToConvert(Kind::Date);
}

std::string Value::ToString(std::string_view pattern) const {
    switch (GetKind()) {
        case Kind::Null: return "";
        case Kind::Bool: return engine::FormatArg(*As<bool>()).ToString({});
        case Kind::Int:
        case Kind::Long: return engine::FormatNumber(ToLong(), pattern);
        case Kind::Double: return engine::FormatNumber(*As<double>(), pattern);
        case Kind::Decimal:
            if (pattern.empty()) return As<Decimal>()->ToString();
            // A pattern sends the decimal through a double, so digits beyond a double's precision
            // are lost.
            return engine::FormatNumber(ToDouble(), pattern);
        case Kind::Text: return *As<std::string>();
        // The length of 1 matters: the pointer leads to a single UTF-16 unit with no terminator
        // after it.
        case Kind::Char: return engine::ToUtf8(std::u16string_view(As<char16_t>(), 1));
        case Kind::Date: return As<engine::DateTime>()->ToString(pattern);
        // A list or a node gives only the name of its kind, so "a" + a list is "alist".
        default: return std::string(KindName(GetKind()));
    }
}

Value Value::ConvertTo(Kind kind) const {
    // Has to come first: a null, a char or a list has no case below, so asking for the kind it
    // already has would throw.
    if (kind == GetKind()) return *this;
    switch (kind) {
        case Kind::Bool: return ToBool();
        case Kind::Int: return ToInt();
        case Kind::Long: return ToLong();
        case Kind::Double: return ToDouble();
        case Kind::Decimal: return ToDecimal();
        case Kind::Text: return ToString();
        case Kind::Date: return ToDate();
        default: FailToConvert(kind);
    }
}

// The variant compares the alternative before the content, so int 1 and long 1 differ here; the
// "=" of the language goes through Comparison instead. Two nodes are equal only if they are the
// same object.
bool Value::operator==(const Value& other) const = default;

}  // namespace quillmere::tables::calcora
