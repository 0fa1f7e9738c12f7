/*
 * Answers what the player owns and which subscription packages to show, from the purchase records
 * and the product list. GetShopData gives the count that still holds, and the package queries
 * compare it with the product's limit.
 */
#include "session/shop_state.h"

#include "session/cache_data_manager.h"

namespace quillmere::session {

using namespace records;
using Product = ShopProductData::ProductList;

std::int64_t ShopState::GetShopData(std::int64_t productId) const {
    const auto purchases = FindBy(shopData, &ShopData::seq_product, productId);
    if (!purchases) return 0;
    // A subscription whose term is over is no longer owned: it may be bought again, and its daily
    // reward is not offered, also before the next shop answer says so.
    if (purchases->endDate &&
        *purchases->endDate <= CacheDataManager::Instance().serverTimestamp()) {
        return 0;
    }
    return purchases->count;
}

void ShopState::SetShopDataCount(std::int64_t productId) {
    // A product without a purchase record is left uncounted; no record is made for it.
    if (const auto purchases = FindBy(shopData, &ShopData::seq_product, productId))
        ++purchases->count;
}

List<Product> ShopState::GetSubscribePackage(Enums::SubscribeShopType type) const {
    return Filter(shopProductData->product_list, [&](const Product& product) {
        if (product.tab_id != "SUBSCRIBE" || !product.IsOffered()) return false;

        const bool subscribed = GetShopData(product.seq_product) == product.limit_value;
        if (type == Enums::SubscribeShopType::Buy) return !subscribed;
        if (type == Enums::SubscribeShopType::Recieve) {
            const auto purchases = FindBy(shopData, &ShopData::seq_product, product.seq_product);
            return subscribed && !(purchases && purchases->IsGotDailyReward());
        }
        return true;
    });
}

bool ShopState::isPremiumPackage() const {
    const List<Product> packages = GetSubscribePackage(Enums::SubscribeShopType::ALL);
    if (packages.empty()) return false;
    const Product& first = *packages.front();
    // Only the first offered package decides. A limit of zero is ruled out because a count of zero
    // would already reach it.
    return first.limit_value != 0 && GetShopData(first.seq_product) >= first.limit_value;
}

}  // namespace quillmere::session
