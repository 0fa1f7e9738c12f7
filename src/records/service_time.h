#pragma once

#include <string_view>

#include "engine/base/date_time.h"

/// How the times in records are read. Of the conversions from Unix seconds, a negative number gives
/// the minimum date-time and one beyond the calendar the maximum.
namespace quillmere::records {

/// Without a time-zone shift.
engine::DateTime FromUnixSeconds(double seconds);
/// UTC+9, whatever the service.
engine::DateTime KoreaTime(double seconds);
/// UTC+9 in the Korean service, UTC-8 in the global one.
engine::DateTime ServiceTime(double seconds);
/// A time of day in Korea as the running service's clock reads it at that moment, within the day:
/// 20:30 in Korea is 03:30 in the global service.
engine::TimeSpan ServiceTimeOfDay(engine::TimeSpan koreanTimeOfDay);

/// A text that is no date gives the maximum, so that what it dates never starts or never ends.
engine::DateTime ParseDateText(std::string_view text);
/// A text that is no time of day gives the minimum time span.
engine::TimeSpan ParseTimeOfDayText(std::string_view text);

/// Whether the server clock has reached the running service's release text, which is in Korean
/// time. An empty text is released; one that is no date never is.
bool IsReleased(std::string_view koreanService, std::string_view globalService);

}  // namespace quillmere::records
