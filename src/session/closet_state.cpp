/*
 * Stores the clothing data, namely items, sets, categories and room entries, together with reverse
 * indexes that link them. Adding an item also derives a slot name from its skin, so that slot
 * index and slot name can be translated both ways for each character. Adding a set links its items
 * back to it, and adding a room entry for a set links the set to the entry. The indexes are filled
 * only by the setters, so each clear method empties a table together with its indexes.
 */
#include "session/closet_state.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/base/regex.h"

namespace quillmere::session {

using namespace records;

namespace {

template <class Record>
void AddOnce(List<Record>& list, const Ptr<Record>& record) {
    // Compares pointers and not contents, so the same record is linked once, while an equal copy
    // counts as another record.
    if (std::ranges::find(list, record) == list.end()) list.push_back(record);
}

/// A skin names its slot only when it ends in a number, as "hair_01" does.
std::string SlotNameOf(const std::string& skin) {
    // The part before the number needs at least two characters and must not end in an underscore.
    // So hair_01 matches, but hair, a_01 and hair__01 do not. The static object is built once, on
    // first use.
    static const engine::Regex kNumbered("(^.+?[^_])_[0-9]+$");
    const auto match = kNumbered.Match(skin);
    return match ? match->Value() : "";
}

}  // namespace

void ClosetState::SetDressItemData(std::int64_t tid, Ptr<DressItemData> item) {
    mDressItems[tid] = item;
    // Dereferences the item, so it must not be null.
    IndexSlotName(*item);
}

void ClosetState::IndexSlotName(const DressItemData& item) {
    // The first item seen for a slot and character fixes the name, even if that name is empty.
    // Later items in the slot do not change it.
    if (mSlotIndexToSlotName.contains({item.slot_index, item.seq_character})) return;

    const std::string name = SlotNameOf(item.skin);
    mSlotIndexToSlotName[{item.slot_index, item.seq_character}] = name;
    // A name leads to one slot per character, and the first slot wins. If slots 3 and 4 of a
    // character yield the same name, the name keeps pointing to 3, slot 4 still translates to that
    // name, and the clash is logged.
    const auto [mapping, added] =
        mSlotNameToSlotIndex.try_emplace({name, item.seq_character}, item.slot_index);
    if (!added) {
        Debug::LogError(
            fmt::format("{0} : 중복된 매핑 정보 ({1}번 캐릭터 - {2}), 현재 매핑 정보 ({3})",
                        "CacheDataManager", item.seq_character, name, mapping->second));
    }
}

Ptr<DressItemData> ClosetState::GetDressItemData(std::int64_t tid) const {
    return FindIn(mDressItems, tid);
}

std::string ClosetState::SlotIndexToSlotName(int slotIndex, int characterId) const {
    const auto mapping = mSlotIndexToSlotName.find({slotIndex, characterId});
    return mapping != mSlotIndexToSlotName.end() ? mapping->second : "";
}

int ClosetState::SlotNameToSlotIndex(const std::string& slotName, int characterId) const {
    const auto mapping = mSlotNameToSlotIndex.find({slotName, characterId});
    // The value -1 means that the name is unknown for this character.
    return mapping != mSlotNameToSlotIndex.end() ? mapping->second : -1;
}

// The name maps must go with the items, because a leftover entry would stop IndexSlotName from
// deriving a name for newly loaded items.
void ClosetState::ClearDressItems() {
    mDressItems.clear();
    mSlotIndexToSlotName.clear();
    mSlotNameToSlotIndex.clear();
}

void ClosetState::SetDressSetData(std::int64_t groupId, Ptr<DressSetData> set) {
    if (!set) return;
    mDressSets[groupId] = set;
    // Records the set under each of its items, so an item shared by several sets lists them all.
    // These links stay until ClearDressSets.
    for (const std::int64_t itemTid : set->dress_data)
        AddOnce(mDressItemTidToDressSet[itemTid], set);
}

Ptr<DressSetData> ClosetState::GetDressSetData(std::int64_t groupId) const {
    return FindIn(mDressSets, groupId);
}

void ClosetState::ClearDressSets() {
    mDressSets.clear();
    mDressItemTidToDressSet.clear();
}

List<DressSetData> ClosetState::GetLinkedDressSetDataWithDressItemTid(std::int64_t itemTid) const {
    return mDressItemTidToDressSet.ValueOr(itemTid);
}

List<DressRoomData> ClosetState::GetLinkedDressRoomDataWithDressSetTid(std::int64_t setTid) const {
    return mDressSetTidToDressRoom.ValueOr(setTid);
}

void ClosetState::SetDressCategoryData(std::int64_t id, Ptr<DressCategoryData> category) {
    mDressCategories.insert_or_assign(id, std::move(category));
}

Ptr<DressCategoryData> ClosetState::GetDressCategoryData(std::int64_t id) const {
    return mDressCategories.ValueOr(id);
}

void ClosetState::SetDressRoomData(Ptr<DressRoomData> entry) {
    mDressRooms[entry->char_filter_id].insert_or_assign(entry->tid, entry);
    // For entries that stand for a set, id is the key of that set, which lets
    // GetLinkedDressRoomDataWithDressSetTid find them.
    if (entry->isSetDresses()) AddOnce(mDressSetTidToDressRoom[entry->id], entry);
}

List<DressRoomData> ClosetState::GetAllDressRoomData() const {
    List<DressRoomData> all;
    for (const auto& [characterId, entries] : mDressRooms) {
        for (const auto& [tid, entry] : entries) all.push_back(entry);
    }
    return all;
}

Ptr<DressRoomData> ClosetState::GetDressRoomData(int characterId, std::int64_t tid) const {
    // A null pointer here means that the character has no room entries at all.
    const DressRoomMap* entries = GetCharacterDressRoomData(characterId);
    return entries ? entries->ValueOr(tid) : nullptr;
}

// Without a character id, the maps of all characters are searched in turn until one holds the tid.
Ptr<DressRoomData> ClosetState::GetDressRoomData(std::int64_t tid) const {
    for (const auto& [characterId, entries] : mDressRooms) {
        if (auto entry = entries.ValueOr(tid)) return entry;
    }
    return nullptr;
}

void ClosetState::ClearDressRooms() {
    mDressSetTidToDressRoom.clear();
    mDressRooms.clear();
}

}  // namespace quillmere::session
