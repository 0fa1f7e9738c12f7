#include "ui/widgets/readable_color.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/field.h"

namespace quillmere::ui {
namespace {

constexpr float kReadable = 4.5f;

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

/// Of the two, the one that stands out more on `backing`.
engine::Color Better(engine::Color backing, engine::Color dark, engine::Color light) {
    return ContrastRatio(backing, dark) >= ContrastRatio(backing, light) ? dark : light;
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
    // Held by value: minmax of two temporaries would hand back references to them.
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color ReadableOn(engine::Color backing) {
    const engine::Color ours =
        Better(backing, engine::PaletteColor("ink"), engine::PaletteColor("paper"));
    if (ContrastRatio(backing, ours) >= kReadable) return ours;
    return Better(backing, engine::Color::Black(), engine::Color::White());
}

}  // namespace quillmere::ui
