#pragma once

#include <chrono>

#include "engine/base/date_time.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

/// What the device's clock shows, to the millisecond.
inline DateTime LocalNow() {
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(
        World::Current().WallTime().time_since_epoch());
    return DateTime::FromUnixMilliseconds(sinceEpoch.count()).ToLocalTime();
}

}  // namespace quillmere::engine
