/*
 * Splits comma-separated costume strings into layer entries and lays several over one another.
 */
#include "story/tables/characters/costume.h"

#include <algorithm>

#include "story/tables/row_type.h"

namespace quillmere::tables {

Costume ReadCostume(std::string_view text) {
    Costume costume = engine::Split(text, ',');
    if (costume.size() < kLayerCount) costume.resize(kLayerCount, kNotSet);
    return costume;
}

Costume OverrideCostume(const std::vector<std::string>& stack) {
    if (stack.empty()) return {};
    // Unlike the strings above it, the first is not padded: "5,-2,7" over "1,2" gives "5,2", and
    // the 7 is dropped.
    Costume result = stack[0] == kNotSet ? ReadCostume(kNotSet) : engine::Split(stack[0], ',');
    for (std::size_t level = 1; level < stack.size(); ++level) {
        const Costume over = ReadCostume(stack[level]);
        for (std::size_t layer = 0; layer < std::min(result.size(), over.size()); ++layer) {
            if (over[layer] != kNotSet) result[layer] = over[layer];
        }
    }
    return result;
}

}  // namespace quillmere::tables
