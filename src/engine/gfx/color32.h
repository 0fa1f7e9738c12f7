#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace quillmere::engine {

/// A colour in four bytes, as pixels and vertices hold it.
struct Color32 {
    static constexpr Color32 From(Color color) {
        const auto byte = [](float value) {
            return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;

    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

}  // namespace quillmere::engine
