#include "engine/gfx/glint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/material.h"

namespace quillmere::engine {
namespace {

/// The shader lights where the cosine of the angle to the glint's axis passes 0.8, and a
/// degree more makes up for a GPU's rounding.
const float kHalfWidth = glm::degrees(std::acos(0.8f)) + 1;
/// Within this of the middle the shader's direction is unsteady, so it may light anything.
constexpr float kNearMiddle = 0.002f;

/// The other way round the circle, if that is shorter.
float Turn(float degrees) {
    return std::remainder(degrees, 360.0f);
}

}  // namespace

bool GlintLights(const Material& gloss, const Rect& uv) {
    if (!(gloss.GetVector("_Color").w > 0)) return false;
    const Vec2 middle(0.5f);
    const Vec2 nearest = glm::clamp(middle, uv.Min(), uv.Max());
    if (glm::distance(nearest, middle) <= kNearMiddle) return true;

    // Seen from the middle, a rectangle that does not hold it spans less than half a turn, from
    // one of its corners to another.
    const std::array corners{uv.Min(), Vec2(uv.Max().x, uv.y), uv.Max(), Vec2(uv.x, uv.Max().y)};
    const auto angleOf = [&](Vec2 corner) {
        const Vec2 towards = corner - middle;
        return glm::degrees(std::atan2(towards.y, towards.x));
    };
    const float first = angleOf(corners[0]);
    float low = 0, high = 0;
    for (const Vec2& corner : corners) {
        const float turn = Turn(angleOf(corner) - first);
        low = std::min(low, turn);
        high = std::max(high, turn);
    }
    const float angle = gloss.GetFloat("_Angle");
    for (const float glint : {angle, angle + 180}) {
        const float from = Turn(glint - first);
        const bool within = from >= low && from <= high;
        const float apart =
            within ? 0 : std::min(std::abs(Turn(from - low)), std::abs(Turn(from - high)));
        if (apart < kHalfWidth) return true;
    }
    return false;
}

}  // namespace quillmere::engine
