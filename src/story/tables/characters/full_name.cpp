// The one thing for which character rows need the player's settings.

#include "records/user/character_name.h"
#include "session/cache_data_manager.h"
#include "story/tables/characters/character_table.h"
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::tables {
namespace {

// The setting is read on each call, so a change shows in the next name built.
std::string JoinFullName(std::string_view family, std::string_view given) {
    return records::JoinedName(family, given, session::CacheDataManager::Instance().isGlobal());
}

// Keeps the "-2" marker out of the joined name: a `sur` of "-2" is passed on as "". The result
// views the cell, which must outlive it.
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
