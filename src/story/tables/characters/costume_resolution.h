#pragma once

#include <string>
#include <vector>

#include "story/tables/characters/costume.h"

namespace quillmere::tables {

struct CharacterTable;

/// A character's default costume, and the layers that its own hair and body define.
struct BaseDressInfo {
    static BaseDressInfo Of(const CharacterTable& character);

    Costume defaults;
    std::vector<int> baseSet;
};

/// The costume strings that decide what a character wears, from the bottom up.
struct Outfit {
    std::string base;    ///< The look that the player chose.
    std::string worn;    ///< The costume that is equipped.
    std::string forced;  ///< What a command puts on top: costume[/variant tag], or "-2".
};

/// The part that the character shows in each layer.
Costume ResolveCostume(const CharacterTable& character, const BaseDressInfo& info,
                       const Outfit& outfit);

}  // namespace quillmere::tables
