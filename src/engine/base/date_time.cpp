/*
 * Implements checked arithmetic on 100 ns ticks and the conversions between ticks, calendar fields
 * and Unix time. Calendar work is left to std::chrono, whose days count from 1970, so
 * kUnixEpochDay shifts between the two origins. Results that are dates pass through a DateTime
 * constructor, which enforces the range, while Times and the TimeSpan operators catch integer
 * overflow before that. A DateTime's ticks are never negative, and several divisions here rely on
 * it to round down.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/base/numbers.h"

namespace quillmere::engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kUnixEpochDay = 719'162;
constexpr std::int64_t kUnixEpochTicks = kUnixEpochDay * TimeSpan::kTicksPerDay;
// The years 1 to 9999 have 3,652,059 days, and the last valid tick is the one before the next
// midnight.
constexpr std::int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
constexpr int kMaxYear = 9999;

[[noreturn]] void OutOfRange() {
    throw std::out_of_range("The date or time is out of range.");
}

TimeSpan Times(std::int64_t count, std::int64_t unit) {
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(count, unit, &ticks)) OutOfRange();
    return TimeSpan(ticks);
}

// Rounds to milliseconds before converting to ticks: 1.0006 seconds become 1001 ms, or 10,010,000
// ticks.
TimeSpan FromUnits(double count, std::int64_t unit) {
    if (std::isnan(count)) OutOfRange();
    const auto millisecondsInUnit = static_cast<double>(unit / TimeSpan::kTicksPerMillisecond);
    return Times(TruncateToLong(std::round(count * millisecondsInUnit)),
                 TimeSpan::kTicksPerMillisecond);
}

chrono::year_month_day Calendar(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

chrono::year_month YearMonth(int year, int month) {
    if (year < 1 || year > kMaxYear || month < 1 || month > 12) OutOfRange();
    return chrono::year(year) / month;
}

bool Below(int value, int limit) {
    return value >= 0 && value < limit;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// The parts need not be within their usual ranges: 90 minutes give 1:30, and 1 hour with -30
// minutes gives half an hour.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(Times(days, kTicksPerDay) + Times(hours, kTicksPerHour) +
               Times(minutes, kTicksPerMinute) + Times(seconds, kTicksPerSecond)) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, kTicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, kTicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, kTicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(mTicks, other.mTicks, &ticks)) OutOfRange();
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(mTicks, other.mTicks, &ticks)) OutOfRange();
    return TimeSpan(ticks);
}

DateTime::DateTime(std::int64_t ticks) : mTicks(ticks) {
    if (ticks < 0 || ticks > kMaxTicks) OutOfRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // DaysInMonth throws by itself for a bad year or month, so these need no test of their own
    // here.
    if (day < 1 || day > DaysInMonth(year, month) || !Below(hour, 24) || !Below(minute, 60) ||
        !Below(second, 60) || !Below(millisecond, 1000)) {
        OutOfRange();
    }
    // Negative before 1970 until the shift: 2000-01-01 is Unix day 10,957 and day 730,119 from
    // 0001-01-01.
    const auto unixDay = chrono::sys_days(YearMonth(year, month) / day).time_since_epoch().count();
    mTicks = (unixDay + kUnixEpochDay) * TimeSpan::kTicksPerDay +
             TimeSpan(hour, minute, second).Ticks() + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}
DateTime DateTime::UnixEpoch() {
    return DateTime(kUnixEpochTicks);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return UnixEpoch() + Times(seconds, TimeSpan::kTicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return UnixEpoch() + Times(milliseconds, TimeSpan::kTicksPerMillisecond);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((YearMonth(year, month) / chrono::last).day()));
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Dividing before subtracting rounds down on both sides of 1970. Half a second before the
    // epoch gives -1, where dividing the difference would give 0.
    return mTicks / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // Millisecond is never negative, so it adds up with the rounded-down seconds: half a second
    // before the epoch is -1000 + 500 = -500.
    return ToUnixSeconds() * 1000 + Millisecond();
}

DateTime DateTime::ToLocalTime() const {
    const std::time_t seconds = ToUnixSeconds();
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at that moment, daylight saving included. Adding it to the
    // full value keeps the fraction that time_t drops.
    return *this + Times(local.tm_gmtoff, TimeSpan::kTicksPerSecond);
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(mTicks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(mTicks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(mTicks).day()));
}
int DateTime::DayOfYear() const {
    // The difference counts whole days since 1 January, so 1 February gives 31 + 1 = 32.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // c_encoding counts from Sunday as 0, so the order of the enumerators must stay as it is.
    return static_cast<engine::DayOfWeek>(chrono::weekday(Calendar(mTicks)).c_encoding());
}

DateTime DateTime::AddYears(int years) const {
    // The clamp keeps the product within int and hides no error: 9999 years either way leave the
    // range from any date.
    return AddMonths(std::clamp(years, -kMaxYear, kMaxYear) * 12);
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0, in 64 bits so that no argument overflows. 2023-01-31 plus one
    // month is 2023 * 12 + 1 = 24,277, which splits into year 2023 and month 2, and the day drops
    // to 28. Results before year 1 are refused by YearMonth.
    const std::int64_t total = std::int64_t{months} + Year() * 12 + Month() - 1;
    const auto year = static_cast<int>(total / 12);
    const auto month = static_cast<int>(total % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

}  // namespace quillmere::engine
