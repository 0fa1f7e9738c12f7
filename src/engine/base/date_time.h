#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::engine {

/// A signed length of time in ticks of 100 ns. Arithmetic that overflows throws std::out_of_range.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : mTicks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds);

    /// These round to a whole millisecond.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    /// Reads "[-][d.]hh:mm[:ss[.fffffff]]" or a number of days.
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr std::int64_t Ticks() const { return mTicks; }

    /// The parts of the span; each carries its sign.
    int Days() const { return static_cast<int>(mTicks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(mTicks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(mTicks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(mTicks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(mTicks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return In(kTicksPerDay); }
    double TotalHours() const { return In(kTicksPerHour); }
    double TotalMinutes() const { return In(kTicksPerMinute); }
    double TotalSeconds() const { return In(kTicksPerSecond); }
    double TotalMilliseconds() const { return In(kTicksPerMillisecond); }

    /// The pattern takes d, h, m, s and f, and writes no sign. Without one: "[-][d.]hh:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    double In(std::int64_t unit) const {
        return static_cast<double>(mTicks) / static_cast<double>(unit);
    }

    std::int64_t mTicks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and time of day in the years 1 to 9999, counted in ticks from 0001-01-01. It
/// carries no zone and reads no clock. Leaving the range throws std::out_of_range.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static int DaysInMonth(int year, int month);

    /// Reads year-month-day or month/day/year (separated by '-', '/' or '.'), then an optional
    /// time with optional seconds, fraction, AM or PM and zone. A zone is converted to UTC.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Reads a text that follows a numeric pattern such as "yyyyMMddHHmmss" exactly.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
    /// These throw FormatError.
    static DateTime Parse(std::string_view text);
    static DateTime ParseExact(std::string_view text, std::string_view pattern);

    constexpr std::int64_t Ticks() const { return mTicks; }
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;
    /// Takes this as UTC, and gives the time in the device's zone.
    DateTime ToLocalTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    /// Midnight at the start of this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(mTicks % TimeSpan::kTicksPerDay); }

    /// A day that the new month lacks becomes its last.
    DateTime AddYears(int years) const;
    DateTime AddMonths(int months) const;
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double ms) const { return *this + TimeSpan::FromMilliseconds(ms); }

    /// The pattern takes runs of y, M, d, H, h, m, s, f and t; quotes and a backslash make text
    /// literal. Without one: "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(mTicks) + span).Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(mTicks) - span).Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(mTicks - other.mTicks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t mTicks = 0;
};

}  // namespace quillmere::engine
