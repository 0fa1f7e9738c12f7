#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::tables {

/// The layers of a sprite-part character, from the back.
enum CostumeLayer : int {
    kBackHair,
    kAccessory1,
    kBody,
    kFace,
    kAccessory2,
    kAccessory3,
    kAccessory4,
    kFrontHair,
    kAccessory5,
    kAccessory6,
    kLayerCount,
};

/// One entry for each layer: a part index, kNoPart, or kNotSet to keep what lies below.
using Costume = std::vector<std::string>;
inline constexpr char kNoPart[] = "-1";

/// Splits a costume string; layers that it leaves out are not set.
Costume ReadCostume(std::string_view text);

/// Stacks costume strings: each overwrites the layers that it sets. The result is as long as the
/// first ("-2" alone counts as ten entries), and empty for an empty stack.
Costume OverrideCostume(const std::vector<std::string>& stack);

}  // namespace quillmere::tables
