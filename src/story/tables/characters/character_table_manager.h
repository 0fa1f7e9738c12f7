#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "records/user/character_server_table.h"
#include "story/tables/characters/character_table.h"
#include "story/tables/characters/costume_resolution.h"

namespace quillmere::tables {

/// The characters of the classic title being played: its table, the player's rows from the server,
/// and what each character wears. It stays until another title is loaded.
class CharacterTableManager final : public core::Singleton<CharacterTableManager> {
public:
    using ServerRow = std::shared_ptr<records::CharacterServerTable>;
    using ServerRows = std::vector<ServerRow>;

    /// Loads the table once for a title. False when it has no row.
    bool InitializeFromAssetBundle();
    /// Takes the server's rows once for a title, and makes one for each character without.
    void Initialize(ServerRows rows);
    void CharInfoTitleReset();

    std::shared_ptr<CharacterTable> GetCharacterInfo(int characterIdx) const;
    /// The colour of a speaker's name; none without a row or a colour.
    std::optional<engine::Color> GetNameColor(int characterIdx) const;
    ServerRow GetCharacterServerTable(int seqCharacter) const;
    /// The row marked as the hero, or else character 1.
    ServerRow GetHeroServerTable() const;
    /// Ascending by character.
    const ServerRows& CharacterServerTableList() const { return mCharacterServerTableList; }
    /// The character that each name token in story texts stands for.
    const engine::OrderedMap<std::string, int>& NameDic() const { return mNameDic; }

    /// The costume string that a character wears, with a command's "costume[/variant tag]" on top.
    /// "-2" for an unknown character.
    std::string GetCostumeInfo(int chaIdx, std::string_view eventPartInfo) const;
    std::string GetCurrentCostumeInfo(int chaIdx) const { return GetCostumeInfo(chaIdx, kNotSet); }
    std::optional<BaseDressInfo> GetBaseDressInfo(int characterIndex) const;
    static std::string ConvertPartInfo(const Costume& partInfo);

    std::optional<std::string> ItemKeyToCostumeInfo(std::string_view itemKey) const;
    /// Dresses the character that has this costume. False when none has.
    bool EquipItemKey(const std::string& itemKey);
    /// The characters that have more than basic costumes, ascending.
    std::vector<int> GetCostumeSaleCharacterList() const;

    /// The rows that the server listed when the title started, for the title home.
    ServerRows dressroomCharacters;

private:
    static constexpr int kNoTitle = -1;

    std::shared_ptr<CharacterTable> FindCostumeOwner(std::string_view itemKey) const;
    void RebuildNameTokens();
    void LogTable() const;
    void LogServerRows(std::size_t givenCount) const;

    engine::OrderedMap<int, std::shared_ptr<CharacterTable>> mCharacterInfoTable;
    ServerRows mCharacterServerTableList;
    engine::OrderedMap<std::string, int> mNameDic;
    int mServerTableTitle = kNoTitle;
    int mCharacterInfoTitle = kNoTitle;
};

}  // namespace quillmere::tables
