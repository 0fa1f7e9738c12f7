/*
 * Forwards each question to the singleton that holds the answer, so that the records depend on the
 * port alone and not on the table managers. It keeps no state of its own, and an answer reflects
 * what is loaded at the time of the call. Where a row, character or look is not found, the
 * optional results are empty and the yes-or-no results are false.
 */
#pragma once

#include "core/ports/story_tables_port.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/managers/story_item_manager.h"

namespace quillmere::tables {

/// Answers the records' questions from the table managers.
class LoadedStoryTables final : public core::StoryTablesPort {
public:
    std::optional<int> GetStoryFactorValue(int factorId) const override {
        const auto factor = StoryFactorTableManager::Instance().GetStoryFactorTable(factorId);
        // The title's own value, without the account-wide share that StoryFactorTable::GetValue
        // adds.
        return factor ? std::optional(factor->value) : std::nullopt;
    }

    bool IsStoryItemLocked(const std::string& key) const override {
        const auto item = StoryItemManager::Instance().GetItem(key);
        // An unknown key is not locked: only an item that is listed and not yet owned is.
        return item && !item->available;
    }

    bool HasCostumeGroup(const std::string& key) const override {
        // A missing costume entry and an empty one both mean that there is no group.
        return !Characters().ItemKeyToCostumeInfo(key).value_or("").empty();
    }

    CharacterTableManager::ServerRow GetCharacterServerTable(int characterId) const override {
        return Characters().GetCharacterServerTable(characterId);
    }

    bool HasCharacterInfo(int characterId) const override {
        return Characters().GetCharacterInfo(characterId) != nullptr;
    }

    std::optional<int> FindBaseHair(int characterId, const std::string& skin) const override {
        const auto character = Characters().GetCharacterInfo(characterId);
        return character ? PartOf(character->GetBaseHairs(), skin) : std::nullopt;
    }

    std::optional<int> FindBaseBody(int characterId, const std::string& skin) const override {
        const auto character = Characters().GetCharacterInfo(characterId);
        return character ? PartOf(character->BaseBodies(), skin) : std::nullopt;
    }

    void ResetTitleTables() override {
        // Story items are not touched here; they stay until StoryItemManager is filled again or
        // cleared.
        CharacterTableManager::Instance().CharInfoTitleReset();
        StoryFactorTableManager::Instance().FactorReset();
    }

private:
    // Gives the lookups a const view; ResetTitleTables goes to the instance itself, since it
    // changes the tables.
    static const CharacterTableManager& Characters() { return CharacterTableManager::Instance(); }

    static std::optional<int> PartOf(const CharacterTable::Looks& looks, const std::string& skin) {
        const auto look = looks.find(skin);
        return look != looks.end() ? std::optional(look->second) : std::nullopt;
    }
};

}  // namespace quillmere::tables
