/*
 * Turns Unix seconds into day and month numbers at one fixed offset from UTC, and judges by them
 * whether a daily grant may pay again. Month, TimeOfDay and both later-day checks go through Day,
 * so they agree on where midnight falls. The object holds nothing but its offset: callers keep the
 * last payment's time and pass it in.
 */
#include "standin/server/calls/periods.h"

#include <chrono>

#include "standin/server/calls/call.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 3600;

}  // namespace

Calendar Calendar::OfService(const Call& call) {
    return call.PlayerService() == Language::Korean ? Korean() : Calendar(-8 * 3600);
}

Calendar Calendar::Korean() {
    return Calendar(9 * 3600);
}

Calendar Calendar::Universal() {
    return Calendar(0);
}

std::int64_t Calendar::Day(std::int64_t unixSeconds) const {
    const std::int64_t local = unixSeconds + mOffset;
    // Rounded down, so that the seconds before 1970 fall on the days before it.
    return local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
}

int Calendar::Month(std::int64_t unixSeconds) const {
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::days(Day(unixSeconds)))};
    return static_cast<int>(date.year()) * 12 + static_cast<int>(unsigned(date.month())) - 1;
}

std::int64_t Calendar::DayBegins(std::int64_t day) const {
    return day * kSecondsPerDay - mOffset;
}

std::int64_t Calendar::TimeOfDay(std::int64_t unixSeconds) const {
    return unixSeconds - DayBegins(Day(unixSeconds));
}

bool Calendar::IsLaterDay(std::int64_t lastPaid, std::int64_t now) const {
    return lastPaid == 0 || Day(now) > Day(lastPaid);
}

void Calendar::RequireLaterDay(std::int64_t lastPaid, std::int64_t now) const {
    if (IsLaterDay(lastPaid, now)) return;
    // An earlier day leaves here as ClockBehind, so the throw below is reached on the same day
    // alone.
    RequireReached(Day(lastPaid), Day(now));
    throw Refusal(Status::AlreadyRewarded);
}

}  // namespace quillmere::standin
