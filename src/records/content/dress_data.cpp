/*
 * Turns closet records into what the closet shows and sells: names, items, ownership, price,
 * availability and summed effects. A DressRoomData entry holds just an id, which items() resolves
 * through CacheDataManager to one item or to the pieces of a set. Ownership, equipment, price and
 * stat() start from that list and store nothing, so a change in the user's state shows at the next
 * call. EffectGroupData keeps type and amount as they were set and applies the sign on reading,
 * which lets stat() sum increases and decreases alike. The Fields() tables pair data keys with
 * members or setters.
 */
#include "records/content/dress_data.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "records/binder.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/condition_manager.h"

namespace quillmere::records {

using session::CacheDataManager;

namespace {

// The two values of DressRoomData::acquisition_type that isPurchasable() accepts; an entry with
// another value is never purchasable.
constexpr int kObtainedElsewhere = 1;
constexpr int kSoldInCloset = 2;

/// Sums of amounts from a data file wrap rather than overflow.
int Wrap(std::int64_t value) {
    // Keeps the low 32 bits, so 2147483648 becomes -2147483648. Callers do the arithmetic in 64
    // bits first, because overflow in int itself is undefined.
    return static_cast<int>(value);
}

}  // namespace

// Reads the sign as part of the type: type 1 with value -5 is reported as 2, while effect_value()
// gives 5. Other types come back unchanged whatever the sign.
int EffectGroupData::effect_type() const {
    if (mValue < 0 && mType == kAdd) return kSubtract;
    if (mValue < 0 && mType == kSubtract) return kAdd;
    return mType;
}

int EffectGroupData::effect_value() const {
    // Widened before taking the absolute value, because the magnitude of the smallest int does not
    // fit in an int.
    return Wrap(std::abs(std::int64_t{mValue}));
}

int EffectGroupData::rawValue() const {
    // Type 2 with value 5 gives -5, and with value -5 gives 5, in step with effect_type() and
    // effect_value(). For other types the stored value is returned as it is.
    return mType == kSubtract ? Wrap(-std::int64_t{mValue}) : mValue;
}

int EffectGroupData::Evaluate(int value) const {
    return mType == kAdd || mType == kSubtract ? Wrap(std::int64_t{value} + rawValue()) : value;
}

int EffectGroupData::operator+(const EffectGroupData& other) const {
    // Adding 3 and subtracting 5 on one factor gives -2. A result of 0 can mean different factors
    // or two amounts that cancel out, so a caller that must tell them apart compares the factors
    // first; stat() does so through its map key.
    return factor == other.factor ? Evaluate(other.rawValue()) : 0;
}

void DressRoomData::SetPromotion(const std::string& text) {
    // Text that does not parse becomes -1, the mark for no promotion that isPurchasable() tests.
    promotionId = engine::TryParseLong(text).value_or(-1);
}

std::string DressRoomData::productName() const {
    const auto& store = CacheDataManager::Instance();
    if (isSetDresses()) {
        const auto set = store.Closet().GetDressSetData(id);
        return set ? set->set : "";
    }
    const auto item = store.Closet().GetDressItemData(id);
    return item ? item->dress : "";
}

List<DressItemData> DressRoomData::items() const {
    const auto& store = CacheDataManager::Instance();
    // Stays empty for an unknown set, which gives an empty result with no log line; the error
    // below covers missing items.
    std::vector<std::int64_t> itemTids;
    if (!isSetDresses()) {
        itemTids.push_back(id);
    } else if (const auto set = store.Closet().GetDressSetData(id)) {
        itemTids = set->dress_data;
    }

    List<DressItemData> found;
    for (const std::int64_t itemTid : itemTids) {
        if (auto item = store.Closet().GetDressItemData(itemTid)) {
            found.push_back(std::move(item));
        } else {
            Debug::LogError(
                fmt::format("{0} : 없는 DressItemData ID - DRESS_ROOM_DATA tid({1}) "
                            "table_type({2}) id({3}) DRESS_ITEM_DATA tid({4})",
                            "DressRoomData", tid, table_type, id, itemTid));
        }
    }
    return found;
}

// An item that items() left out has no say here, and for an empty list all_of is true. An entry
// with no known item therefore counts as owned, and isEquipped() follows the same rule.
bool DressRoomData::isOwn() const {
    return std::ranges::all_of(items(), &DressItemData::isOwn);
}

bool DressRoomData::isEquipped() const {
    return std::ranges::all_of(items(), &DressItemData::isEquipped);
}

int DressRoomData::rawPrice() const {
    // What is owned goes by the one rule of ownership: a classic title's pieces are owned by their
    // keys, and never listed among the player's title items, so a count of those would charge a
    // piece owned already, which the server does not.
    std::int64_t total = 0;
    for (const auto& item : items()) {
        // Prices 300 and 500 with the first piece owned give 500, and a fully owned set costs 0.
        if (!item->isOwn()) total += item->price;
    }
    return Wrap(total);
}

int DressRoomData::finalPrice() const {
    // The sale is taken from the sum and not from each piece, so rounding down happens once: 500
    // at 20 percent gives 400.
    return DiscountedPrice(rawPrice(), sale);
}

bool DressRoomData::isPurchasable() const {
    // An entry sold in the closet must be not yet owned and pass its conditions, which are checked
    // only when it is not owned. One obtained elsewhere needs just a promotion, and ownership
    // plays no part.
    const bool offered =
        acquisition_type == kSoldInCloset
            ? !isOwn() && session::ConditionManager::PurchaseConditionCheck(purchase_condition)
            : acquisition_type == kObtainedElsewhere && promotionId != -1;
    if (!offered) return false;

    // The window is skipped only when both dates are unset. With a start date alone, the end stays
    // at the minimum and the comparison below fails for the current time.
    const auto unset = engine::DateTime::MinValue();
    if (sell_start_date == unset && sell_end_date == unset) return true;
    // The server writes sell dates in the service's time, so they are compared unshifted.
    const engine::DateTime now = CacheDataManager::Instance().serverTime();
    // Both ends are inclusive, so an entry is still on sale at the exact moment of sell_end_date.
    return sell_start_date <= now && now <= sell_end_date;
}

List<EffectGroupData> DressRoomData::stat() const {
    // Keyed by factor: the map merges effects on one factor and gives the ascending order of the
    // result.
    std::map<std::int64_t, Ptr<EffectGroupData>> totals;
    for (const auto& item : items()) {
        for (const auto& effect : item->effects()) {
            auto& total = totals[effect->factor];
            if (!total) {
                // The first effect of a factor is copied, so that later changes to the total do
                // not reach the shared item record. The tid of -1 marks it as no longer a record
                // of its own.
                total = std::make_shared<EffectGroupData>(*effect);
                total->tid = -1;
                continue;
            }
            // The sum is signed, so a total that began as a decrease goes on as an addition.
            const int sum = *total + *effect;
            // Subtract 5 followed by add 3 gives a sum of -2, stored as type 1 with value -2 and
            // read back as subtract 2. The sum must be taken before the type changes: as an
            // addition the old 5 would count as +5 and give 8.
            if (const int type = total->effect_type();
                type == EffectGroupData::kAdd || type == EffectGroupData::kSubtract) {
                total->SetEffectType(EffectGroupData::kAdd);
            }
            total->SetEffectValue(sum);
        }
    }
    List<EffectGroupData> effects;
    for (auto& [factor, total] : totals) effects.push_back(std::move(total));
    return effects;
}

const FieldTable& EffectGroupData::Fields() {
    using R = EffectGroupData;
    // Type and value go through plain setters that store them untouched, so it makes no difference
    // which of the two is set first.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::factor>("seq_factor"),
        Key<&R::SetEffectType>("effect_type"),
        Key<&R::SetEffectValue>("effect_value"),
    };
    return kTable;
}

