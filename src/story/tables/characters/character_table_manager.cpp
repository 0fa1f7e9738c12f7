/*
 * Combines the title's character table with the player's server rows and answers questions about
 * names and costumes from both. InitializeFromAssetBundle has to succeed before Initialize, which
 * fills gaps in the server's rows from the table and then builds the name tokens. Each step
 * remembers its title and does nothing when called again for the same one, until
 * CharInfoTitleReset. Equipping a costume changes the shared server row, so later costume queries
 * see it.
 */
#include "story/tables/characters/character_table_manager.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "session/cache_data_manager.h"
#include "story/tables/dev_info.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

namespace {

using records::CharacterServerTable;

/// A kind of name: its token, and where the table and the server keep it.
struct NameKind {
    const char* token;
    std::string CharacterTable::* column;
    engine::Property<std::string> CharacterServerTable::* current;
};
constexpr NameKind kNameKinds[] = {
    {"@SUR", &CharacterTable::sur, &CharacterServerTable::LastName},
    {"@NAME", &CharacterTable::name, &CharacterServerTable::FirstName},
    {"@NICK", &CharacterTable::nick, &CharacterServerTable::NickName},
};

// Base_dress holds a costume string, but Current_dress holds an item key, which GetCostumeInfo has
// to translate. The names start as the table's own cells.
std::shared_ptr<CharacterServerTable> DefaultServerRow(const CharacterTable& character) {
    auto row = std::make_shared<CharacterServerTable>();
    row->Seq_character = character.idx;
    for (const NameKind& kind : kNameKinds) ((*row).*kind.current).Set(character.*kind.column);
    row->Base_dress = character.GetCostumeGroup(0);
    row->Current_dress = character.GetItemKey(0);
    return row;
}

}  // namespace

bool CharacterTableManager::InitializeFromAssetBundle() {
    const int title = session::CacheDataManager::Instance().seqTitle;
    if (title == mCharacterInfoTitle && !mCharacterInfoTable.empty()) return true;
    // The title is forgotten before reading and set again only after success, so a load that finds
    // no rows is tried again on the next call.
    mCharacterInfoTitle = kNoTitle;
    mCharacterInfoTable.clear();

    Rows<CharacterTable> rows;
    XmlParser::ReadFromAsset(DevInfo::CharacterTableXmlFileName, rows);
    for (const auto& row : rows) {
        // The first row with an idx wins, and only rows that enter the table get their parts
        // built.
        if (mCharacterInfoTable.emplace(row->idx, row).second) {
            row->Initialize();
        } else {
            engine::LogError(engine::Format("이미 추가된 키 - {0}", row->idx));
        }
    }
    if (rows.empty()) {
        engine::LogError("[초기화 오류 : Character Local Table");
        return false;
    }
    mCharacterInfoTitle = title;
    LogTable();
    return true;
}

void CharacterTableManager::Initialize(ServerRows rows) {
    const int title = session::CacheDataManager::Instance().seqTitle;
    if (title == mServerTableTitle) return;
    // Without the title's table the merge is incomplete, and must be allowed to run again.
    mServerTableTitle = title == mCharacterInfoTitle ? title : kNoTitle;
    mCharacterServerTableList.clear();
    dressroomCharacters.clear();

    for (const ServerRow& row : rows) {
        // The search covers the rows taken so far, so a second server row for the same character
        // is dropped. Rows for characters that the table lacks are kept.
        if (!GetCharacterServerTable(row->Seq_character)) mCharacterServerTableList.push_back(row);
    }
    // After this loop every character in the table has a server row. RebuildNameTokens relies on
    // that when it dereferences the lookup without a check.
    for (const auto& [idx, character] : mCharacterInfoTable) {
        if (GetCharacterServerTable(idx)) continue;
        mCharacterServerTableList.push_back(DefaultServerRow(*character));
    }
    LogServerRows(rows.size());
    // Default rows were appended after the server's, so the ascending order has to be made here,
    // once the list is complete.
    std::ranges::sort(mCharacterServerTableList, {}, &CharacterServerTable::Seq_character);
    RebuildNameTokens();
}

// Maps the plain tokens to the hero, then adds longer tokens found in the table's name cells. A
// character 2 whose name is "@NAME2" adds "@NAME2" for 2, while a cell without its kind's token
// adds nothing.
void CharacterTableManager::RebuildNameTokens() {
    mNameDic.clear();
    std::string listing = "*** 이름 설정 테이블 초기화 ***\n";
    const auto add = [&](const std::string& token, const NameKind& kind,
                         const CharacterServerTable& row) {
        // The first character to claim a token keeps it, and the early return leaves later claims
        // out of the log.
        if (!mNameDic.emplace(token, row.Seq_character).second) return;
        listing += engine::Format("{0} -> {1}번 캐릭터, 값 : {2}\n", token, row.Seq_character,
                                  (row.*kind.current).Get());
    };

    if (const ServerRow hero = GetHeroServerTable()) {
        for (const NameKind& kind : kNameKinds) add(kind.token, kind, *hero);
    }
    for (const auto& [idx, character] : mCharacterInfoTable) {
        for (const NameKind& kind : kNameKinds) {
            // The plain tokens stand for the hero or for nobody.
            const std::string& name = (*character).*kind.column;
            if (name == kind.token || !engine::Contains(name, kind.token)) continue;
            add(name, kind, *GetCharacterServerTable(idx));
        }
    }
    engine::LogInfo(listing);
}

// The server rows and name tokens stay as they were until the next Initialize replaces them.
void CharacterTableManager::CharInfoTitleReset() {
    mCharacterInfoTitle = kNoTitle;
    mServerTableTitle = kNoTitle;
    dressroomCharacters.clear();
    mCharacterInfoTable.clear();
}

