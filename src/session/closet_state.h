/*
 * Keeps the costume records of one title in memory and answers look-ups by id, by character and
 * across the links between records. The records sit in maps keyed by their ids, and further maps
 * lead from an item to its sets, from a set to its closet entries, and between slot numbers and
 * slot names. These links repeat what the records say, so a change to one side has to reach the
 * other.
 */
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/ordered_map.h"
#include "records/content/dress_data.h"

namespace quillmere::session {

/// The current title's costumes: items, sets, categories and the closet's entries by character.
class ClosetState {
public:
    using DressRoomMap = engine::OrderedMap<std::int64_t, records::Ptr<records::DressRoomData>>;
    using DressCategoryMap =
        engine::OrderedMap<std::int64_t, records::Ptr<records::DressCategoryData>>;

    void SetDressItemData(std::int64_t tid, records::Ptr<records::DressItemData> item);
    records::Ptr<records::DressItemData> GetDressItemData(std::int64_t tid) const;
    /// Empty when unknown.
    std::string SlotIndexToSlotName(int slotIndex, int characterId) const;
    /// -1 when unknown.
    int SlotNameToSlotIndex(const std::string& slotName, int characterId) const;
    void ClearDressItems();

    void SetDressSetData(std::int64_t groupId, records::Ptr<records::DressSetData> set);
    records::Ptr<records::DressSetData> GetDressSetData(std::int64_t groupId) const;
    void ClearDressSets();
    /// The sets that contain the item, and the closet entries that sell the set.
    records::List<records::DressSetData> GetLinkedDressSetDataWithDressItemTid(
        std::int64_t itemTid) const;
    records::List<records::DressRoomData> GetLinkedDressRoomDataWithDressSetTid(
        std::int64_t setTid) const;

    const DressCategoryMap& dressCategories() const { return mDressCategories; }
    void SetDressCategoryData(std::int64_t id, records::Ptr<records::DressCategoryData> category);
    records::Ptr<records::DressCategoryData> GetDressCategoryData(std::int64_t id) const;
    // Looks at the key alone, so a category stored as a null record still counts as present.
    bool HasDressCategory(std::int64_t id) const { return mDressCategories.contains(id); }
    void ClearDressCategories() { mDressCategories.clear(); }

    // Counts characters and not entries: one character with five entries and another with two give
    // 2.
    int dressRoomCharacterCount() const { return static_cast<int>(mDressRooms.size()); }
    void SetDressRoomData(records::Ptr<records::DressRoomData> entry);
    /// Valid until the entries next change.
    const DressRoomMap* GetCharacterDressRoomData(int characterId) const {
        return mDressRooms.Find(characterId);
    }
    records::List<records::DressRoomData> GetAllDressRoomData() const;
    records::Ptr<records::DressRoomData> GetDressRoomData(int characterId, std::int64_t tid) const;
    records::Ptr<records::DressRoomData> GetDressRoomData(std::int64_t tid) const;
    void ClearDressRooms();

private:
    void IndexSlotName(const records::DressItemData& item);

    std::unordered_map<std::int64_t, records::Ptr<records::DressItemData>> mDressItems;
    std::unordered_map<std::int64_t, records::Ptr<records::DressSetData>> mDressSets;
    // The value is a list because one item can belong to several sets: with item 7 in sets 1 and
    // 4, key 7 leads to both.
    engine::OrderedMap<std::int64_t, records::List<records::DressSetData>> mDressItemTidToDressSet;
    engine::OrderedMap<std::int64_t, records::List<records::DressRoomData>> mDressSetTidToDressRoom;
    DressCategoryMap mDressCategories;
    // This map and the next mirror each other and must agree. The character is part of the key, so
    // slot 2 can bear a different name for each character.
    std::map<std::pair<int, int>, std::string> mSlotIndexToSlotName;  ///< by slot and character
    std::map<std::pair<std::string, int>, int> mSlotNameToSlotIndex;  ///< by name and character
    engine::OrderedMap<int, DressRoomMap> mDressRooms;
};

}  // namespace quillmere::session
