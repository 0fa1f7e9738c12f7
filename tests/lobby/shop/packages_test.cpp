/*
 * Builds the shop's package views, popups, gem lists and gem history with the game's own assets
 * and texts, and checks what they show for given products and purchases. The fixtures share one
 * fixed server time and write products, purchases and names into the session store; a view then
 * reads them when it is set up or redrawn. Tests change the store between steps, so the order of
 * edits, of building a view and of running frames is part of each check. Expected wording goes
 * through the same translation as the views, so changed texts do not break the tests.
 */
#include <gmock/gmock.h>

#include "core/cipher/crc32.h"
#include "core/constants.h"
#include "core/scene/bc_scene_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/io/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "lobby/shop/gem_history.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/shop/package_popups.h"
#include "lobby/shop/pre_package.h"
#include "lobby/shop/pre_shop.h"
#include "lobby/shop/shop_views.h"
#include "popups/base_popup_manager.h"
#include "session/shop_state.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

#include <fmt/format.h>

namespace quillmere::test {
namespace {

using namespace engine;
using Enums::GemHistoryType;
using lobby::PrePackage;
using lobby::ShopProduct;

constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kNow = 1'800'000'000;

/// The game's own assets and texts, at the server clock kNow.
class ShopTexts : public StoreTest {
protected:
    ShopTexts() {
        // The packed assets have to be in use before the scene and the built-in texts are loaded.
        UsePackedAssets();
        Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        Store().SetServerTimestamp(kNow);
    }

    /// A screen for the popups to open over.
    void PushStage() {
        // The scene has to be registered under its name before the scene manager is asked to push
        // it, and the popups need it to be settled before they open.
        AddAsset("scenes/Stage.xml", R"(<Object include="kit/screen"><BCScene/></Object>)");
        core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_PUSH, "Stage");
        RunFor(2);
    }
};

class ShopViews : public ShopTexts {
protected:
    ShopViews() { mRoot = Instantiate("kit/screen"); }

    // Adds the braces that mark a text key, so Text_mes_53 is looked up as {Text_mes_53}.
    static std::string Translated(std::string_view key) {
        return ui::TextTranslator::Translate(std::string("{") + std::string(key) + "}");
    }

    // Replaces the whole catalogue with this one product, which has number 5 whatever the tab. A
    // test that needs a second product must add it after this call. Purchases are left alone, so
    // Bought may come before or after.
    static records::Ptr<ShopProduct> Product(std::string tab, int limit) {
        auto product = std::make_shared<ShopProduct>();
        product->seq_product = 5;
        product->product_name = "p5";
        Store().localizationData["p5"] = "Satchel";
        product->tab_id = std::move(tab);
        product->limit_value = limit;
        product->cost = 120;
        product->active_yn = product->display_yn = "Y";
        product->end_date = kNow + 40 * kDay;
        Store().Shop().shopProductData->product_list = {product};
        return product;
    }
    // Replaces all purchases and returns the record that the store now holds, so a test can change
    // its dates later. The reference ends with the store's entry: another call to Bought leaves an
    // earlier one dangling.
    static records::ShopData& Bought(int count) {
        auto entry = std::make_shared<records::ShopData>(
            records::ShopData{.seq_product = 5, .count = count});
        Store().Shop().shopData = {entry};
        return *entry;
    }

    /// A package view set up with the product, as the shop shows it.
    Ref<PrePackage> Show(const records::Ptr<ShopProduct>& product) {
        // Each call adds a new view under the same root, and earlier ones stay as they were built.
        const Ref<Object> view = Instantiate("New/Prefab/Main/Prefab_Banner_Package", mRoot);
        view->SetActive(true);
        const auto package = view->GetComponent<PrePackage>();
        package->PackageSetting(product, [this](bool answer) { mAnswers.push_back(answer); });
        // Runs a frame so that the view is set up before its labels are read.
        Step();
        return package;
    }
    static std::string Label(const Ref<PrePackage>& view, std::string_view path) {
        return view->GetObject().Find(path)->GetComponent<Text>()->GetText();
    }
    // Takes the parents into account too, so a control inside a hidden group counts as not shown.
    static bool Shown(const Ref<PrePackage>& view, std::string_view path) {
        return view->GetObject().Find(path)->IsActive();
    }
    static bool Enabled(const Ref<PrePackage>& view, std::string_view path) {
        return view->GetObject().Find(path)->GetComponent<Button>()->Interactable();
    }