std::shared_ptr<CharacterTable> CharacterTableManager::GetCharacterInfo(int characterIdx) const {
    return mCharacterInfoTable.ValueOr(characterIdx);
}

std::optional<engine::Color> CharacterTableManager::GetNameColor(int characterIdx) const {
    const auto row = GetCharacterInfo(characterIdx);
    return row ? row->NameColor() : std::nullopt;
}

auto CharacterTableManager::GetCharacterServerTable(int seqCharacter) const -> ServerRow {
    return FindRow(mCharacterServerTableList, &CharacterServerTable::Seq_character, seqCharacter);
}

auto CharacterTableManager::GetHeroServerTable() const -> ServerRow {
    const ServerRow hero = FindRow(mCharacterServerTableList, &CharacterServerTable::IsHero, true);
    // Null when no row is marked and character 1 has no row either, so callers have to check.
    return hero ? hero : GetCharacterServerTable(1);
}

// Starts from group 0 for both base and worn, then lets the server row replace them. An empty
// Base_dress leaves the default in place, and so does a Current_dress key that no character owns.
// An eventPartInfo of "-2" sets no layer, so the character's own outfit shows.
std::string CharacterTableManager::GetCostumeInfo(int chaIdx,
                                                  std::string_view eventPartInfo) const {
    const auto character = GetCharacterInfo(chaIdx);
    if (!character) return kNotSet;

    const std::string standard = character->GetCostumeGroup(0);
    Outfit outfit{.base = standard, .worn = standard, .forced = std::string(eventPartInfo)};
    if (const ServerRow row = GetCharacterServerTable(chaIdx)) {
        if (!row->Base_dress.empty()) outfit.base = row->Base_dress;
        outfit.worn = ItemKeyToCostumeInfo(row->Current_dress).value_or(standard);
    }
    return ConvertPartInfo(ResolveCostume(*character, BaseDressInfo::Of(*character), outfit));
}

std::optional<BaseDressInfo> CharacterTableManager::GetBaseDressInfo(int characterIndex) const {
    if (const auto character = GetCharacterInfo(characterIndex)) {
        return BaseDressInfo::Of(*character);
    }
    engine::LogError(engine::Format("{0} : 없는 캐릭터 인덱스입니다. (입력값 - {1})",
                                    "CharacterTableManager", characterIndex));
    return std::nullopt;
}

// The reverse of splitting a costume: {"0", "-1", "3"} becomes "0,-1,3".
std::string CharacterTableManager::ConvertPartInfo(const Costume& partInfo) {
    return engine::Join(",", partInfo);
}

// Searches every character's groups. If two list the same key, the first one reached counts as the
// owner.
std::shared_ptr<CharacterTable> CharacterTableManager::FindCostumeOwner(
    std::string_view itemKey) const {
    for (const auto& [idx, character] : mCharacterInfoTable) {
        if (character->GetCostumeGroup(itemKey)) return character;
    }
    return nullptr;
}

std::optional<std::string> CharacterTableManager::ItemKeyToCostumeInfo(
    std::string_view itemKey) const {
    const auto owner = FindCostumeOwner(itemKey);
    return owner ? owner->GetCostumeGroup(itemKey) : std::nullopt;
}

// Needs both an owner in the table and a server row for it; otherwise nothing changes. The row is
// shared, so everyone holding it sees the new key.
bool CharacterTableManager::EquipItemKey(const std::string& itemKey) {
    const auto owner = FindCostumeOwner(itemKey);
    const ServerRow row = owner ? GetCharacterServerTable(owner->idx) : nullptr;
    if (!row) {
        engine::LogInfo(itemKey + "를 이용하여 갈아입힐 의상을 찾지 못했음.");
        return false;
    }
    // Logged before the assignment, while Current_dress still holds the old key.
    engine::LogInfo(engine::Format("{0}번 캐릭터의 의상이 ({1}) -> ({2})로 변경.", owner->idx,
                                   row->Current_dress, itemKey));
    row->Current_dress = itemKey;
    return true;
}

std::vector<int> CharacterTableManager::GetCostumeSaleCharacterList() const {
    std::vector<int> characters;
    for (const auto& [idx, character] : mCharacterInfoTable) {
        if (character->HasCostumeBeyondBasic()) characters.push_back(idx);
    }
    // The result is ascending whatever order the table is walked in.
    std::ranges::sort(characters);
    return characters;
}

void CharacterTableManager::LogTable() const {
    std::string listing =
        engine::Format("Character Table List - Count({0})\n", mCharacterInfoTable.size());
    for (const auto& [idx, row] : mCharacterInfoTable) {
        listing += engine::Format("{0}) 성: {1}, 이름: {2}, 의상 그룹 정보: {3}\n", idx, row->sur,
                                  row->name, row->costumeGroupInfo);
    }
    engine::LogInfo(listing);
}

// `givenCount` is the number of rows the server sent, which can differ from the number listed once
// duplicates are dropped and defaults added.
void CharacterTableManager::LogServerRows(std::size_t givenCount) const {
    std::string listing = "*** 서버 캐릭터 리스트 ***\n";
    for (const ServerRow& row : mCharacterServerTableList) {
        listing += engine::Format(
            "이름 : {0}, 성 : {1} , 닉네임 : {2} 기본의상 : {3}, 현재 의상 : {4}, 주인공 : {5}, "
            "캐릭터 인덱스 : {6}\n",
            row->FirstName.Get(), row->LastName.Get(), row->NickName.Get(), row->Base_dress,
            row->Current_dress, row->IsHero, row->Seq_character);
    }
    engine::LogInfo(listing + "서버 캐릭터 리스트 :" + std::to_string(givenCount));
}

}  // namespace quillmere::tables
