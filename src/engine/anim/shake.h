#pragma once

#include <cmath>
#include <numbers>

#include "engine/base/math.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

/// One frame's offset of a shake. Every point of the disc is as likely as any other.
inline Vec2 RandomInUnitCircle() {
    Random& random = World::Current().GetRandom();
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(random.Value());
}

}  // namespace quillmere::engine
