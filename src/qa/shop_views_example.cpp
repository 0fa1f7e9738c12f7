/*
 * Fills the shop views from the catalogue when the component starts and opens a purchase popup on
 * a click. On start, the cash products of the gem tab go to the short list, the last of them to
 * the first purchase item, and the first suitable package to the second. The click looks the
 * catalogue up again, so it does not depend on what the start has shown.
 */
#include "qa/shop_views_example.h"

#include <algorithm>

#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/shop/shop_views.h"
#include "popups/base_popup_manager.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "ui/text/korean.h"
#include "ui/text/wording.h"

namespace quillmere::qa {

using namespace engine;
using lobby::InAppManager;
using lobby::ShopProduct;

namespace {

/// The quantity of the product's first item of that kind: gems come first.
int Quantity(const ShopProduct& product, std::string_view rewardType) {
    // Quantities are not summed: with two "NORMAL" items of 100 and 20 the result is 100.
    for (const auto& item : InAppManager::Instance().GetProductItem(product.seq_product)) {
        if (item->reward_type == rewardType) return item->item_qny;
    }
    // A product without such an item, such as a pack with no bonus, counts as 0.
    return 0;
}

}  // namespace

QM_COMPONENT(ShopViewsExample);

void ShopViewsExample::Describe(Schema<ShopViewsExample>& s) {
    QM_METHOD(OnClickPurchase);
}

void ShopViewsExample::OnStart() {
    records::List<ShopProduct> gemPacks;
    for (const auto& product : InAppManager::Instance().GetProductList(Enums::ShopTap::GEM)) {
        if (product->pay_type == "CASH") gemPacks.push_back(product);
    }
    if (const auto list = GetObject().GetComponentInChildren<lobby::PreSmallShopList>()) {
        list->SetProductItemList(gemPacks);
    }

    // The purchase item shows gems, so it shows the first package that gives gems.
    records::List<ShopProduct> packages;
    for (const auto& product : session::Store().Shop().shopProductData->product_list) {
        const auto goods = InAppManager::Instance().GetProductItem(product->seq_product);
        // The test for an empty list must come before `front()`, which needs at least one item.
        if (product->tab_id != "GEM" && records::IsYes(product->display_yn) && !goods.empty() &&
            goods.front()->item_category == "GOOD") {
            packages.push_back(product);
        }
    }
    const auto items = GetObject().GetComponentsInChildren<lobby::ShopPurchaseItem>();
    // With a single purchase item below this object only the gem pack is shown. The checks on the
    // product lists also guard `back()` and `front()`.
    if (items.size() >= 1 && !gemPacks.empty()) {
        const ShopProduct& pack = *gemPacks.back();
        items[0]->PurchaseItemSetting(Enums::ShopTap::GEM, Quantity(pack, "NORMAL"),
                                      Quantity(pack, "BONUS"), pack);
    }
    if (items.size() >= 2 && !packages.empty()) {
        const ShopProduct& package = *packages.front();
        items[1]->PurchaseItemSetting(Enums::ShopTap::PACKAGE, Quantity(package, "NORMAL"),
                                      Quantity(package, "BONUS"), package);
    }
}

void ShopViewsExample::OnClickPurchase() {
    const auto products = InAppManager::Instance().GetProductList(Enums::ShopTap::GEM);
    const auto pack = std::ranges::find_if(
        products, [](const auto& product) { return product->pay_type != "CASH"; });
    if (pack == products.end()) return;
    const ShopProduct& product = **pack;
    const std::string name = session::Store().GetLocalizationData(product.product_name);
    // A ticket is worth fifty gems, as on the shop's own ticket packs.
    constexpr int kTicketPrice = 50;
    // The popup gets the price and the worth of the content separately: a pack of 10 tickets
    // passes 500 beside its own cost. An empty image name passes no sprite instead of looking one
    // up.
    popups::BasePopupManager::Instance().OpenPurchasePopup(
        name,
        product.detail_img.empty() ? nullptr
                                   : engine::Assets::Find<engine::Sprite>(product.detail_img),
        ui::Korean::ReplaceJosa(ui::Phrase("{Text_mes_7}", name, ui::AmountText(product.cost))),
        Enums::PayType::GEM, product.cost, Quantity(product, "NORMAL") * kTicketPrice,
        Enums::ButtonType::two);
}

}  // namespace quillmere::qa
