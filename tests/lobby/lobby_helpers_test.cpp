#include "lobby/lobby_helpers.h"

#include "core/scene/ui_control_manager.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "records/events/gift_data.h"
#include "session/shop_state.h"
#include "support/screens/lobby_test.h"

namespace quillmere::lobby {
namespace {

using LobbyHelpersTest = test::LobbyTest;

TEST_F(LobbyHelpersTest, AGiftIsNamedByItsProductOrItsMessage) {
    Store().localizationData["letters"] = "abcdefghijklmnopqrstuvwxy";
    Store().Shop().shopProductData = Make<records::ShopProductData>(
        R"({"product_list": [{"seq_product": 7, "localization_product_name": "words"}]})");
    struct Case {
        records::GiftData gift;
        std::string name, mes;
    };
    const Case cases[] = {
        {{.gift_type = "PACKAGE", .contents = "unused", .gift_item_key = "7"}, "Words", ""},
        {{.gift_type = "PRODUCT", .gift_item_key = "7/1"}, "", ""},
        {{.message = "abcdefghijklmn", .contents = "5 gems"}, "abcdefghijklm...", "5 gems"},
        {{.gift_item_key = "7", .localization_platform_message = "letters", .content_main_type = 3},
         "abcdefghijklmnopqr...",
         "Words"},
    };
    for (const Case& each : cases) {
        const RewardText text = GetGiftListText(each.gift);
        EXPECT_EQ(text.name, each.name);
        EXPECT_EQ(text.mes, each.mes);
    }
}

TEST_F(LobbyHelpersTest, ARewardIsNamedByItsTitle) {
    AddTitle(4);
    Store().localizationData["hat"] = "A hat";
    Store().totalItemInfoData = {std::make_shared<records::TotalItemInfo>(9, 4, 0, "hat", "img")};
    EXPECT_THAT(GetRewardText(9), testing::FieldsAre("Words", "A hat", "img"));
    EXPECT_THAT(GetRewardText(10), testing::FieldsAre("", "", ""));
}

TEST_F(LobbyHelpersTest, ARewardsIconFollowsTheFirstWordOfItsTypeThatMatches) {
    Store().itemGoodsData = {std::make_shared<records::ItemGoodsData>(
        records::ItemGoodsData{.tid = 3, .icon_thumnail = "img_date"})};
    struct Case {
        std::string type, itemId, icon;
    };
    const Case cases[] = {
        {"NONE", "", "img_post"},
        {"GOOD", "", "img_gem1"},
        {"GOODS_GEM", "3", "img_gem1"},
        {"DRESS_ROOM", "", "img_costume"},
        {"FREE_DRESS", "", "img_costume"},
        {"COLLECTION", "", "img_collection"},
        {"SPINOFF", "", "img_spinoff"},
        {"GOODS", "3", "img_date"},
        {"GOODS", "4", "img_package_box"},
        {"GOODS", "three", "img_package_box"},
        {"PACKAGE", "3", "img_package_box"},
    };
    for (const Case& each : cases) {
        const auto icon = engine::Assets::Find<engine::Sprite>(each.icon);
        ASSERT_NE(icon, nullptr) << each.icon;
        EXPECT_EQ(core::UIControlManager::Instance().GetGiftReward(each.type, each.itemId), icon)
            << each.type << " " << each.itemId;
    }
}

}  // namespace
}  // namespace quillmere::lobby
