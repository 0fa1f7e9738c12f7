#pragma once

#include <cstdint>
#include <string>

namespace quillmere::records {
struct GiftData;
}

/// The words that the gift box and the shop's packages show for what they hold.
namespace quillmere::popups {

/// Whatever the catalogue does not know stays empty.
struct RewardText {
    std::string name;
    std::string mes;
    std::string imageName;
};

/// Whether a gift is a product of the shop rather than goods.
bool IsProductGift(const records::GiftData& gift);
/// The two lines of a row of the gift box.
RewardText GetGiftListText(const records::GiftData& gift);
/// The title's name, the description and the icon's name of an item.
RewardText GetRewardText(std::int64_t item_info_id);

}  // namespace quillmere::popups
