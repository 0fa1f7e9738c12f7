#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quillmere::records {
struct CharacterServerTable;
}

namespace quillmere::core {

/// What the records and the session need of the story tables of the title being played.
class StoryTablesPort {
public:
    virtual ~StoryTablesPort() = default;

    /// The current value of a story factor; none when the title has no such factor.
    virtual std::optional<int> GetStoryFactorValue(int factorId) const = 0;

    /// Whether a story item of that key is on sale and not obtained yet.
    virtual bool IsStoryItemLocked(const std::string& key) const = 0;
    /// Whether any character has a costume group of that key.
    virtual bool HasCostumeGroup(const std::string& key) const = 0;

    /// Null when the character has no server row.
    virtual std::shared_ptr<records::CharacterServerTable> GetCharacterServerTable(
        int characterId) const = 0;
    virtual bool HasCharacterInfo(int characterId) const = 0;
    /// The part number of a skin among the character's base hairs or bodies.
    virtual std::optional<int> FindBaseHair(int characterId, const std::string& skin) const = 0;
    virtual std::optional<int> FindBaseBody(int characterId, const std::string& skin) const = 0;

    /// Forgets the character and factor tables of the title last loaded.
    virtual void ResetTitleTables() = 0;
};

}  // namespace quillmere::core
