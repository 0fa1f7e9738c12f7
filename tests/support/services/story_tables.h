#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/ports/story_tables_port.h"
#include "records/user/character_server_table.h"

namespace quillmere::test {

/// The story tables of a title as a test sets them: its factors, which items are on sale, the
/// keys with a costume group, one server row for every character, and the base hair and body
/// that every skin names. What is left unset has no factor, no sale, no group and no row.
struct StoryTables : core::StoryTablesPort {
    std::map<int, int> factors;
    std::function<bool(const std::string&)> locked = [](const std::string&) { return false; };
    std::function<bool(const std::string&)> costumeGroup = [](const std::string&) { return false; };
    std::shared_ptr<records::CharacterServerTable> row;
    std::optional<int> baseHair, baseBody;

    std::optional<int> GetStoryFactorValue(int id) const override {
        const auto factor = factors.find(id);
        return factor == factors.end() ? std::nullopt : std::optional(factor->second);
    }
    bool IsStoryItemLocked(const std::string& key) const override { return locked(key); }
    bool HasCostumeGroup(const std::string& key) const override { return costumeGroup(key); }
    std::shared_ptr<records::CharacterServerTable> GetCharacterServerTable(int) const override {
        return row;
    }
    bool HasCharacterInfo(int) const override { return row != nullptr; }
    std::optional<int> FindBaseHair(int, const std::string&) const override { return baseHair; }
    std::optional<int> FindBaseBody(int, const std::string&) const override { return baseBody; }
    void ResetTitleTables() override {}
};

}  // namespace quillmere::test
