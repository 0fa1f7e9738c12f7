#include "popups/reward_text.h"

#include "core/enums.h"
#include "core/util/ugui_util.h"
#include "engine/base/numbers.h"
#include "records/commerce/shop_data.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "session/shop_state.h"
#include "session/store.h"

namespace quillmere::popups {

using session::Store;

namespace {

constexpr int kLocalizedNameLength = 18;
constexpr int kPlainNameLength = 13;

/// The product that a gift names: a key that is no number, such as one with a "/", names
/// product 0.
std::int64_t ProductKey(const std::string& giftItemKey) {
    if (giftItemKey.find('/') != std::string::npos) return 0;
    return engine::TryParseLong(giftItemKey).value_or(0);
}

/// The localised name of a product of the catalogue; empty for one that it lacks, or before the
/// catalogue has come, so that a gift of an unknown product still shows its row.
std::string ProductName(const std::string& giftItemKey) {
    const auto& catalogue = Store().Shop().shopProductData;
    if (!catalogue) return {};
    const std::int64_t seqProduct = ProductKey(giftItemKey);
    for (const auto& product : catalogue->product_list) {
        if (product && product->seq_product == seqProduct)
            return Store().GetLocalizationData(product->product_name);
    }
    return {};
}

}  // namespace

bool IsProductGift(const records::GiftData& gift) {
    return gift.gift_type == "PACKAGE" || gift.gift_type == "MONTH_SUB" ||
           gift.gift_type == "PRODUCT";
}

RewardText GetGiftListText(const records::GiftData& gift) {
    if (IsProductGift(gift)) return {.name = ProductName(gift.gift_item_key)};
    const auto& key = gift.localization_platform_message;
    const bool holdsProduct =
        gift.content_main_type == static_cast<int>(Enums::ContentMainType::Product);
    return {
        .name = key ? UGUIUtil::TextLine(Store().GetLocalizationData(*key), kLocalizedNameLength)
                    : UGUIUtil::TextLine(gift.message, kPlainNameLength),
        .mes = holdsProduct ? ProductName(gift.gift_item_key) : gift.contents};
}

RewardText GetRewardText(std::int64_t item_info_id) {
    const auto item = Store().GetTotalItemInfData(item_info_id);
    RewardText text{.imageName = item->post_icon_image};
    if (!item->localization_item_info.empty())
        text.mes = Store().GetLocalizationData(item->localization_item_info);
    if (const auto title = item->seq_title != 0 ? Store().GetTitleData(item->seq_title) : nullptr)
        text.name = Store().GetLocalizationData(title->localization_name);
    return text;
}

}  // namespace quillmere::popups
