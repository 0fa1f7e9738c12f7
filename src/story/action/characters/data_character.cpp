/*
 * Loads the title's character rows and works out what a character wears on a line.
 * InitializeFromAssetBundle fills the row table and the name tokens; the lookups find nothing
 * until it has run. GetCombineSkin feeds up to three sources into one LookBuilder, whose map by
 * slot lets a later dress displace an earlier one. TitleCharacters answers its port from the same
 * singleton.
 */
#include "story/action/characters/data_character.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "story/action/game_utility.h"
#include "story/tables/rows/spine_character_table.h"
#include "story/tables/xml_parser.h"

namespace quillmere::action {
namespace {

using engine::Contains;
using engine::Format;
using session::CacheDataManager;

/// In a skin list, leaves the player's own dresses out.
constexpr std::string_view kBaseOnly = "NUD";

// The slot names that a skin list can empty. The numbers have to agree with the slot_index of the
// dresses, because Wear files them under that.
const std::map<std::string_view, int> mSlotData{
    {"hair", 1},     {"body_top", 2},    {"body_bottom", 3}, {"shoes", 4},    {"acc_hair", 5},
    {"acc_face", 6}, {"acc_head", 7},    {"acc_ear", 8},     {"acc_neck", 9}, {"acc_body", 10},
    {"acc_arm", 11}, {"acc_bottom", 12}, {"acc_back", 13},   {"acc_etc", 14}};

/// Puts a look together, and notes each step for the log.
class LookBuilder {
public:
    void Note(std::string_view step) { mLog += Format("\n{0}", step); }

    void Wear(std::span<const std::int64_t> tids) {
        for (const std::int64_t tid : tids) Wear(tid);
    }

    // Each entry is tried as a removal, then as an animation, then as a dress id; one that fits
    // none is only logged. Removals wait until all dresses are on, so their place in the list does
    // not matter: "-hair" followed by the id of a hair dress still ends with slot 1 empty.
    void ApplySkinList(std::span<const std::string> entries) {
        std::vector<std::string> slotsToEmpty;
        for (const std::string& entry : entries) {
            if (entry.empty() || Contains(entry, kBaseOnly)) continue;
            Note("Script : " + entry);
            if (Contains(entry, '-')) {
                slotsToEmpty.push_back(engine::Replace(entry, "-", ""));
            } else if (std::string* animation = AnimationNamedBy(entry)) {
                *animation = entry;
            } else if (const auto tid = engine::TryParseLong(entry)) {
                Wear(*tid);
            }
        }
        for (const std::string& name : slotsToEmpty) {
            const auto slot = mSlotData.find(name);
            if (slot != mSlotData.end() && mSlots.erase(slot->second) > 0) Note("Remove : " + name);
        }
    }

    Data_CharacterInfo Finish(bool useSkin) {
        mLook.UseSkin = useSkin;
        // The map is ordered by slot, so hair (1) comes before shoes (4) whatever the order in
        // which they were put on.
        for (const auto& [slot, dress] : mSlots) mLook.SkinInfo.push_back(dress);
        Note(Format("Use Skin{0}", useSkin));
        GameUtility::DebugMsg(mLog, LogType::Game, LogColorType::green);
        return mLook;
    }

private:
    // An id without dress data is passed over, and the slot keeps what it had.
    void Wear(std::int64_t tid) {
        const auto dress = CacheDataManager::Instance().Closet().GetDressItemData(tid);
        if (!dress) return;
        const bool added = mSlots.insert_or_assign(dress->slot_index, dress).second;
        Note(Format(added ? "Add : {0}" : "Replace : {0}", dress->skin));
    }

    // Gives the field that the entry is to overwrite, so of two face entries the later one wins.
    // Null sends the entry on to be read as a dress id.
    std::string* AnimationNamedBy(std::string_view entry) {
        // Accessories such as "acc_face_2" only look like animations.
        if (Contains(entry, "acc")) return nullptr;
        if (Contains(entry, "face_")) return &mLook.FaceAnim;
        if (Contains(entry, "cheek_")) return &mLook.CheekAnim;
        if (Contains(entry, "etc_")) return &mLook.EtcAnim;
        return nullptr;
    }

