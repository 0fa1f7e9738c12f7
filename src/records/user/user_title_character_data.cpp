/*
 * Keeps a character's costume slots in a list that grows on demand, with a running count of the
 * filled ones. The field table's slot entries and direct calls both write through SetSlotValue,
 * which keeps the two in step. The outfit comparison relies on that count, so a write around the
 * setter would break it.
 */
#include "records/user/user_title_character_data.h"

#include <algorithm>

#include "records/binder.h"
#include "records/content/dress_data.h"

namespace quillmere::records {

std::int64_t UserTitleCharacterData::GetSlotValue(int index) const {
    // The empty list comes first because clamp needs its upper bound, the slot count, to be at
    // least 1.
    return mSlots.empty() ? kDefaultSlotValue : mSlots[std::clamp(index, 1, slotCount()) - 1];
}

void UserTitleCharacterData::SetSlotValue(int index, std::int64_t value) {
    if (index > slotCount()) mSlots.resize(index, kDefaultSlotValue);
    // An index of 0 or below wraps to a huge unsigned value, so at() throws before the count
    // changes.
    std::int64_t& slot = mSlots.at(static_cast<std::size_t>(index) - 1);
    // Judged on the old value, before it is overwritten: 70 into an empty slot adds one, 80 over
    // 70 changes nothing, -1 over 80 takes one off.
    if (slot == kDefaultSlotValue && value >= 0) ++mEquipCount;
    if (slot >= 0 && value == kDefaultSlotValue) --mEquipCount;
    slot = value;
}

bool UserTitleCharacterData::IsWearingDress(std::int64_t dressItemTid) const {
    return std::ranges::count(mSlots, dressItemTid) > 0;
}

bool UserTitleCharacterData::IsCurrentDressSet(const List<DressItemData>& dresses) const {
    const auto isWorn = [this](const auto& item) {
        return GetSlotValue(item->slot_index) == item->tid;
    };
    // The count rules out extras: two listed items, both worn, still give false when a third slot
    // is filled.
    return std::ssize(dresses) == mEquipCount && std::ranges::all_of(dresses, isWorn);
}

engine::CompositeDisposables UserTitleCharacterData::Subscribe(
    const engine::Tracked& owner, engine::Observer<std::string> firstNameObserver,
    engine::Observer<std::string> lastNameObserver, engine::Observer<std::string> nicknameObserver,
    engine::Observer<std::string> localizationNameObserver) const {
    engine::CompositeDisposables handle;
    handle.Observe(firstName, owner, std::move(firstNameObserver));
    handle.Observe(lastName, owner, std::move(lastNameObserver));
    handle.Observe(nickname, owner, std::move(nicknameObserver));
    handle.Observe(localizationName, owner, std::move(localizationNameObserver));
    return handle;
}

const FieldTable& UserTitleCharacterData::Fields() {
    using R = UserTitleCharacterData;
    // Each setter receives only the value, so its slot number is fixed as a template argument.
    static const FieldTable kTable{
        Key<&R::userId>("seq_user"),
        Key<&R::title>("seq_title"),
        Key<&R::id>("seq_character"),
        Key<&R::firstName>("first_name"),
        Key<&R::lastName>("last_name"),
        Key<&R::nickname>("nick_name"),
        Key<&R::localizationName>("localization_name"),
        Key<&R::SetSlot<1>>("slot_1"),
        Key<&R::SetSlot<2>>("slot_2"),
        Key<&R::SetSlot<3>>("slot_3"),
        Key<&R::SetSlot<4>>("slot_4"),
        Key<&R::SetSlot<5>>("slot_5"),
        Key<&R::SetSlot<6>>("slot_6"),
        Key<&R::SetSlot<7>>("slot_7"),
        Key<&R::SetSlot<8>>("slot_8"),
        Key<&R::SetSlot<9>>("slot_9"),
        Key<&R::SetSlot<10>>("slot_10"),
        Key<&R::SetSlot<11>>("slot_11"),
        Key<&R::SetSlot<12>>("slot_12"),
        Key<&R::SetSlot<13>>("slot_13"),
        Key<&R::SetSlot<14>>("slot_14"),
    };
    return kTable;
}

}  // namespace quillmere::records
