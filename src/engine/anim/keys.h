#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/base/math.h"

namespace quillmere::engine {

/// How a value gets to a key. None jumps there, and is written "Step".
using KeyEase = std::optional<Ease>;
KeyEase ParseKeyEase(std::string_view text);

struct Key {
    float time = 0;
    std::string text;
    KeyEase ease;
    /// What `text` stands for, once its reader knows the type.
    Vec4 value{0};
};

/// A value over time, as clips and skeletons write it. Never empty.
class Keys {
public:
    /// "0:0 0.2:1:OutBack", or a lone value. Throws `std::runtime_error` on anything else.
    Keys(std::string_view text, KeyEase ease);

    float Length() const { return keys.back().time; }
    /// The last key that is not later than `time`, else the first.
    std::size_t IndexAt(float time) const;
    Vec4 ValueAt(float time) const;

    /// Fills in the values from texts that are vectors of that many numbers, or colours.
    void ReadNumbers(int count);
    void ReadColors();

    std::vector<Key> keys;
};

inline Vec4 ToChannels(Color color) {
    return {color.r, color.g, color.b, color.a};
}
inline Color ToColor(Vec4 channels) {
    return {channels.r, channels.g, channels.b, channels.a};
}

/// The text of a key that takes whatever value it finds.
inline constexpr std::string_view kPresentValue = "*";

}  // namespace quillmere::engine
