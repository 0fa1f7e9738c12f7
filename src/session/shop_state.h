#pragma once

#include "core/enums.h"
#include "records/commerce/shop_data.h"

namespace quillmere::session {

/// The shop's products and what the player has bought of them, as the last shop answer told.
class ShopState {
public:
    records::Ptr<records::ShopProductData> shopProductData =
        std::make_shared<records::ShopProductData>();
    records::List<records::ShopData> shopData;

    /// How often the player has bought the product; none for a subscription whose term is over.
    std::int64_t GetShopData(std::int64_t productId) const;
    /// Counts one more purchase of a product that has a purchase record.
    void SetShopDataCount(std::int64_t productId);
    records::List<records::ShopProductData::ProductList> GetSubscribePackage(
        Enums::SubscribeShopType type) const;
    bool isPremiumPackage() const;
};

}  // namespace quillmere::session
