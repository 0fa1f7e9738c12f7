#pragma once

#include <cstdint>

namespace quillmere::core {

/// What the costume records ask of the action engine's character data.
class ActionCharactersPort {
public:
    virtual ~ActionCharactersPort() = default;

    /// Whether the character wears the item when its slot is empty.
    virtual bool HasCharacterBaseSkin(int characterId, std::int64_t itemTid) const = 0;
};

}  // namespace quillmere::core
