/*
 * Answers queries on the shop catalogue and runs gem purchases. The queries filter the product and
 * item lists that CacheDataManager holds, through small predicates for tab, offer and sale window,
 * and compare purchase counts from the same store with each product's limits. A purchase runs as
 * one coroutine: holding limits, the player's consent, the gem balance, the server's request, then
 * the result popup and the caller's callback. Each step that fails ends it there, so the order
 * decides what the player sees first.
 */
#include "lobby/shop/in_app_manager.h"

#include <algorithm>
#include <map>

#include "core/ports/ports.h"
#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "net/owner.h"
#include "net/prompts.h"
#include "net/www_helper.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/wealth_data.h"
#include "session/cache_data_manager.h"
#include "session/shop_state.h"
#include "story/tables/rows/network_desc_table.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {
namespace {

using engine::Task;
using records::IsYes;
using records::List;
using records::Ptr;
using session::CacheDataManager;
using ui::TextTranslator;
using Item = InAppManager::Item;
using Product = InAppManager::Product;

const records::ShopProductData& Catalogue() {
    return *CacheDataManager::Instance().Shop().shopProductData;
}

template <class Record>
List<Record> Where(const List<Record>& records, const auto& matches) {
    List<Record> found;
    for (const Ptr<Record>& record : records) {
        if (matches(*record)) found.push_back(record);
    }
    return found;
}

// Null when nothing matches, so callers test the answer. With several matches the earliest in
// catalogue order wins.
template <class Record>
Ptr<Record> First(const List<Record>& records, const auto& matches) {
    const auto found = std::ranges::find_if(records, [&](const auto& r) { return matches(*r); });
    return found == records.end() ? nullptr : *found;
}

List<Product> InDisplayOrder(const auto& matches) {
    List<Product> products = Where(Catalogue().product_list, matches);
    // A stable sort keeps catalogue order between products of equal display_order, so lists do not
    // shuffle from one call to the next.
    std::ranges::stable_sort(products, {}, &Product::display_order);
    return products;
}

bool IsInTab(const Product& product, Enums::ShopTap tab) {
    // The catalogue names its tabs in text, compared here with the enumerator's own name: renaming
    // a ShopTap enumerator would empty its tab.
    return product.tab_id == engine::EnumName(tab);
}

bool IsOnSale(const Product& product) {
    return product.IsOffered() &&
           CacheDataManager::Instance().IsBetweenTimeStamp(product.start_date, product.end_date);
}

bool IsPackageOnSale(const Product& product, int titleId) {
    return IsInTab(product, Enums::ShopTap::PACKAGE) && product.seq_title == titleId &&
           IsOnSale(product);
}

std::int64_t BoughtCount(std::int64_t productId) {
    return CacheDataManager::Instance().Shop().GetShopData(productId);
}

// Counts the first item row of that kind, and 0 when the product has none.
std::int64_t Quantity(const Product& product, std::string_view rewardType) {
    const auto item = First(Catalogue().product_item_list, [&](const Item& item) {
        return item.seq_product == product.seq_product && item.reward_type == rewardType;
    });
    return item ? item->item_qny : 0;
}

/// Whether what a purchase gives would pass a holding limit, as far as the wallet that the client
/// was last told of can say; the server has the last word. The gems it costs count as room.
bool WouldPassAHoldingLimit(std::int64_t seq_product, int cost) {
    const auto& store = CacheDataManager::Instance();
    std::map<std::int64_t, std::int64_t> gained;
    for (const Ptr<Item>& item : InAppManager::Instance().GetProductItem(seq_product)) {
        if (item->reward_type != "NORMAL" && item->reward_type != "BONUS") continue;
        // Rows of the same goods are summed before the check, because a NORMAL and a BONUS amount
        // may each fit while both together do not. Ids that are not numbers are left out of the
        // check.
        if (const auto tid = engine::TryParseLong(item->item_id)) gained[*tid] += item->item_qny;
    }
    const std::int64_t gems = store.GetItemGoods(0, Enums::GoodsType::gem)->tid;
    for (const auto& [tid, count] : gained) {
        const auto rule = store.GetItemGoods(tid);
        const auto held = store.userWealthData->GetUserGoods(tid);
        if (!rule || !held) continue;
        // With a limit of 1000 gems, 950 held and a cost of 30, the room is 80: a gain of 80
        // passes and 81 is refused. Other goods get no allowance for the cost.
        const std::int64_t room =
            std::int64_t{rule->max_count} - held->count + (tid == gems ? cost : 0);
        if (count > room) return true;
    }
    return false;
}

// The text is taken by value because the coroutine outlives the caller's expression while it
// waits. Any answer but YES counts as a refusal.
Task<bool> Confirm(std::string text) {
    const auto respond = co_await popups::BasePopupManager::Instance()
                             .OpenBasicMesPopup(text, Enums::ButtonType::two)
                             ->Answered();
    co_return respond == core::PopupRespond::YES;
}

}  // namespace

