/*
 * Provides the date functions as a table of names, argument counts and template instances. Three
 * templates cover them all: one shifts a date, one reads a part of it and one measures the span
 * between two dates. A null argument gives a null result.
 */
#include "story/tables/calcora/functions.h"

namespace quillmere::tables::calcora {
namespace {

using engine::DateTime;
using engine::TimeSpan;

template <auto add, auto amountOf = &Value::ToDouble>
Value Add(const Arguments& arguments) {
    const Value date = arguments[0];
    const Value amount = arguments[1];
    if (date.IsNull() || amount.IsNull()) return {};
    return (date.ToDate().*add)((amount.*amountOf)());
}

template <int (DateTime::*part)() const>
Value PartOf(const Arguments& arguments) {
    const Value date = arguments[0];
    return date.IsNull() ? date : (date.ToDate().*part)();
}

template <double (TimeSpan::*total)() const>
Value Between(const Arguments& arguments) {
    const Value from = arguments[0];
    const Value to = arguments[1];
    if (from.IsNull() || to.IsNull()) return {};
    // The result is signed and may be fractional: from midnight to noon of the next day
    // DaysBetween gives 1.5, and with the dates swapped -1.5.
    return ((to.ToDate() - from.ToDate()).*total)();
}

using enum Function::Takes;

// FunctionExpression checks the count before it calls evaluate, so the templates can index their
// arguments without a test of their own.
constexpr Function kFunctions[] = {
    {"AddDays", Exactly, 2, Add<&DateTime::AddDays>},
    {"AddHours", Exactly, 2, Add<&DateTime::AddHours>},
    {"AddMilliseconds", Exactly, 2, Add<&DateTime::AddMilliseconds>},
    {"AddMinutes", Exactly, 2, Add<&DateTime::AddMinutes>},
    {"AddMonths", Exactly, 2, Add<&DateTime::AddMonths, &Value::ToInt>},
    {"AddSeconds", Exactly, 2, Add<&DateTime::AddSeconds>},
    {"AddYears", Exactly, 2, Add<&DateTime::AddYears, &Value::ToInt>},
    {"DayOf", Exactly, 1, PartOf<&DateTime::Day>},
    {"DaysBetween", Exactly, 2, Between<&TimeSpan::TotalDays>},
    {"HourOf", Exactly, 1, PartOf<&DateTime::Hour>},
    {"HoursBetween", Exactly, 2, Between<&TimeSpan::TotalHours>},
    {"MillisecondOf", Exactly, 1, PartOf<&DateTime::Millisecond>},
    {"MillisecondsBetween", Exactly, 2, Between<&TimeSpan::TotalMilliseconds>},
    {"MinuteOf", Exactly, 1, PartOf<&DateTime::Minute>},
    {"MinutesBetween", Exactly, 2, Between<&TimeSpan::TotalMinutes>},
    {"MonthOf", Exactly, 1, PartOf<&DateTime::Month>},
    {"SecondOf", Exactly, 1, PartOf<&DateTime::Second>},
    {"SecondsBetween", Exactly, 2, Between<&TimeSpan::TotalSeconds>},
    {"YearOf", Exactly, 1, PartOf<&DateTime::Year>},
};

}  // namespace

std::span<const Function> DateFunctions() {
    return kFunctions;
}

}  // namespace quillmere::tables::calcora
