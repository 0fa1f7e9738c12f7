/*
 * Converts Unix seconds to date-times through one clamping helper, moves Korean times of day to
 * the running service's clock and reads date texts. The service is asked of CacheDataManager at
 * each call, and IsReleased compares the server clock with release texts in Korean time.
 */
#include "records/service_time.h"

#include <cmath>
#include <limits>

#include "session/cache_data_manager.h"

namespace quillmere::records {

using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr double kKoreaOffset = 9 * 3600;
constexpr double kGlobalOffset = -8 * 3600;

DateTime Shifted(double seconds, double offset) {
    constexpr double kLastSecond = 253'402'300'799;
    // The negated test also catches NaN. It looks at the unshifted value, so 0 in the global
    // service still converts, to 16:00 on the day before the epoch.
    if (!(seconds >= 0)) return DateTime::MinValue();
    if (seconds + offset > kLastSecond) return DateTime::MaxValue();
    return DateTime::UnixEpoch().AddSeconds(seconds + offset);
}

}  // namespace

DateTime FromUnixSeconds(double seconds) {
    return Shifted(seconds, 0);
}

DateTime KoreaTime(double seconds) {
    return Shifted(seconds, kKoreaOffset);
}

DateTime ServiceTime(double seconds) {
    return Shifted(seconds,
                   session::CacheDataManager::Instance().isGlobal() ? kGlobalOffset : kKoreaOffset);
}

TimeSpan ServiceTimeOfDay(TimeSpan koreanTimeOfDay) {
    const double offset =
        session::CacheDataManager::Instance().isGlobal() ? kGlobalOffset : kKoreaOffset;
    const std::int64_t shift =
        static_cast<std::int64_t>(offset - kKoreaOffset) * TimeSpan::kTicksPerSecond;
    // The remainder keeps the sign of its left side, so a day is added below zero. In the global
    // service the shift is -17 hours: 10:00 gives -7:00, then 17:00.
    const std::int64_t ticks = (koreanTimeOfDay.Ticks() + shift) % TimeSpan::kTicksPerDay;
    return TimeSpan(ticks < 0 ? ticks + TimeSpan::kTicksPerDay : ticks);
}

DateTime ParseDateText(std::string_view text) {
    return DateTime::TryParse(text).value_or(DateTime::MaxValue());
}

TimeSpan ParseTimeOfDayText(std::string_view text) {
    return TimeSpan::TryParse(text).value_or(TimeSpan(std::numeric_limits<std::int64_t>::min()));
}

bool IsReleased(std::string_view koreanService, std::string_view globalService) {
    const auto& store = session::CacheDataManager::Instance();
    const std::string_view release = store.isGlobal() ? globalService : koreanService;
    return release.empty() ||
           KoreaTime(std::trunc(store.serverTimestamp())) >= ParseDateText(release);
}

}  // namespace quillmere::records
