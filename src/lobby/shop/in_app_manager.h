#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/call_back_manager.h"
#include "core/enums.h"
#include "core/ports/shop_port.h"
#include "core/singleton.h"
#include "records/commerce/shop_data.h"

namespace quillmere::lobby {

/// Answers the screens' questions about the shop's catalogue, and buys products with gems. Where
/// the catalogue repeats a key that should be unique, the first entry counts.
class InAppManager final : public core::Singleton<InAppManager> {
public:
    using Product = records::ShopProductData::ProductList;
    using Item = records::ShopProductData::ProductItemList;

    static void Describe(engine::Schema<InAppManager>&) {}

    records::Ptr<Product> GetProductData(std::int64_t seq_product) const;
    /// In display order, whatever their sale windows.
    records::List<Product> GetProductList(Enums::ShopTap shopTap) const;
    /// The packages on sale for title `id`; without `title`, those of no title and then the passes.
    records::List<Product> GetProductPackageList(int id, bool title) const;
    /// The title's all-in-one pass that is on sale, or 0.
    std::int64_t GetAllinoneProductID(int seq_title) const;
    /// Whether the player has bought some product of the group up to its limit.
    bool GetAllinoneComp(int package_group_id) const;
    records::List<Item> GetProductItem(std::int64_t seq_product);
    records::Ptr<Item> GetProductItemOne(std::int64_t seq_product) const;
    /// The smallest gem pack that covers the shortage, or else the last one that does not.
    records::Ptr<Product> GetShortageGemInApp(int shortageGem) const;

    // The rules by which lists hide a product.
    static bool PassesAccountLimit(const Product& product);
    static bool PassesPrerequisite(const Product& product);

    /// What the store charges for a product that is paid in money.
    std::optional<std::string> GetDisplayPrice(const std::string& marketId) const;
    /// Market id to price text, for a build that has a store to ask.
    std::unordered_map<std::string, std::string> storePrices;

    /// Asks, then buys. The callback hears only of a completed purchase.
    void BuyItem(std::int64_t seq_product, const std::string& item_name, int itemCost, bool giftPop,
                 CallBackManager::CallBackBool callback = {});
    /// Refreshes the wallet, and offers the gift box, where bought goods arrive.
    void ResultPopup(std::optional<std::string> ment = {});

private:
    engine::Task<> Buy(std::int64_t seq_product, std::string item_name, int itemCost, bool giftPop,
                       CallBackManager::CallBackBool callback);
    engine::Task<> ShowResult(std::string text);

    std::unordered_map<std::int64_t, records::List<Item>> mProductItemList;
};

/// Answers the story screens' questions of the catalogue.
class ServiceShop final : public core::ShopPort {
public:
    std::int64_t GetAllinoneProductID(int seq_title) const override {
        return InAppManager::Instance().GetAllinoneProductID(seq_title);
    }
};

}  // namespace quillmere::lobby
