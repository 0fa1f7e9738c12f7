#pragma once

#include "core/enums.h"
#include "records/record.h"

namespace quillmere::records {

/// A choice or costume set that a title sells inside its story.
struct StoryItem {
    std::string id;
    std::string name;
    Enums::ItemType type = Enums::ItemType::UNKNOWN;
    Enums::ItemPriceType price_type = Enums::ItemPriceType::UNKNOWN;
    int price = 0;
    int RewardType = 0;            ///< 0 a plain paid choice, 1 a costume, 2 a collection item
    std::int64_t RewardValue = 0;  ///< the closet entry or collection item

    /// Both take a member name in any letter case; another text is UNKNOWN.
    void SetType(const std::string& text);
    void SetPriceType(const std::string& text);

    static const FieldTable& Fields();
};

/// A story item of the classic player, with whether the user has obtained it.
struct PurchaseItem {
    PurchaseItem() = default;
    PurchaseItem(std::string itemId, std::string itemName, int itemPrice,
                 Enums::ItemPriceType priceType, Enums::ItemType itemType, bool obtained);
    /// Takes the two kinds as member names in any letter case; another text is UNKNOWN.
    PurchaseItem(std::string itemId, std::string itemName, int itemPrice,
                 std::string_view priceType, std::string_view itemType, bool obtained);

    std::string id;
    std::string name;
    int price = 0;
    Enums::ItemPriceType price_type = Enums::ItemPriceType::UNKNOWN;
    Enums::ItemType type = Enums::ItemType::UNKNOWN;
    bool available = false;
};

}  // namespace quillmere::records
