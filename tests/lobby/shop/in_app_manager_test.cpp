/*
 * Checks the shop manager at two levels. The catalogue tests fill the store by hand and ask the
 * manager for lists, limits and gem packs at a fixed server time. The purchase tests run the game
 * up to the lobby and follow a purchase from the question through the client's own checks to the
 * local server's answer, comparing request counts, callbacks and the words shown. They first let
 * the lobby's popups appear and close them wherever a question has to be tapped.
 */
#include "lobby/shop/in_app_manager.h"

#include <gmock/gmock.h>

#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "session/shop_state.h"
#include "standin/server/local_server.h"
#include "story/tables/rows/network_desc_table.h"
#include "support/screens/launch.h"
#include "support/services/store_test.h"

namespace quillmere::test {
namespace {

using lobby::InAppManager;
using testing::ElementsAre;

InAppManager& Shop() {
    return InAppManager::Instance();
}

class ShopCatalogue : public StoreTest {
protected:
    static constexpr int kNow = 1000;

    ShopCatalogue() { Store().SetServerTimestamp(kNow); }

    /// Adds a product that is on sale, numbered from 1.
    static InAppManager::Product& Add(std::string tab, int order = 0) {
        // The returned reference is to the product itself, which a shared pointer owns, so it
        // stays valid while later calls make the list grow.
        auto& products = Store().Shop().shopProductData->product_list;
        auto& product = *products.emplace_back(std::make_shared<InAppManager::Product>());
        // The size is taken after the product was added, so the first one gets number 1.
        product.seq_product = static_cast<std::int64_t>(products.size());
        product.tab_id = std::move(tab);
        product.display_order = order;
        product.active_yn = product.display_yn = "Y";
        // The sale ends exactly now, which still counts as on sale; one second earlier counts as
        // over.
        product.end_date = kNow;
        return product;
    }
    static void Grant(std::int64_t product, std::string type, int quantity) {
        Store().Shop().shopProductData->product_item_list.push_back(
            std::make_shared<InAppManager::Item>(InAppManager::Item{
                .seq_product = product, .reward_type = type, .item_qny = quantity}));
    }
    static void Buy(std::int64_t product, int count) {
        Store().Shop().shopData.push_back(std::make_shared<records::ShopData>(
            records::ShopData{.seq_product = product, .count = count}));
    }
    static std::vector<std::int64_t> Ids(const records::List<InAppManager::Product>& products) {
        std::vector<std::int64_t> ids;
        for (const auto& product : products) ids.push_back(product->seq_product);
        return ids;
    }
};

// By display order the packages on sale are 2 and 3, tied at 3 and kept in the order they were
// added, and then 1 at 5. The pass 6 has order 0 but still comes last. Product 4 is hidden and 5
// has ended.
TEST_F(ShopCatalogue, ListsPackagesInOrderBeforePassesAndOnlyInTheirWindow) {
    Add("PACKAGE", 5);
    Add("PACKAGE", 3);
    Add("PACKAGE", 3);
    Add("PACKAGE", 1).display_yn = "N";
    Add("PACKAGE", 2).end_date = kNow - 1;
    auto& pass = Add("PACKAGE", 0);
    pass.seq_title = 7;
    pass.allinone_title = "Y";
    Add("GEM");

    EXPECT_THAT(Ids(Shop().GetProductPackageList(7, false)), ElementsAre(2, 3, 1, 6));
    // With the flag set, only the pass of title 7 is left.
    EXPECT_THAT(Ids(Shop().GetProductPackageList(7, true)), ElementsAre(6));
    // The plain list sorts by display order alone, so the pass leads, and it keeps the ended
    // product 5 while the hidden 4 is dropped.
    EXPECT_THAT(Ids(Shop().GetProductList(Enums::ShopTap::PACKAGE)), ElementsAre(6, 5, 2, 3, 1));
    EXPECT_EQ(Shop().GetAllinoneProductID(7), 6);
    // Zero stands for no product.
    EXPECT_EQ(Shop().GetAllinoneProductID(0), 0);
}

// The limit is 2, so no purchase passes and a count of 2 does not. The same purchase record
// satisfies the second product, which requires the first to have been bought.
TEST_F(ShopCatalogue, PurchasesSellOutLimitsAndUnlockWhatNeedsThem) {
    auto& limited = Add("PACKAGE");
    limited.limit_type = "ACCOUNT";
    limited.limit_value = 2;
    auto& sequel = Add("PACKAGE");
    sequel.require_buy_product = limited.seq_product;
    EXPECT_FALSE(Shop().GetAllinoneComp(0));
    EXPECT_TRUE(InAppManager::PassesAccountLimit(limited));
    EXPECT_FALSE(InAppManager::PassesPrerequisite(sequel));

    Buy(limited.seq_product, 2);
    EXPECT_TRUE(Shop().GetAllinoneComp(0));
    EXPECT_FALSE(InAppManager::PassesAccountLimit(limited));
    EXPECT_TRUE(InAppManager::PassesPrerequisite(sequel));
}

TEST_F(ShopCatalogue, OffersTheSmallestGemPackThatCoversAShortage) {
    // With an empty catalogue there is no pack to offer, and the result tests as false.
    EXPECT_FALSE(Shop().GetShortageGemInApp(1));
    EXPECT_TRUE(Shop().GetProductItem(2).empty());
    // Adds products 1 to 4 holding 100, 500, 1,200 and 1,200 gems.
    for (const int gems : {100, 500, 1200, 1200}) Grant(Add("GEM").seq_product, "NORMAL", gems);
    Grant(2, "BONUS", 50);

    EXPECT_EQ(Shop().GetProductItem(2).size(), 2u);
    // Bonus gems count: pack 2 holds 500 + 50, so it covers a shortage of 550 but not of 600. Of
    // the two equal packs the first is offered, and for 2,000, which none covers, the largest is
    // offered all the same.
    for (const auto [shortage, pack] : {std::pair{100, 1}, {550, 2}, {600, 3}, {2000, 3}}) {
        EXPECT_EQ(Shop().GetShortageGemInApp(shortage)->seq_product, pack) << shortage;
    }
}

TEST(ShopPurchase, IsSentOnlyWhenConfirmedAndAffordableAndReportedOnlyWhenItSucceeds) {
    drive::Driver driver;
    AgreeUntilLobby(driver);
    driver.RunFor(3);
    // The lobby's own popups would otherwise lie over the purchase question that the test has to
    // tap.
    popups::BasePopupManager::Instance().CloseAllPopup();
    HoldGems(60);

    int completed = 0;
    const auto buy = [&](int cost, const drive::Target& answer) {
        // The callback counts its calls whatever value it is given, so a count of zero means it
        // was not called at all.
        Shop().BuyItem(1, "Quill", cost, true, [&](bool) { ++completed; });
        driver.Tap(answer);
        driver.RunFor(1);
    };
    // Declining sends nothing. With 60 gems held, a cost of 61 is stopped by the client even after
    // a yes, so the server has heard of neither attempt.
    buy(60, kQuestionNo);
    buy(61, kQuestionYes);
    EXPECT_TRUE(Shows({"{Text_mes_8}", true}));
    EXPECT_EQ(driver.Server().RequestCount("shop/buy_product"), 0);

    // The local server has nothing on offer.
    buy(60, kQuestionYes);
    // A cost equal to the gems held is affordable, so this one is sent. The refusal shows an error
    // and leaves the callback uncalled.
    driver.Tap(kErrorOk);
    EXPECT_EQ(driver.Server().RequestCount("shop/buy_product"), 1);
    EXPECT_EQ(completed, 0);

    // An answer of status 1 completes the purchase: the callback runs once and the success text
    // appears.
    driver.AddFault("shop/buy_product", "status:1");
    buy(1, kQuestionYes);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Shows({"{Text_mes_9}", true}));
}

// Product 102 of the catalogue costs 200 gems and gives 5 story tickets, which are held up to 99.
TEST(ShopPurchase, GoodsThatWouldPassAHoldingLimitAreRefusedInWordsBeforeTheQuestion) {
    drive::Driver driver;
    AgreeUntilLobby(driver);
    driver.RunFor(3);
    popups::BasePopupManager::Instance().CloseAllPopup();
    HoldGems(1000);
    const std::string tooMany = tables::NetworkDescTable::GetDesc(1103);
    // Makes sure the table has real words for this code; a general error text would make the later
    // checks prove little.
    ASSERT_THAT(tooMany, testing::Not(testing::HasSubstr("Error Code")));
    // Only the client's record is changed through this reference. The server keeps its own count,
    // so the two can be made to disagree.
    auto& tickets = *session::CacheDataManager::Instance().userWealthData->GetUserGoods(3);

    const auto buy = [&](int held) {
        tickets.count = held;
        Shop().BuyItem(102, "Bundle of 5 tickets", 200, true);
        driver.RunFor(1);
    };
    // 95 + 5 = 100 is past the limit of 99, so the client refuses before asking and sends nothing.
    buy(95);
    EXPECT_TRUE(Says(tooMany));
    EXPECT_FALSE(Shows(kQuestionYes)) << "nothing is asked";
    driver.Tap(kErrorOk);
    EXPECT_EQ(driver.Server().RequestCount("shop/buy_product"), 0);

    // Where the client's count fits and the server's does not, the server's refusal is worded.
    driver.AddFault("shop/buy_product", "status:1103");
    // 94 + 5 = 99 is exactly the limit, so the client asks and sends, and the refusal then comes
    // from the server.
    buy(94);
    driver.Tap(kQuestionYes);
    driver.RunFor(1);
    EXPECT_EQ(driver.Server().RequestCount("shop/buy_product"), 1);
    EXPECT_TRUE(Says(tooMany));
}

TEST(ShopPurchase, AGrantPastAHoldingLimitSaysWhatItCouldNotGive) {
    drive::Driver driver;
    AgreeUntilLobby(driver);
    driver.RunFor(3);
    popups::BasePopupManager::Instance().CloseAllPopup();
    // 999,998 + 2 would be 1,000,000. One gem fits under the limit of 999,999 and the other is
    // reported as not given.
    driver.Server().SetGems(999'998);
    net::NetworkManager::Instance().VideoGiftDailyViewData();  // worth 2 gems
    driver.RunFor(1);
    EXPECT_TRUE(Says("Gems: 1 more could not be given, as you already hold all you can."));
    EXPECT_EQ(driver.Server().Gems(), 999'999);
}

// The ticket packs reckon their normal price at 50 gems a ticket; only a product paid in money
// shows the old price of a sale.
TEST(ShopPurchase, TheCataloguesOffersForGemsAreWorthTheirPricesAndClaimNoSaleTheyCannotShow) {
    drive::Driver driver;
    AgreeUntilLobby(driver);
    constexpr int kTicketGems = 50;
    auto& shop = session::CacheDataManager::Instance().Shop();
    int offers = 0;
    for (const auto& product : shop.shopProductData->product_list) {
        // Only active products paid for in gems are examined; a product paid for in money may
        // claim a sale.
        if (!records::IsYes(product->active_yn) || product->pay_type == "CASH") continue;
        EXPECT_FALSE(records::IsYes(product->is_sale)) << product->seq_product;
        if (product->tab_id == "SUBSCRIBE") continue;  // worth its daily goods
        int worth = 0;
        for (const auto& item : Shop().GetProductItem(product->seq_product)) {
            if (item->reward_type != "NORMAL" && item->reward_type != "BONUS") continue;
            EXPECT_NE(item->item_id, "1") << product->seq_product << " sells gems for gems";
            // Only tickets add to the worth, so a pack is judged by them alone: five tickets
            // reckon as 250 gems against a price of 200.
            if (item->item_id == "3") worth += item->item_qny * kTicketGems;
        }
        EXPECT_GT(worth, product->cost) << product->seq_product;
        ++offers;
    }
    // Without this the test would pass on a catalogue in which the loop skipped everything.
    EXPECT_GE(offers, 5);
}

TEST(ShopPurchase, AnOfferThatIsOverOrSoldOutSaysSo) {
    drive::Driver driver;
    AgreeUntilLobby(driver);
    auto& store = session::CacheDataManager::Instance();
    // Replaces the whole catalogue with one product whose sale fields are left at their defaults,
    // so number 8 does not exist and number 7 is not on sale.
    store.Shop().shopProductData->product_list = {std::make_shared<InAppManager::Product>()};
    store.Shop().shopProductData->product_list[0]->seq_product = 7;
    store.Shop().shopProductData->product_list[0]->limit_value = 1;

    int answers = 0;
    const auto offer = [&](int product) {
        popups::BasePopupManager::Instance().OpenPackageOne(product, false,
                                                            [&](auto, const auto&) { ++answers; });
        driver.RunFor(1);
    };
    offer(8);
    offer(7);
    EXPECT_TRUE(Shows({"{Text_mes_12}", true}));
    // One purchase reaches the limit of 1. The product is still not on sale, but being sold out is
    // what the player is now told.
    store.Shop().shopData = {
        std::make_shared<records::ShopData>(records::ShopData{.seq_product = 7, .count = 1})};
    offer(7);
    EXPECT_TRUE(Shows({"{Text_mes_11}", true}));
    // The callback runs for each of the three offers, although none of them could be bought.
    EXPECT_EQ(answers, 3);
}

}  // namespace
}  // namespace quillmere::test