QM_COMPONENT(InAppManager);

Ptr<Product> InAppManager::GetProductData(std::int64_t seq_product) const {
    return First(Catalogue().product_list,
                 [&](const Product& product) { return product.seq_product == seq_product; });
}

// Checks the offer but not the dates, unlike the package queries below, which also need the
// current time to lie in the sale window.
List<Product> InAppManager::GetProductList(Enums::ShopTap shopTap) const {
    return InDisplayOrder(
        [&](const Product& product) { return IsInTab(product, shopTap) && product.IsOffered(); });
}

List<Product> InAppManager::GetProductPackageList(int id, bool title) const {
    // Title 0 stands for packages of no title, so `id` has no effect when `title` is false.
    List<Product> packages = InDisplayOrder(
        [&](const Product& product) { return IsPackageOnSale(product, title ? id : 0); });
    if (!title) {
        const List<Product> passes = InDisplayOrder([](const Product& product) {
            return IsYes(product.allinone_title) && IsOnSale(product);
        });
        // The passes are sorted among themselves and appended, not merged by display_order: a pass
        // of order 1 still follows a package of order 9.
        packages.insert(packages.end(), passes.begin(), passes.end());
    }
    return packages;
}

std::int64_t InAppManager::GetAllinoneProductID(int seq_title) const {
    const auto pass = First(Catalogue().product_list, [&](const Product& product) {
        return IsPackageOnSale(product, seq_title) && IsYes(product.allinone_title);
    });
    return pass ? pass->seq_product : 0;
}

bool InAppManager::GetAllinoneComp(int package_group_id) const {
    return std::ranges::any_of(Catalogue().product_list, [&](const Ptr<Product>& product) {
        // A limit of 0 has to be excluded, since a count of 0 would already reach it and the group
        // would seem complete before any purchase. With a limit of 1, one purchase completes it.
        return IsInTab(*product, Enums::ShopTap::PACKAGE) &&
               product->package_group_id == package_group_id && product->limit_value != 0 &&
               BoughtCount(product->seq_product) >= product->limit_value;
    });
}

List<Item> InAppManager::GetProductItem(std::int64_t seq_product) {
    if (const auto known = mProductItemList.find(seq_product); known != mProductItemList.end()) {
        return known->second;
    }
    List<Item> items = Where(Catalogue().product_item_list,
                             [&](const Item& item) { return item.seq_product == seq_product; });
    // An empty result is not stored, so a later call searches the catalogue again. A stored list
    // is returned from then on without another look at the catalogue.
    if (!items.empty()) mProductItemList[seq_product] = items;
    return items;
}

Ptr<Item> InAppManager::GetProductItemOne(std::int64_t seq_product) const {
    return First(Catalogue().product_item_list,
                 [&](const Item& item) { return item.seq_product == seq_product; });
}