    Data_CharacterInfo mLook;
    std::map<int, std::shared_ptr<records::DressItemData>> mSlots;
    std::string mLog = "Skin Build Log";
};

}  // namespace

bool Data_Character::InitializeFromAssetBundle() {
    // Cleared before reading, so a failed load leaves no rows of an earlier one behind.
    mCharacterInfoTable.clear();
    mNameDic.clear();

    tables::Rows<tables::SpineCharacterTable> rows;
    tables::XmlParser::ReadFromAsset("UlvoStoryCharacter", rows);
    if (rows.empty()) {
        GameUtility::DebugMsg("Data_Character Initialize Fail!", LogType::Error);
        return false;
    }

    std::string log = Format("Data_Charactrer Count({0})\n", rows.size());
    for (const auto& row : rows) {
        mCharacterInfoTable[row->idx] = row;
        for (const std::string& name : {row->sur, row->name}) {
            // A token shared by several rows keeps the first row's index, whereas a repeated index
            // in the row table keeps the last row. Names without "@" are not tokens and stay out.
            if (Contains(name, '@')) mNameDic.try_emplace(name, row->idx);
        }
        log += Format("{0})Sur:{1}, Name:{2}, color:{3}\n", row->idx, row->sur, row->name,
                      row->characterColor);
    }
    GameUtility::DebugMsg(log);
    return true;
}

std::shared_ptr<tables::SpineCharacterTable> Data_Character::GetCharacterData(int idx) const {
    const auto found = mCharacterInfoTable.find(idx);
    return found == mCharacterInfoTable.end() ? nullptr : found->second;
}

std::optional<engine::Color> Data_Character::GetNameColor(int idx) const {
    const auto row = GetCharacterData(idx);
    return row ? row->NameColor() : std::nullopt;
}

// Entries that are not numbers are dropped: "7001,x,7002" gives two ids. If none is a number the
// list is empty but present, which GetCombineSkin still takes as a base skin.
std::optional<std::vector<std::int64_t>> Data_Character::GetCharacterBaseSkinTid(int idx) const {
    const auto row = GetCharacterData(idx);
    if (!row || row->baseSkinInfo.empty()) return std::nullopt;

    std::vector<std::int64_t> tids;
    for (const std::string& entry : engine::Split(row->baseSkinInfo, ',')) {
        if (const auto tid = engine::TryParseLong(entry)) tids.push_back(*tid);
    }
    return tids;
}

bool Data_Character::HasCharacterBaseSkin(int characterIdx, std::int64_t tid) const {
    const auto tids = GetCharacterBaseSkinTid(characterIdx);
    return tids && std::ranges::find(*tids, tid) != tids->end();
}

Data_CharacterInfo Data_Character::GetCombineSkin(
    int chaIdx, std::span<const std::string> scriptSkinData) const {
    const auto player = CacheDataManager::Instance().userData()->GetUserTitleCharacterData(chaIdx);
    const auto base = GetCharacterBaseSkinTid(chaIdx);

    LookBuilder look;
    look.Note(player ? "Server Character" : "Local Character");
    // The skin list is not read in this case, so the animations it names are left out too.
    if (!player && !base) return look.Finish(false);

    // One marked entry anywhere in the list keeps all of the player's dresses off. Say the base
    // has dress 101 and the player dress 205 in the same slot: with the mark 101 stays on, without
    // it 205 replaces it.
    const bool usesPlayerDresses = std::ranges::none_of(
        scriptSkinData, [](const std::string& entry) { return Contains(entry, kBaseOnly); });
    look.Note(Format("Use User Data : {0}", usesPlayerDresses));
    if (base) look.Wear(*base);
    if (player && usesPlayerDresses) look.Wear(player->slots());
    look.ApplySkinList(scriptSkinData);
    return look.Finish(true);
}

bool TitleCharacters::HasCharacterBaseSkin(int characterId, std::int64_t itemTid) const {
    return Data_Character::Instance().HasCharacterBaseSkin(characterId, itemTid);
}

// The table is keyed by the row's own idx, so the answer is either characterId itself or none.
std::optional<int> TitleCharacters::FindCharacterIdx(int characterId) const {
    const auto row = Data_Character::Instance().GetCharacterData(characterId);
    return row ? std::optional(row->idx) : std::nullopt;
}

}  // namespace quillmere::action
