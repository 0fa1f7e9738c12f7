#pragma once

#include "engine/base/date_time.h"
#include "records/content/purchase_condition.h"
#include "records/record.h"

namespace quillmere::records {

/// The effect of a costume on one unique factor.
struct EffectGroupData {
    static constexpr int kAdd = 1;
    static constexpr int kSubtract = 2;

    std::int64_t tid = -1;
    std::int64_t factor = 0;

    /// 1 add, 2 subtract, 3 multiply, 4 divide. A negative value turns 1 and 2 into each other.
    int effect_type() const;
    /// The magnitude, never negative.
    int effect_value() const;
    /// The signed amount.
    int rawValue() const;
    void SetEffectType(int type) { mType = type; }
    void SetEffectValue(int value) { mValue = value; }

    /// Applies an addition or a subtraction; other types leave `value` as it is.
    int Evaluate(int value) const;
    /// The joint amount of two effects on one factor; 0 for different factors.
    int operator+(const EffectGroupData& other) const;

    static const FieldTable& Fields();

private:
    int mType = 0;
    int mValue = 0;
};

/// One costume piece, for one slot of one character.
struct DressItemData {
    std::int64_t tid = 0;
    int seq_character = 0;
    int slot_index = 0;
    std::string dress;  ///< the name shown
    std::string skin;
    int price = 0;
    /// Absent when the record has no "effect_group" key, which shows no factor row at all;
    /// an empty list still shows one.
    std::optional<List<EffectGroupData>> dress_stat;
    const List<EffectGroupData>& effects() const;

    /// Both look at the current title and the user's state in it.
    bool isOwn() const;
    bool isEquipped() const;

    static const FieldTable& Fields();
};

/// A costume set.
struct DressSetData {
    std::int64_t set_group = 0;
    std::string set;                       ///< the name shown
    std::vector<std::int64_t> dress_data;  ///< the tids of its items

    static const FieldTable& Fields();
};

/// A closet tab.
struct DressCategoryData {
    std::int64_t tid = 0;
    int category_order = 0;
    std::string button_on;
    std::string button_off;

    static const FieldTable& Fields();
};

/// What the closet lists and sells: one item or a whole set. Ownership and prices are worked out
/// on every call from the user's state.
struct DressRoomData {
    std::int64_t tid = 0;
    int show_type = 0;
    int title_id = 0;
    int char_filter_id = 0;  ///< the character it is filed under
    Ptr<DressCategoryData> category;
    int dress_order = 0;
    int table_type = 0;
    std::int64_t id = 0;  ///< the item's tid or the set's set_group
    std::string thumbnail_resource;
    int acquisition_type = 0;  ///< 1 obtained elsewhere, 2 sold in the closet
    int tag = 0;               ///< 0 none, 1 hot, 2 new
    int sale = 0;              ///< percent
    int time_show_type = 0;    ///< 1 a date while a day or more remains, 2 always hours and minutes
    engine::DateTime sell_start_date = engine::DateTime::MinValue();
    engine::DateTime sell_end_date = engine::DateTime::MinValue();
    std::string farminginfo;
    std::string tip;
    std::int64_t promotionId = -1;  ///< -1: none
    PurchaseConditions purchase_condition;

    std::string promotion() const { return std::to_string(promotionId); }
    void SetPromotion(const std::string& text);

    bool isShown() const { return show_type == 1; }
    bool isSetDresses() const { return table_type == 2; }
    std::int64_t categoryId() const { return category ? category->tid : -1; }
    /// Empty when the set or item is unknown.
    std::string productName() const;

    /// The entry's items; an unknown one is logged and left out.
    List<DressItemData> items() const;
    bool isOwn() const;
    bool isEquipped() const;
    /// The price of the items not owned yet, before and after `sale`.
    int rawPrice() const;
    int finalPrice() const;
    bool isPurchasable() const;
    /// The items' effects totalled for each factor, in ascending factor order.
    List<EffectGroupData> stat() const;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
