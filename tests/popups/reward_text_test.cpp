/*
 * Checks which texts a list row shows for a gift and for a reward. The tests fill the store with a
 * product catalogue, localized texts and item records, then compare the name and message that come
 * back, including the empty texts given when a lookup finds nothing.
 */
#include "popups/reward_text.h"

#include "records/commerce/wealth_data.h"
#include "records/events/gift_data.h"
#include "session/shop_state.h"
#include "support/screens/lobby_test.h"

namespace quillmere::popups {
namespace {

using RewardTextTest = test::LobbyTest;

TEST_F(RewardTextTest, AGiftIsNamedByItsProductOrItsMessage) {
    // 25 letters, long enough to be cut: the row that uses this key shows the first 18 and three
    // dots, while the 14-letter message in another row is cut after 13.
    Store().localizationData["letters"] = "abcdefghijklmnopqrstuvwxy";
    Store().Shop().shopProductData = Make<records::ShopProductData>(
        R"({"product_list": [{"seq_product": 7, "localization_product_name": "words"}]})");
    struct Case {
        records::GiftData gift;
        std::string name, mes;
    };
    // The key 7 finds the product, whose name key comes out as "Words". Neither 7/1 nor the absent
    // 8 finds one, and the text stays empty instead of failing.
    const Case cases[] = {
        {{.gift_type = "PACKAGE", .contents = "unused", .gift_item_key = "7"}, "Words", ""},
        {{.gift_type = "MONTH_SUB", .gift_item_key = "7"}, "Words", ""},
        {{.gift_type = "PRODUCT", .gift_item_key = "7/1"}, "", ""},
        {{.gift_type = "PRODUCT", .gift_item_key = "8"}, "", ""},
        {{.message = "abcdefghijklmn", .contents = "5 gems"}, "abcdefghijklm...", "5 gems"},
        {{.gift_item_key = "7", .localization_platform_message = "letters", .content_main_type = 3},
         "abcdefghijklmnopqr...",
         "Words"},
        {{.message = "Hi", .gift_item_key = "7/1", .content_main_type = 3}, "Hi", ""},
    };
    for (const Case& each : cases) {
        const RewardText text = GetGiftListText(each.gift);
        EXPECT_EQ(text.name, each.name) << each.gift.gift_type << " " << each.gift.gift_item_key;
        EXPECT_EQ(text.mes, each.mes) << each.gift.gift_type << " " << each.gift.gift_item_key;
    }
}

TEST_F(RewardTextTest, AGiftOfAProductStillHasItsRowBeforeTheCatalogueHasCome) {
    Store().Shop().shopProductData = nullptr;
    EXPECT_EQ(GetGiftListText({.gift_type = "PACKAGE", .gift_item_key = "7"}).name, "");
    EXPECT_EQ(GetGiftListText({.message = "Hi", .gift_item_key = "7", .content_main_type = 3}).mes,
              "");
}

TEST_F(RewardTextTest, ARewardIsNamedByItsTitle) {
    AddTitle(4);
    Store().localizationData["hat"] = "A hat";
    // The record is found by its 9, and its 4 leads to the title added above. Looking up 10 finds
    // no record and gives three empty texts.
    Store().totalItemInfoData = {std::make_shared<records::TotalItemInfo>(9, 4, 0, "hat", "img")};
    EXPECT_THAT(GetRewardText(9), testing::FieldsAre("Words", "A hat", "img"));
    EXPECT_THAT(GetRewardText(10), testing::FieldsAre("", "", ""));
}

}  // namespace
}  // namespace quillmere::popups
