#pragma once

#include <span>

#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "records/record.h"

namespace quillmere::records {

struct DressItemData;

/// One character of an action-engine title as the user has named and dressed it.
struct UserTitleCharacterData {
    /// The value of an empty costume slot.
    static constexpr std::int64_t kDefaultSlotValue = -1;

    std::int64_t userId = -1;
    int title = -1;
    int id = -1;
    engine::Property<std::string> firstName;
    engine::Property<std::string> lastName;
    engine::Property<std::string> nickname;
    engine::Property<std::string> localizationName;  ///< the id of the default name

    std::span<const std::int64_t> slots() const { return mSlots; }
    int slotCount() const { return static_cast<int>(mSlots.size()); }
    /// How many slots hold an item.
    int equipCount() const { return mEquipCount; }

    /// Slots count from 1. An index out of range reads the nearest slot.
    std::int64_t GetSlotValue(int index) const;
    /// Adds empty slots up to `index`. Throws std::out_of_range for an index below 1.
    void SetSlotValue(int index, std::int64_t value);

    bool IsWearingDress(std::int64_t dressItemTid) const;
    /// Whether the character wears these items and nothing else.
    bool IsCurrentDressSet(const List<DressItemData>& dresses) const;

    /// Each observer that is given hears its name at once and on every change.
    engine::CompositeDisposables Subscribe(
        const engine::Tracked& owner, engine::Observer<std::string> firstNameObserver,
        engine::Observer<std::string> lastNameObserver = {},
        engine::Observer<std::string> nicknameObserver = {},
        engine::Observer<std::string> localizationNameObserver = {}) const;

    static const FieldTable& Fields();

private:
    template <int kIndex>
    void SetSlot(std::int64_t value) {
        SetSlotValue(kIndex, value);
    }

    std::vector<std::int64_t> mSlots;
    int mEquipCount = 0;
};

}  // namespace quillmere::records