const List<EffectGroupData>& DressItemData::effects() const {
    // Static, so the returned reference stays valid after the call. Callers that must tell an
    // absent list from an empty one look at dress_stat itself.
    static const List<EffectGroupData> kNone;
    return dress_stat ? *dress_stat : kNone;
}

const FieldTable& DressItemData::Fields() {
    using R = DressItemData;
    // The member dress_stat is filled from the key "effect_group"; the other keys match their
    // member names.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::seq_character>("seq_character"),
        Key<&R::slot_index>("slot_index"),
        Key<&R::dress>("dress"),
        Key<&R::skin>("skin"),
        Key<&R::price>("price"),
        Key<&R::dress_stat>("effect_group"),
    };
    return kTable;
}

const FieldTable& DressSetData::Fields() {
    using R = DressSetData;
    static const FieldTable kTable{
        Key<&R::set_group>("set_group"),
        Key<&R::set>("set"),
        Key<&R::dress_data>("dress_data"),
    };
    return kTable;
}

const FieldTable& DressCategoryData::Fields() {
    using R = DressCategoryData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::category_order>("category_order"),
        Key<&R::button_on>("button_on"),
        Key<&R::button_off>("button_off"),
    };
    return kTable;
}

const FieldTable& DressRoomData::Fields() {
    using R = DressRoomData;
    // Two keys end in promotionId: "promotionId" is bound to the field directly, while "promotion"
    // is text and goes through SetPromotion().
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::show_type>("show_type"),
        Key<&R::title_id>("title_id"),
        Key<&R::char_filter_id>("char_filter_id"),
        Key<&R::category>("category"),
        Key<&R::dress_order>("dress_order"),
        Key<&R::table_type>("table_type"),
        Key<&R::id>("id"),
        Key<&R::thumbnail_resource>("thumbnail_resource"),
        Key<&R::acquisition_type>("acquisition_type"),
        Key<&R::tag>("tag"),
        Key<&R::sale>("sale"),
        Key<&R::time_show_type>("time_show_type"),
        Key<&R::sell_start_date>("sell_start_date"),
        Key<&R::sell_end_date>("sell_end_date"),
        Key<&R::farminginfo>("farminginfo"),
        Key<&R::tip>("tip"),
        Key<&R::promotionId>("promotionId"),
        Key<&R::SetPromotion>("promotion"),
        Key<&R::purchase_condition>("purchase_condition"),
    };
    return kTable;
}

}  // namespace quillmere::records
