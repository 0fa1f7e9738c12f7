#pragma once

#include <cstdint>
#include <optional>

namespace quillmere::core {

/// What the costume records and the loading screen ask of the action engine's character data.
class ActionCharactersPort {
public:
    virtual ~ActionCharactersPort() = default;

    /// Whether the character wears the item when its slot is empty.
    virtual bool HasCharacterBaseSkin(int characterId, std::int64_t itemTid) const = 0;
    /// The `idx` of the character's row; none when it has no row.
    virtual std::optional<int> FindCharacterIdx(int characterId) const = 0;
};

}  // namespace quillmere::core
