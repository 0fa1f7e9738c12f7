#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/format.h"

/// How every screen names an amount of a story factor: in the unit of its gauges, the percent of
/// the factor's maximum.
namespace quillmere::ui {

/// A factor's value as its gauges show it: the whole percent of its maximum, from 0 to 100, and 0
/// without a maximum. Counted in whole numbers, since a share in single precision reads 53 of 100
/// as 52.
inline int FactorPercent(std::int64_t value, std::int64_t maximum) {
    if (maximum <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, maximum) * 100 / maximum);
}

/// A change of a factor, with its sign: "+3%", "-2%", in points of the maximum to the nearest.
/// Without a maximum the amount stands alone, as there is no gauge to read it against. `spaced`
/// sets it as the story's notices and hints do, " + 3%".
inline std::string FactorChangeText(std::int64_t amount, std::int64_t maximum,
                                    bool spaced = false) {
    const std::int64_t points =
        maximum > 0 ? std::llround(static_cast<double>(amount) * 100 / static_cast<double>(maximum))
                    : amount;
    return engine::Format(spaced ? " {0} {1}{2}" : "{0}{1}{2}", amount < 0 ? '-' : '+',
                          points < 0 ? -points : points, maximum > 0 ? "%" : "");
}

}  // namespace quillmere::ui
