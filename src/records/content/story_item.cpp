/*
 * Turns the item and price kinds of story items from text into enum values and names the record
 * keys that fill a StoryItem. The two kinds pass through setters on the way in, while the other
 * keys go straight to members. PurchaseItem has no key table and takes its values through
 * constructors.
 */
#include "records/content/story_item.h"

#include <utility>

#include "records/binder.h"

namespace quillmere::records {

namespace {

template <class Kind>
Kind KindOrUnknown(std::string_view name) {
    // A failed parse ends in UNKNOWN, so an enum used as Kind must have a member of that name.
    return engine::ParseEnum<Kind>(name, /*ignoreCase=*/true).value_or(Kind::UNKNOWN);
}

}  // namespace

void StoryItem::SetType(const std::string& text) {
    type = KindOrUnknown<Enums::ItemType>(text);
}

void StoryItem::SetPriceType(const std::string& text) {
    price_type = KindOrUnknown<Enums::ItemPriceType>(text);
}

PurchaseItem::PurchaseItem(std::string itemId, std::string itemName, int itemPrice,
                           Enums::ItemPriceType priceType, Enums::ItemType itemType, bool obtained)
    : id(std::move(itemId)),
      name(std::move(itemName)),
      price(itemPrice),
      price_type(priceType),
      type(itemType),
      available(obtained) {}

// Both texts are resolved before the delegated constructor runs, so the members are initialised in
// one place.
PurchaseItem::PurchaseItem(std::string itemId, std::string itemName, int itemPrice,
                           std::string_view priceType, std::string_view itemType, bool obtained)
    : PurchaseItem(std::move(itemId), std::move(itemName), itemPrice,
                   KindOrUnknown<Enums::ItemPriceType>(priceType),
                   KindOrUnknown<Enums::ItemType>(itemType), obtained) {}

const FieldTable& StoryItem::Fields() {
    using R = StoryItem;
    static const FieldTable kTable{
        Key<&R::id>("id"),
        Key<&R::name>("name"),
        Key<&R::SetType>("type"),
        Key<&R::SetPriceType>("price_type"),
        Key<&R::price>("price"),
        Key<&R::RewardType>("RewardType"),
        Key<&R::RewardValue>("RewardValue"),
    };
    return kTable;
}

}  // namespace quillmere::records
