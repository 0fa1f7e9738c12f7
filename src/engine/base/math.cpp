/*
 * Holds the larger parts of the engine's maths: a damped spring, colour parsing, 2D affine maps
 * and keyed curves. The functions keep no state between calls; a spring's velocity lives with the
 * caller, who passes it back in at each step. Colour names resolve to hex texts and go through the
 * same parser as those, and a curve's factories only choose slopes that Evaluate later blends.
 */
#include "engine/base/math.h"

#include <cctype>
#include <charconv>
#include <string>

namespace quillmere::engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
    {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
    {"white", "#ffffff"},  {"yellow", "#ffff00"},
};

// Three or four digits give one per channel, six or eight give two. Dividing by 15 or 255 makes
// the forms agree: "8" is 8/15, the same as "88", 136/255. Alpha stays 1 when it is not given.
std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    const std::size_t width = count > 4 ? 2 : 1;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < count / width; ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // The end pointer has to be checked: from_chars stops quietly at the first character that
        // is not a hex digit, as in "1g".
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return {};
        channels[i] = static_cast<float>(value) / (width == 2 ? 255 : 15);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// With current 0, target 10, velocity 0, smoothTime 1 and deltaTime 0.5, omega is 2, x is 1 and
// decay is about 0.368, so the result is about 2.63 and the velocity about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped: the decay e^-x is taken by its usual cubic approximation, so that a
    // spring lands on the same frames whatever the platform's exp.
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float offset = current - target;
    const float drift = (velocity + omega * offset) * deltaTime;
    float result = target + (offset + drift) * decay;
    velocity = (velocity - omega * drift) * decay;
    // A step that would pass the target lands on it and stops, so a long frame cannot make the
    // spring swing back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

std::optional<Color> Color::Parse(std::string_view html) {
    if (html.starts_with('#')) return ParseHex(html.substr(1));
    std::string lower;
    for (const unsigned char c : html) lower += static_cast<char>(std::tolower(c));
    for (const auto& [name, hex] : kColorNames) {
        // Recurses once at most, since the table's values all start with '#'.
        if (name == lower) return Parse(hex);
    }
    return std::nullopt;
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cos = std::cos(glm::radians(degrees));
    const float sin = std::sin(glm::radians(degrees));
    return {Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    Affine inverse;
    if (std::abs(determinant) > 1e-30f) {
        inverse.axisX = Vec2(axisY.y, -axisX.y) / determinant;
        inverse.axisY = Vec2(-axisY.x, axisX.x) / determinant;
    } else {
        // The axes are parallel or zero here, so the transpose over the sum of squares serves as a
        // pseudo-inverse. A scale of (2, 0) gives axes (0.5, 0) and (0, 0): x is still undone and
        // y becomes 0.
        const float norm = glm::dot(axisX, axisX) + glm::dot(axisY, axisY);
        const float scale = norm > 1e-30f ? 1 / norm : 0;
        inverse.axisX = Vec2(axisX.x, axisY.x) * scale;
        inverse.axisY = Vec2(axisX.y, axisY.y) * scale;
    }
    // Needs the finished axes: undoing the move comes first, so the old origin has to go through
    // the inverted axes.
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

// Absolute values keep the extent positive for turned or mirrored maps. A 4 by 2 rectangle turned
// by 90 degrees gets the half extent (1, 2).
Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = Point(rect.Center());
    const Vec2 extent = (glm::abs(axisX * rect.width) + glm::abs(axisY * rect.height)) / 2.f;
    return Rect::FromCorners(center - extent, center + extent);
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 == time0 ? 0 : (value1 - value0) / (time1 - time0);
    return {{{time0, value0, slope, slope}, {time1, value1, slope, slope}}};
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    // The slopes stay 0, so the curve is flat at both keys; from 0 to 1 it has reached only
    // 0.15625 after a quarter of the time.
    return {{{time0, value0}, {time1, value1}}};
}

// Keys must be sorted by time. The search finds the first key later than `time`, so `span` is
// above 0 even when keys share a time; at such a time the last of them counts.
float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float u = 1 - t;
    return u * u * ((1 + 2 * t) * a.value + t * span * a.outSlope) +
           t * t * ((1 + 2 * u) * b.value - u * span * b.inSlope);
}

}  // namespace quillmere::engine
