// The one thing for which character rows need the player's settings.

#include "engine/base/format.h"
#include "session/cache_data_manager.h"
#include "story/tables/characters/character_table.h"
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::tables {
namespace {

std::string JoinFullName(std::string_view family, std::string_view given) {
    const bool global = session::CacheDataManager::Instance().isGlobal();
    return engine::Format(global ? "{0} {1}" : "{0}{1}", family, given);
}

std::string_view OrEmpty(std::string_view cell) {
    return cell == kNotSet ? "" : cell;
}

}  // namespace

std::string CharacterTable::GetCharacterFullName() const {
    return JoinFullName(OrEmpty(sur), OrEmpty(name));
}

std::string SpineCharacterTable::GetCharacterFullName() const {
    return JoinFullName(sur, name);
}

}  // namespace quillmere::tables
