// The colour of a speaker's name, the same in the story's boxes and in the back-log.

#include "core/util/ugui_util.h"
#include "story/tables/characters/character_table.h"
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::tables {

std::optional<engine::Color> CharacterTable::NameColor() const {
    return core::UGUIUtil::TryHexToColor(characterColor);
}

std::optional<engine::Color> SpineCharacterTable::NameColor() const {
    return core::UGUIUtil::TryHexToColor(characterColor);
}

}  // namespace quillmere::tables