    Ref<Object> mRoot;
    std::vector<bool> mAnswers;
};

TEST_F(ShopViews, APackageSellsOutOnlyWhenItHasALimitThatWasReached) {
    // Nine purchases against a limit of 0 do not sell the package out, because 0 means no limit.
    // Two against a limit of 2 do.
    Bought(9);
    auto unlimited = Show(Product("PACKAGE", 0));
    EXPECT_TRUE(Enabled(unlimited, "btnBuy"));
    EXPECT_EQ(Label(unlimited, "btnBuy/Price"), "120");

    Bought(2);
    auto soldOut = Show(Product("PACKAGE", 2));
    EXPECT_FALSE(Enabled(soldOut, "btnBuy"));
    // The price gives way to the sold-out text, and the icon beside it goes as well.
    EXPECT_EQ(Label(soldOut, "btnBuy/Price"), Translated("Text_mes_53"));
    EXPECT_FALSE(Shown(soldOut, "btnBuy/Icon"));
}

// The pass itself has no limit and no purchase. It is sold out only through its sibling in group
// 7, whose limit of 1 is reached.
TEST_F(ShopViews, APassOnSaleWhoseGroupSoldOutShowsOnlyThatItIsSoldOut) {
    const auto pass = Product("PACKAGE", 0);
    pass->pay_type = "CASH";
    pass->aos_key = "pass_5";
    pass->allinone_title = pass->is_sale = "Y";
    pass->package_group_id = 7;
    // The store price is keyed by the product's platform key. With it the pass has all it needs
    // for the sale button, so that button's absence is due to the group being sold out.
    lobby::InAppManager::Instance().storePrices["pass_5"] = "$4.99";
    // Copied after the fields above are set, so the sibling shares the group; only its number and
    // limit differ.
    auto sibling = std::make_shared<ShopProduct>(*pass);
    sibling->seq_product = 6;
    sibling->limit_value = 1;
    Store().Shop().shopProductData->product_list.push_back(sibling);
    Store().Shop().shopData = {
        std::make_shared<records::ShopData>(records::ShopData{.seq_product = 6, .count = 1})};

    const auto view = Show(pass);
    EXPECT_FALSE(Shown(view, "btnSaleBuy"));
    EXPECT_TRUE(Shown(view, "btnBuy"));
    EXPECT_FALSE(Enabled(view, "btnBuy"));
    EXPECT_EQ(Label(view, "btnBuy/Price"), Translated("Text_mes_53"));
}

TEST_F(ShopViews, ASubscriptionOffersItselfAgainOnlyOnceItsTermIsOver) {
    auto& entry = Bought(1);
    // The term ended ten seconds ago. Although the limit of 1 is reached, the product can be
    // bought again, so an ended term outweighs the limit.
    entry.endDate = static_cast<double>(kNow - 10);
    const auto ended = Show(Product("SUBSCRIBE", 1));
    EXPECT_FALSE(Shown(ended, "btnReward"));
    EXPECT_TRUE(Shown(ended, "btnBuy")) << "an ended term may be bought again";
    EXPECT_TRUE(Enabled(ended, "btnBuy"));
    // Refers to the live shop state, so the checks after the term is extended see the new date
    // without fetching it again.
    const auto& shop = Store().Shop();
    EXPECT_FALSE(shop.isPremiumPackage());
    EXPECT_TRUE(shop.GetSubscribePackage(Enums::SubscribeShopType::Recieve).empty());
    EXPECT_EQ(shop.GetSubscribePackage(Enums::SubscribeShopType::Buy).size(), 1u);

    // The term now has a day, two hours, thirty minutes and five seconds left. The view is built
    // anew because the earlier one was set up with the ended term.
    entry.endDate = static_cast<double>(kNow + kDay + 2 * 3600 + 30 * 60 + 5);
    const auto running = Show(Product("SUBSCRIBE", 1));
    EXPECT_TRUE(Shown(running, "btnReward"));
    EXPECT_FALSE(Shown(running, "btnBuy")) << "a monthly subscription shows no buy control";
    EXPECT_EQ(Label(running, "btnReward/Label"), Translated("Text_Subscribe_Reward"));
    EXPECT_TRUE(Shown(running, "btnReward/Dot"));
    EXPECT_TRUE(shop.isPremiumPackage());
    EXPECT_EQ(shop.GetSubscribePackage(Enums::SubscribeShopType::Recieve).size(), 1u);
    EXPECT_TRUE(shop.GetSubscribePackage(Enums::SubscribeShopType::Buy).empty());
}

TEST_F(ShopViews, ATakenRewardCountsDownOnceAndThenOffersTheSubscriptionAgain) {
    auto& entry = Bought(1);
    // The daily reward was taken at this very moment, so the button stays visible but cannot be
    // pressed, and it has no dot.
    entry.dailyRewardTimestamp = static_cast<double>(kNow);
    entry.endDate = static_cast<double>(kNow + 2);
    const auto view = Show(Product("SUBSCRIBE", 1));
    EXPECT_FALSE(Enabled(view, "btnReward"));
    EXPECT_FALSE(Shown(view, "btnReward/Dot"));

    // The clock moves one second past the end of the term. The running countdown has to notice
    // this by itself, as nothing else tells the view.
    Store().SetServerTimestamp(kNow + 3);
    RunFor(2);
    EXPECT_FALSE(Shown(view, "btnReward")) << "the term is over";
    EXPECT_TRUE(Enabled(view, "btnBuy"));
    // No countdown runs for an ended term, so nothing redraws the view again and again.
    entry.endDate = static_cast<double>(kNow + 100 * kDay);
    RunFor(2);
    // A redraw would find the term running again and bring the reward button back, so its absence
    // shows that the view was left alone.
    EXPECT_FALSE(Shown(view, "btnReward"));
}

TEST_F(ShopViews, AClaimOrPurchaseReportedByTheViewDoesNotCountAsAnotherPurchase) {
    Bought(1);
    const auto view = Show(Product("PACKAGE", 3));
    // The view passes the answer on to whoever set it up and leaves the count in the store at 1.
    // Counting here as well would use up the limit of 3 too early.
    view->Callback(true);
    EXPECT_EQ(Store().Shop().GetShopData(5), 1);
    EXPECT_THAT(mAnswers, testing::ElementsAre(true));
}

TEST_F(ShopViews, RowsLeftFromALongerPackageAreHidden) {
    PushStage();
    auto& items = Store().Shop().shopProductData->product_item_list;
    const auto product = Product("PACKAGE", 1);
    // Three items of the same kind but different amounts, which must appear as three separate
    // rows.
    for (const int gems : {100, 200, 300}) {
        items.push_back(std::make_shared<records::ShopProductData::ProductItemList>(
            records::ShopProductData::ProductItemList{
                .seq_product = 5, .item_category = "GOOD", .item_id = "1", .item_qny = gems}));
    }
    auto& popups = popups::BasePopupManager::Instance();
    popups.OpenPackageDetail(5);
    RunFor(0.5f);
    // Counts only active rows, since rows from an earlier opening may still be among the children,
    // merely hidden.
    const auto rows = [] {
        int shown = 0;
        for (const auto& row : FindObject("Popup_PackageDetail")
                                   ->Find("Panel/Box/Page/Panel/List/Content")
                                   ->Children()) {
            shown += row->IsActive() ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(rows(), 3);
    // The popup is closed and opened again for another package, so rows made for the three items
    // may still exist when one is needed.
    popups.CloseAllPopup();

    // Another package of one item, whose items the cache has not met yet.
    auto other = std::make_shared<ShopProduct>(*product);
    other->seq_product = 6;
    Store().Shop().shopProductData->product_list.push_back(other);
    items.push_back(std::make_shared<records::ShopProductData::ProductItemList>(
        records::ShopProductData::ProductItemList{
            .seq_product = 6, .item_category = "GOOD", .item_id = "1", .item_qny = 50}));
    popups.OpenPackageDetail(6);
    RunFor(0.5f);
    EXPECT_EQ(rows(), 1);
}

// The first package's picture is still on its way when its popup is closed and opened for the
// second. It must not then appear there.
TEST_F(ShopViews, ADetailPictureThatComesLateStaysWithItsOwnPackage) {
    PushStage();
    const std::string picture = EncodePng(Bitmap(8, 8, {200, 40, 90, 255}));
    const std::string address = "https://cdn.example/detail_first.png";
    // The cached file takes the last part of the address as its name, and the checksum below comes
    // from the same bytes, so the picture can be had from disk.
    WriteFile(Constants::mCachePath() / "detail_first.png", picture);
    Store().imageData[address] = core::Crc32::CountCrc(picture);
    const auto first = Product("PACKAGE", 1);
    first->detail_img = address;
    auto second = std::make_shared<ShopProduct>(*first);
    second->seq_product = 6;
    second->detail_img = "https://cdn.example/gone/";  // names no file: no picture comes
    Store().Shop().shopProductData->product_list.push_back(second);

    auto& popups = popups::BasePopupManager::Instance();
    // No frame runs between these three calls, so loading begun for package 5 cannot have finished
    // before package 6 takes over.
    popups.OpenPackageDetail(5);
    popups.CloseAllPopup();
    popups.OpenPackageDetail(6);
    RunFor(0.5f);
    const auto image = FindObject("Popup_PackageDetail")->Find("Panel/Box/Page/Image");
    // The second package has no picture of its own, so any texture here could only be the first
    // one's.
    EXPECT_EQ(image->GetComponent<RawImage>()->GetTexture(), nullptr);
}

// The catalogue holds one ordinary package and no subscription. The popup still opens, but neither
// buying nor claiming is offered.
TEST_F(ShopViews, ThePremiumPopupOffersNothingWithoutASubscriptionOnSale) {
    PushStage();
    Product("PACKAGE", 1);
    popups::BasePopupManager::Instance().OpenPreminumPackage({});
    RunFor(0.5f);
    const auto popup = FindObject("Popup_PremiumPackage");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Find("Panel/Box/Buttons/btnBuy")->IsActive());
    EXPECT_FALSE(popup->Find("Panel/Box/Buttons/btnReward")->IsActive());
}

TEST_F(ShopViews, TheSubscriptionsPopupBuildsAgainAfterAHideStoppedItsBuild) {
    const auto product = Product("SUBSCRIBE", 1);
    const Ref<Object> view = Instantiate("shop/SubscribePackage", mRoot);
    // The data is given once and must survive the hide, as it is not set again before the view is
    // shown for the second time.
    view->GetComponent<lobby::PopSubscribePackage>()->SetData({product});
    view->SetActive(true);
    view->SetActive(false);  // before the build's first frame is over
    view->SetActive(true);
    RunFor(0.5f);
    // The entry is named after the product's number, 5.
    EXPECT_TRUE(view->FindDeep("Package_5"));
}

TEST_F(ShopViews, APurchaseItemShowsThePriceOfItsTabAndItsBonusOnlyWhenThereIsOne) {
    auto product = Product("GEM", 0);
    // The two prices differ clearly, so the label shows which field was used: 9.99 from the second
    // cost, 11,000 from the first.
    product->cost = 11000;
    product->cost_second = 9.99;
    const Ref<Object> view = Instantiate("shop/PurchaseItemPack", mRoot);
    const auto item = view->GetComponent<lobby::ShopPurchaseItem>();
    const auto price = [&] { return view->Find("Price/Label")->GetComponent<Text>()->GetText(); };

    item->PurchaseItemSetting(Enums::ShopTap::GEM, 1000, 100, *product);
    EXPECT_EQ(price(), ui::Phrase("{Text_mes_48}", "9.99"));
    EXPECT_EQ(view->Find("Goods/Count")->GetComponent<Text>()->GetText(), "1,000");
    EXPECT_TRUE(view->Find("Goods/Bonus")->IsActiveSelf());
    EXPECT_EQ(view->Find("Goods/Bonus")->GetComponent<Text>()->GetText(), "+100");

    // The view is not rebuilt; the next setting call has to pick up the new language and change to
    // the first cost, with a thousands separator.
    Store().SetLanguage(SystemLanguage::Korean);
    item->PurchaseItemSetting(Enums::ShopTap::GEM, 1000, 0, *product);
    EXPECT_EQ(price(), ui::Phrase("{Text_mes_48}", "11,000"));
    // A bonus of 0 hides the label that the previous setting had turned on in the same view.
    EXPECT_FALSE(view->Find("Goods/Bonus")->IsActiveSelf());

    // The language is still Korean, but outside the gem tab the amount stands bare, without the
    // wording for money.
    item->PurchaseItemSetting(Enums::ShopTap{2}, 10, 0, *product);
    EXPECT_EQ(price(), "11,000") << "any other tab shows the cost in gems";
}

TEST_F(ShopViews, TheShortListOfGemPacksFillsOnceAndHidesWhenEmpty) {
    const Ref<Object> view = Instantiate("shop/SmallShopList", mRoot);
    const auto list = view->GetComponent<lobby::PreSmallShopList>();
    // An empty list hides the view and does not count as its one filling, so the next call can
    // still build the packs.
    list->SetProductItemList({});
    EXPECT_FALSE(view->IsActiveSelf());

    auto first = Product("GEM", 0);
    auto second = std::make_shared<ShopProduct>(*first);
    second->seq_product = 6;
    list->SetProductItemList({first, second});
    EXPECT_TRUE(view->IsActiveSelf());
    EXPECT_TRUE(view->Find("List/Pack_5") && view->Find("List/Pack_6"));
    list->SetProductItemList({first});
    // The shorter list changes nothing: both packs from the first filling remain.
    EXPECT_EQ(view->Find("List")->ChildCount(), 2);
}

using SubscriptionCountdown = ShopTexts;

TEST_F(SubscriptionCountdown, ShowsWholeDaysFromTwoOnAndTotalHoursBelow) {
    // From two days on the text takes days and hours, so 3 days, 5 hours and 59 seconds give 3 and
    // 5. Below that it takes total hours and minutes: a day, 2 hours and 30 minutes give 26 and
    // 30. Smaller remainders are dropped.
    const struct {
        std::int64_t seconds;
        const char* key;
        int first, second;
    } cases[] = {
        {3 * kDay + 5 * 3600 + 59, "{Text_Subscribe_RemainingTime_1}", 3, 5},
        {2 * kDay, "{Text_Subscribe_RemainingTime_1}", 2, 0},
        {kDay + 2 * 3600 + 30 * 60, "{Text_Subscribe_RemainingTime_2}", 26, 30},
        {45 * 60, "{Text_Subscribe_RemainingTime_2}", 0, 45},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lobby::SubscriptionTimeText(c.seconds), ui::Phrase(c.key, c.first, c.second))
            << c.seconds;
    }
}

TEST(ShopPercent, IsCutTowardZeroAndZeroWithoutAWhole) {
    EXPECT_EQ(lobby::ShopPercent(150, 500), 30);  // a 10-ticket pack at 350 gems
    EXPECT_EQ(lobby::ShopPercent(100, 1000), 10);
    // 33.3 is cut to 33. With a whole of 0 the result is 0, so nothing is divided by zero.
    EXPECT_EQ(lobby::ShopPercent(1, 3), 33);
    EXPECT_EQ(lobby::ShopPercent(0, 0), 0);
}

class GemHistoryRows : public ShopTexts {
protected:
    GemHistoryRows() {
        // Two lookups lead to each name: action 4 gives the key bought, and title 3 the key inn;
        // both keys are then found in the localization data.
        Store().logdefData = MakeList<records::LogdefData>(
            R"([{"action_id": 4, "platform_action_name": "bought"}])");
        Store().localizationData["bought"] = "Choice";
        Store().localizationData["inn"] = "The Inn";
        Parse("title_data_en.json",
              R"({"resource": [{"seq_title": 3, "localization_name": "inn"}]})");
    }
    static records::GemHistoryData Entry(std::int64_t end) {
        // Doubled braces are literal ones for the formatter; the two single pairs take the
        // registration and end times.
        return *Make<records::GemHistoryData>(fmt::format(
            R"({{"gem": 30, "regist_date": {}, "end_date": {}, "log_type": 4}})", kNow, end));
    }
};

TEST_F(GemHistoryRows, NoteOnlyExpiriesWithinThirtyDaysAndThosePast) {
    const auto row = [](records::GemHistoryData entry) {
        return lobby::GemHistoryRow(entry, GemHistoryType::CHARGE, kNow).EndDate;
    };
    // kNow is 2027-01-15 08:00 UTC, so 00:00 in the global service.
    EXPECT_EQ(row(Entry(kNow + 10 * kDay)), ui::Phrase("{Text_mes_expiration2}", "2027-01-25"));
    // One day past the thirty-day window, so no note is shown although the gems do expire.
    EXPECT_EQ(row(Entry(kNow + 31 * kDay)), "");
    // As the service day has just begun, expiring 60 seconds ago falls on the day before, and the
    // wording changes to that for a past date.
    EXPECT_EQ(row(Entry(kNow - 60)), ui::Phrase("{Text_mes_expiration1}", "2027-01-14"));
    // Without an end date there is no note; a zero must not be read as a date long past.
    EXPECT_EQ(row(*Make<records::GemHistoryData>(R"({"gem": 1})")), "");
}

TEST_F(GemHistoryRows, NameWhatTheGemsWereForAndTheirTitle) {
    auto entry = Entry(0);
    // Title 3 leads to The Inn, which comes before the action's name in the description.
    entry.seq_title = 3;
    const auto spent = lobby::GemHistoryRow(entry, GemHistoryType::USE, kNow);
    EXPECT_EQ(spent.title, "30 " + ui::TextTranslator::Translate("{Text_mes_70}"));
    EXPECT_EQ(spent.desc, "The Inn Choice");
    EXPECT_EQ(spent.date, "2027-01-15 00:00:00");
    entry.log_type = 9;
    // Action 9 has no definition, and the description is then empty as a whole, even though the
    // title is known.
    EXPECT_EQ(lobby::GemHistoryRow(entry, GemHistoryType::USE, kNow).desc, "");
}

}  // namespace
}  // namespace quillmere::test
