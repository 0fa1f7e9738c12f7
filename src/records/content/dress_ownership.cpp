/*
 * Decides whether the user owns and wears a costume piece, with separate rules for classic and
 * action titles. isOwn() and isEquipped() ask CacheDataManager which kind the current title is and
 * hand over to the matching helper. The answers thus depend on the current title as well as on the
 * item, and user data must be present, since it is dereferenced directly.
 */
#include "core/debug.h"
#include "core/ports/action_characters_port.h"
#include "core/ports/ports.h"
#include "core/ports/story_tables_port.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "records/content/dress_data.h"
#include "records/user/character_server_table.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::records {

using session::CacheDataManager;

namespace {

// Positions in a classic character's base look.
constexpr std::size_t kBodyElement = 2;
// Positions count from zero, so a look needs at least eight comma-separated elements to have hair.
constexpr std::size_t kHairElement = 7;

// Goes from the widest rule to the narrowest: a skin that is not locked is owned, then a free one
// outside any costume group, and what remains needs a character row and a key the user obtained.
bool OwnedInClassicTitle(const DressItemData& item, const UserData& user) {
    const auto& tables = core::Port<core::StoryTablesPort>();
    if (!tables.IsStoryItemLocked(item.skin)) return true;
    if (item.price == 0 && !tables.HasCostumeGroup(item.skin)) {
        Debug::Log("DressItemData : 구작 무료 아이템을 보유 처리 - (" + item.skin + ")");
        return true;
    }
    return tables.GetCharacterServerTable(item.seq_character) &&
           (user.HasObtainCostumeSetKey(item.skin) || user.HasObtainChoiceKey(item.skin));
}

// A look that is too short, or an element that is not a number, counts as not matching.
bool BaseLookHas(const CharacterServerTable& row, std::size_t element, int part) {
    const std::vector<std::string> look = engine::Split(row.Base_dress, ',');
    return element < look.size() && engine::TryParseInt(look[element]) == part;
}

bool WornInClassicTitle(const DressItemData& item) {
    const auto& tables = core::Port<core::StoryTablesPort>();
    const auto row = tables.GetCharacterServerTable(item.seq_character);
    if (!row || !tables.HasCharacterInfo(item.seq_character)) return false;

    // A known base hair or body part is judged by the base look alone. A skin with such a name but
    // no base part falls through to the comparison with the current dress.
    if (engine::Contains(item.skin, "Hair_")) {
        if (const auto hair = tables.FindBaseHair(item.seq_character, item.skin))
            return BaseLookHas(*row, kHairElement, *hair);
    }
    if (engine::Contains(item.skin, "Body_")) {
        if (const auto body = tables.FindBaseBody(item.seq_character, item.skin))
            return BaseLookHas(*row, kBodyElement, *body);
    }
    return row->Current_dress == item.skin;
}

bool WornInActionTitle(const DressItemData& item, const UserData& user) {
    const auto character = user.GetUserTitleCharacterData(item.seq_character);
    if (!character) return false;
    const std::int64_t worn = character->GetSlotValue(item.slot_index);
    // A slot value of 0 or more is the tid worn. A negative one names no item, so the character's
    // base skin counts as worn.
    if (worn >= 0) return worn == item.tid;
    return core::Port<core::ActionCharactersPort>().HasCharacterBaseSkin(item.seq_character,
                                                                         item.tid);
}

}  // namespace

bool DressItemData::isOwn() const {
    const CacheDataManager& store = CacheDataManager::Instance();
    const UserData& user = *store.userData();
    return store.currentTitleIsClassic() ? OwnedInClassicTitle(*this, user)
                                         : user.HasUserTitleItemData(tid);
}

bool DressItemData::isEquipped() const {
    // Ownership comes first, so a piece that is worn but not owned is reported as not equipped.
    if (!isOwn()) return false;
    const CacheDataManager& store = CacheDataManager::Instance();
    return store.currentTitleIsClassic() ? WornInClassicTitle(*this)
                                         : WornInActionTitle(*this, *store.userData());
}

}  // namespace quillmere::records
