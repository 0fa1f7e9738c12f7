#pragma once

#include <concepts>
#include <cstdint>

#include "standin/server/status.h"

namespace quillmere::standin {

class Call;

/// The days and months by which the server counts out what it grants once a day or once a month,
/// in one zone's time. A grant pays again only in a period later than the last one it paid: a
/// clock moved back pays nothing until it has passed that period again, so that a clock moved to
/// and fro pays no more often than the periods that it reaches.
class Calendar {
public:
    /// The player's service: Korean time (UTC+9) for the players of the Korean service, UTC-8 for
    /// the others. It is the service of the account's first login, whatever the language of the
    /// latest, so that no day is paid once in each zone.
    static Calendar OfService(const Call& call);
    /// Korean time whatever the service, as the connection event counts.
    static Calendar Korean();
    /// UTC.
    static Calendar Universal();

    /// Days since 1970-01-01 in this zone.
    std::int64_t Day(std::int64_t unixSeconds) const;
    /// yyyy * 12 + month - 1 in this zone.
    int Month(std::int64_t unixSeconds) const;
    /// The Unix seconds at which that day begins in this zone.
    std::int64_t DayBegins(std::int64_t day) const;
    /// Seconds since midnight of this zone.
    std::int64_t TimeOfDay(std::int64_t unixSeconds) const;

    /// Whether a grant last paid at `lastPaid` (Unix seconds, 0 for never) pays at `now`: only on
    /// a day later than the one on which it last paid.
    bool IsLaterDay(std::int64_t lastPaid, std::int64_t now) const;
    /// Refuses the grant unless `IsLaterDay`: as already rewarded on the day on which it last
    /// paid, and as a clock behind before that day, which the player may set right.
    void RequireLaterDay(std::int64_t lastPaid, std::int64_t now) const;

private:
    explicit constexpr Calendar(std::int64_t offsetSeconds) : mOffset(offsetSeconds) {}

    std::int64_t mOffset;
};

/// Moves what is counted for one period (a day's videos, a month's board) on to `now`'s period:
/// true when that is a later one, whose counts then start afresh. A clock moved back leaves the
/// latest period reached, so that `counted` is then past `now`: what it counts pays nothing until
/// the clock reaches that period again.
template <std::integral Period>
bool MoveOn(Period& counted, Period now) {
    if (now <= counted) return false;
    counted = now;
    return true;
}

/// Refuses what a period counts while the clock is before the latest period reached.
template <std::integral Period>
void RequireReached(Period counted, Period now) {
    Require(now >= counted, Status::ClockBehind);
}

}  // namespace quillmere::standin
