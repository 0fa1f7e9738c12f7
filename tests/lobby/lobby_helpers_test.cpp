/*
 * Runs a table of reward types and item ids through GetGiftReward and compares the sprites, with a
 * single goods record, tid 3, in the store.
 */
#include "lobby/lobby_helpers.h"

#include "core/scene/ui_control_manager.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "support/screens/lobby_test.h"

namespace quillmere::lobby {
namespace {

using LobbyHelpersTest = test::LobbyTest;

TEST_F(LobbyHelpersTest, ARewardsIconFollowsTheFirstWordOfItsTypeThatMatches) {
    Store().itemGoodsData = {std::make_shared<records::ItemGoodsData>(
        records::ItemGoodsData{.tid = 3, .icon_thumnail = "img_date"})};
    struct Case {
        std::string type, itemId, icon;
    };
    // The order of matching shows in GOODS_GEM, which gives the gem even with id 3, while plain
    // GOODS looks up the record. Id 4 has no record and "three" is no number, so both give the
    // package box.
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
        // Without this, a missing sprite would equal a null result and pass.
        ASSERT_NE(icon, nullptr) << each.icon;
        EXPECT_EQ(core::UIControlManager::Instance().GetGiftReward(each.type, each.itemId), icon)
            << each.type << " " << each.itemId;
    }
}

}  // namespace
}  // namespace quillmere::lobby