// Indexes the active gem packs by their total of normal and bonus gems, then takes the first total
// not below the shortage. With totals of 100, 550 and 300 in catalogue order, a shortage of 200
// finds 300. A shortage of 600 finds none and falls back to the 300 pack, the last one kept, not
// the largest.
Ptr<Product> InAppManager::GetShortageGemInApp(int shortageGem) const {
    std::map<std::int64_t, Ptr<Product>> packsByTotal;
    Ptr<Product> lastKept;
    for (const Ptr<Product>& pack : Catalogue().product_list) {
        if (!IsInTab(*pack, Enums::ShopTap::GEM) || !IsYes(pack->active_yn)) continue;
        const std::int64_t total = Quantity(*pack, "NORMAL") + Quantity(*pack, "BONUS");
        // Of packs with equal totals the first stays, and the later one does not become the
        // fallback either.
        if (packsByTotal.try_emplace(total, pack).second) lastKept = pack;
    }
    const auto enough = packsByTotal.lower_bound(shortageGem);
    return enough == packsByTotal.end() ? lastKept : enough->second;
}

bool InAppManager::PassesAccountLimit(const Product& product) {
    // Only the ACCOUNT kind of limit is judged here. With a limit of 2, one purchase still passes
    // and two do not.
    return product.limit_type != "ACCOUNT" ||
           BoughtCount(product.seq_product) < product.limit_value;
}

bool InAppManager::PassesPrerequisite(const Product& product) {
    // A require_buy_product of 0 means no prerequisite; otherwise one purchase of that product is
    // enough.
    return product.require_buy_product == 0 || BoughtCount(product.require_buy_product) > 0;
}

std::optional<std::string> InAppManager::GetDisplayPrice(const std::string& marketId) const {
    const auto price = storePrices.find(marketId);
    return price == storePrices.end() ? std::nullopt : std::optional(price->second);
}

void InAppManager::BuyItem(std::int64_t seq_product, const std::string& item_name, int itemCost,
                           bool giftPop, CallBackManager::CallBackBool callback) {
    // Buy takes its strings by value, so the coroutine owns copies after this call has returned
    // and the caller's `item_name` is gone.
    StartAsync(Buy(seq_product, item_name, itemCost, giftPop, std::move(callback)));
}

Task<> InAppManager::Buy(std::int64_t seq_product, std::string item_name, int itemCost,
                         bool giftPop, CallBackManager::CallBackBool callback) {
    // Nothing is asked of a purchase that cannot be delivered; the words are the server's own
    // for the refusal.
    if (WouldPassAHoldingLimit(seq_product, itemCost)) {
        co_await net::WWWHelper::Instance().ShowError(
            tables::NetworkDescTable::GetDesc(static_cast<int>(net::Status::GOODS_FULL)));
        co_return;
    }
    // The price follows the name, so that the question says what YES costs.
    const std::string question = ui::Phrase("{Text_mes_7}", item_name, ui::AmountText(itemCost));
    // Korean particles depend on the sound that ends the word before them, so they are corrected
    // after the name has been put into the sentence.
    if (!co_await Confirm(ui::Korean::ReplaceJosa(question))) co_return;

    // The balance is read after the answer, as it may have changed while the question was open. A
    // player who is short is sent to the gem tab, and has to start the purchase again.
    if (CacheDataManager::Instance().inventory.gem.Get() < itemCost) {
        core::Port<core::PopupPort>().OpenShopPopup(Enums::ShopTap::GEM);
        ui::Toast("{Text_mes_8}");
        co_return;
    }

    if (!co_await net::NetworkManager::Instance().ShopBuyData(seq_product)) co_return;
    // The result popup runs as its own task, so the callback does not wait for the player to
    // answer it.
    if (giftPop) ResultPopup();
    if (callback) callback(true);
}

void InAppManager::ResultPopup(std::optional<std::string> ment) {
    // `ment` replaces the usual text, as the daily reward's claim does.
    StartAsync(ShowResult(ment.value_or(TextTranslator::Translate("{Text_mes_9}"))));
}

Task<> InAppManager::ShowResult(std::string text) {
    // The purchase's own popup may close before the wallet comes: the result is the game's.
    if (!co_await net::AskForTheGame(
            [] { return net::NetworkManager::Instance().UserWealthData(); }))
        co_return;
    // Reached only once the wallet request has succeeded; YES leads on to the gift popup.
    if (co_await Confirm(text)) popups::BasePopupManager::Instance().OpenGiftPopup();
}

}  // namespace quillmere::lobby
