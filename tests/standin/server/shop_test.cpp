/*
 * Checks what the shop sells, refuses, grants and records, using the small product list in kShop.
 * Every test begins logged in with 20 gems and 1 story ticket. Requests go through the sealed game
 * paths, and their effects are read back from the balance, the purchase list and the gem history.
 * Time moves only when a test moves mNow, so days and terms can be crossed at will. A request with
 * a fixed seq can be sent again as a resend; without one, each call counts as a new request.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kDay = 86'400;

// mNow (1,700,000,000) is 22:13 UTC, so 14:13 of the global service's day.
const Json kShop = Json::parse(R"({
  "subscription_days": 2,
  "history_page_rows": 2,
  "history": [{"action_id": 1, "path": "shop/buy_product", "name": "bought"},
              {"action_id": 3, "path": "video/video_gift_daily_view", "name": "video"}],
  "video_mission": {"per_day": 4, "gems": 2, "milestone_gems": [5]},
  "products": [
    {"seq_product": 1, "tab_id": "GEM", "cost": 10, "limit_value": 2,
     "items": [{"goods": 3, "item_qny": 3}]},
    {"seq_product": 2, "tab_id": "GEM", "cost": 5, "require_buy_product": 1,
     "items": [{"goods": 3, "item_qny": 1}]},
    {"seq_product": 3, "tab_id": "GEM", "pay_type": "CASH", "cost": 3300},
    {"seq_product": 4, "tab_id": "PACKAGE", "cost": 1, "end_date": 1600000000},
    {"seq_product": 5, "tab_id": "SUBSCRIBE", "cost": 8, "limit_value": 1,
     "end_date": 1800000000,
     "items": [{"goods": 1, "item_qny": 4}, {"reward_type": "DAILY", "goods": 1, "item_qny": 6}]},
    {"seq_product": 6, "tab_id": "GEM", "cost": 1, "items": [{"goods": 3, "item_qny": 3}]},
    {"seq_product": 7, "tab_id": "PACKAGE", "cost": 2,
     "items": [{"goods": 1, "item_qny": 3}, {"reward_type": "BONUS", "goods": 1, "item_qny": 2}]}
  ]})");

// In the product list goods 1 are gems and goods 3 are story tickets, which is how the expected
// balances below are worked out.
class Shop : public ServerTest {
protected:
    Shop() {
        // Set before Start, so that the server comes up with these products.
        SetServiceSection("shop", kShop);
        Start();
        LogIn();
    }

    // The goods list has gems at index 0 and tickets at index 1.
    int Tickets() { return Ask("usergame/info")["user_goods_list"][1]["count"]; }
    // Returns the player's entry for a product, or null if it was never bought. An ended
    // subscription keeps its entry with a count of 0, so null and 0 mean different things.
    Json Bought(int product) {
        const Json shop = Ask("game/shop", {{"type", "ALL"}});
        for (const Json& entry : shop["user_product_purchase_list"]) {
            if (entry["seq_product"] == product) return entry;
        }
        return {};
    }
    // The list_size counts pages, not rows: with history_page_rows at 2, a value of 2 asks for up
    // to 4 rows.
    Json History(const char* type, int page = 1, int pages = 1) {
        return Ask("usergame/gem_history", {{"type", type}, {"list_size", pages}, {"page", page}});
    }
};

TEST_F(Shop, APurchaseSpendsGemsGivesItsGoodsAndCountsOnceUpToItsLimit) {
    // The fixed seq makes the second send a repeat of the first, which must not charge again: 20 -
    // 10 leaves 10 gems, and 1 + 3 makes 4 tickets.
    const Json buy = {{"seq_product", 1}, {"seq", 40}};
    const Json first = Ask("shop/buy_product", buy);
    EXPECT_EQ(Ask("shop/buy_product", buy), first) << "a resend gets the first answer";
    EXPECT_EQ(mServer->Gems(), 10);
    EXPECT_EQ(Tickets(), 4);
    EXPECT_EQ(Bought(1)["count"], 1);

    EXPECT_EQ(StatusOf("shop/check_product", {{"seq_product", 1}}), 1);
    Ask("shop/buy_product", {{"seq_product", 1}});
    EXPECT_EQ(StatusOf("shop/check_product", {{"seq_product", 1}}), 1001) << "sold out";
    // The balance is 0 by now as well, so 1001 instead of 1002 shows that the limit is checked
    // before the price.
    EXPECT_EQ(StatusOf("shop/buy_product", {{"seq_product", 1}}), 1001);
    EXPECT_EQ(Bought(1)["count"], 2);
    EXPECT_EQ(mServer->Gems(), 0);
}

TEST_F(Shop, WhatCannotBeBoughtIsRefusedAndChangesNothing) {
    struct Case {
        int product;
        int gems;
        int status;
    };
    // The gems are ample where another reason must decide. Product 3 costs 3300, more than the 999
    // held, yet gets 1001 and not 1002, so the payment type counts before the price. Product 77 is
    // not in the list.
    for (const Case& c : {Case{2, 99, 1007},   // its prerequisite was never bought
                          Case{3, 999, 1001},  // paid in money
                          Case{4, 99, 1001},   // its sale is over
                          Case{1, 9, 1002},    // too few gems
                          Case{77, 99, 1101}}) {
        mServer->SetGems(c.gems);
        EXPECT_EQ(StatusOf("shop/buy_product", {{"seq_product", c.product}}), c.status)
            << "product " << c.product;
        EXPECT_EQ(mServer->Gems(), c.gems);
        EXPECT_TRUE(Bought(c.product).is_null());
    }
    EXPECT_EQ(Tickets(), 1);
}

// The fixture holds at most 9 story tickets and 999 gems.
TEST_F(Shop, APurchaseWhoseGoodsDoNotAllFitIsRefusedBeforeAnythingIsSpent) {
    Ask("shop/buy_product", {{"seq_product", 6}});
    Ask("shop/buy_product", {{"seq_product", 6}});
    // 1 + 3 + 3 tickets; two more would fit, but the product gives three.
    ASSERT_EQ(Tickets(), 7);
    const Json again = {{"seq_product", 6}, {"seq", 41}};
    EXPECT_EQ(StatusOf("shop/check_product", {{"seq_product", 6}}), 1103);
    EXPECT_EQ(StatusOf("shop/buy_product", again), 1103) << "3 more would pass 9";
    EXPECT_EQ(StatusOf("shop/buy_product", again), 1103) << "a resend gets the first answer";
    // 20 less the two purchases at 1 gem each; neither refused attempt was charged.
    EXPECT_EQ(mServer->Gems(), 18);
    EXPECT_EQ(Tickets(), 7);
    EXPECT_EQ(Bought(6)["count"], 2);
    EXPECT_EQ(History("USE", 1, 9)["total_count"], 2) << "nothing spent, nothing filed";

    // The gems that a purchase spends make room for the gems it gives: product 7 costs 2 and
    // gives 3 + 2.
    struct Case {
        int gems;
        int status;
    };
    // The price comes off before the limit is applied: 996 - 2 + 5 is exactly 999 and passes,
    // while 997 - 2 + 5 is 1000 and is refused.
    for (const Case& c : {Case{996, 1}, Case{997, 1103}}) {
        mServer->SetGems(c.gems);
        EXPECT_EQ(StatusOf("shop/buy_product", {{"seq_product", 7}}), c.status) << c.gems;
        EXPECT_EQ(mServer->Gems(), c.status == 1 ? 999 : c.gems);
    }
}

TEST_F(Shop, AGrantThatWouldPassAHoldingLimitGivesWhatFitsAndSaysWhatItCouldNot) {
    // Leaves room for one of the 2 gems a video pays. Unlike a purchase, which is refused whole,
    // the view succeeds and splits its reward into given and not given.
    mServer->SetGems(998);
    const Json some = Ask("video/video_gift_daily_view")["total_reward_info"];
    EXPECT_EQ(some["goods_list"], Json::parse(R"([{"tid": 1, "count": 1}])"));
    EXPECT_EQ(some["not_given_list"], Json::parse(R"([{"tid": 1, "count": 1}])"));
    // With no room left the view still succeeds, and the whole reward is reported as not given.
    const Json none = Ask("video/video_gift_daily_view")["total_reward_info"];
    EXPECT_EQ(none["goods_list"], Json::array());
    EXPECT_EQ(none["not_given_list"], Json::parse(R"([{"tid": 1, "count": 2}])"));
    EXPECT_EQ(mServer->Gems(), 999);
    EXPECT_FALSE(Ask("usergame/info").contains("total_reward_info")) << "only grants say so";
}

TEST_F(Shop, ASubscriptionsDailyRewardIsClaimedOnceEachServiceDayWhileItLasts) {
    EXPECT_EQ(StatusOf("shop/product_receive", {{"seq_product", 5}}), 1007) << "not bought";
    Ask("shop/buy_product", {{"seq_product", 5}});
    // Buying pays out only the plain item of 4 gems; the DAILY item of 6 has to be claimed.
    EXPECT_EQ(mServer->Gems(), 20 - 8 + 4);
    // The term runs for subscription_days from the purchase. The end_date of 1800000000 in the
    // product is something else and must not show up here.
    EXPECT_EQ(Bought(5)["end_date"], mNow + 2 * kDay);
    EXPECT_TRUE(Bought(5)["get_daily_reward_date"].is_null());
    EXPECT_EQ(StatusOf("shop/buy_product", {{"seq_product", 5}}), 1001) << "still running";

    Ask("shop/product_receive", {{"seq_product", 5}});
    EXPECT_EQ(mServer->Gems(), 22);
    EXPECT_EQ(Bought(5)["get_daily_reward_date"], mNow.load());
    EXPECT_EQ(StatusOf("shop/product_receive", {{"seq_product", 5}}), 507);
    EXPECT_EQ(Bought(5)["count"], 1) << "a claim is no purchase";

    // 14:13 plus 10 hours is 00:13 of the next day. A claim is due again although far less than 24
    // hours have passed.
    mNow += 10 * 3600;  // past midnight of the service's day
    Ask("shop/product_receive", {{"seq_product", 5}});
    EXPECT_EQ(mServer->Gems(), 28);

    // Now 2 days and 10 hours after the purchase, which is beyond the term of 2 days.
    mNow += 2 * kDay;
    EXPECT_EQ(StatusOf("shop/product_receive", {{"seq_product", 5}}), 1007) << "ended";
    // An ended term is owned no more, so the player may subscribe again, and a new term counts
    // as the first purchase of its own.
    EXPECT_EQ(Bought(5)["count"], 0);
    EXPECT_EQ(StatusOf("shop/check_product", {{"seq_product", 5}}), 1);
    Ask("shop/buy_product", {{"seq_product", 5}});
    EXPECT_EQ(Bought(5)["count"], 1);
    EXPECT_EQ(Bought(5)["end_date"], mNow + 2 * kDay);
    EXPECT_EQ(StatusOf("shop/buy_product", {{"seq_product", 5}}), 1001) << "running again";
    Ask("shop/product_receive", {{"seq_product", 5}});
    // The new term pays its first gems and allows a claim at once, which makes 30.
    EXPECT_EQ(mServer->Gems(), 28 - 8 + 4 + 6);
}

TEST_F(Shop, TheGemHistoryListsEachKindNewestFirstInPagesOfItsSize) {
    mServer->SetGems(100);
    for (int i = 0; i < 3; ++i) {
        // Product 2 has to come last because it requires product 1. The costs are 10, 10 and 5.
        Ask("shop/buy_product", {{"seq_product", i == 2 ? 2 : 1}});
        // Gives each purchase its own time, so that the order of the list is certain.
        mNow += 60;
    }
    Ask("video/video_gift_daily_view");

    const Json uses = History("USE");
    EXPECT_EQ(uses["total_count"], 3);
    // 3 rows at 2 a page need a second page, which holds the one row left over.
    EXPECT_EQ(uses["total_page"], 2);
    ASSERT_EQ(uses["list"].size(), 2U);
    EXPECT_EQ(uses["list"][0]["gem"], 5) << "newest first";
    // The log types 1 and 3 are the action_id values of the history section for a purchase and a
    // video.
    EXPECT_EQ(uses["list"][0]["log_type"], 1);
    // The purchases were made 180, 120 and 60 seconds before mNow, so the second newest is 120
    // seconds old.
    EXPECT_EQ(uses["list"][1]["regist_date"], mNow.load() - 120);
    EXPECT_EQ(History("USE", 2)["list"].size(), 1U);
    EXPECT_EQ(History("USE", 1, 2)["list"].size(), 3U);

    const Json charges = History("CHARGE");
    ASSERT_EQ(charges["list"].size(), 2U) << "the video, and the gems set by the test";
    EXPECT_EQ(charges["list"][0]["gem"], 2);
    EXPECT_EQ(charges["list"][0]["log_type"], 3);
    EXPECT_FALSE(charges["list"][0].contains("end_date")) << "these gems do not expire";
    EXPECT_EQ(charges["gem"], 100 - 25 + 2);
}

TEST_F(Shop, DailyVideosPayUpToTheirLimitAndEachMilestoneOnceAfterItIsReached) {
    // The number at the end of the flag is the count of videos to reach.
    const Json milestone = {{"reward_type", "reward_receive_flag_3"}};
    for (int watched = 1; watched <= 4; ++watched) {
        // Checked before the third view, when only 2 videos have been watched.
        if (watched == 3) {
            EXPECT_EQ(StatusOf("video/video_gift_daily_get_reward", milestone), 1007);
        }
        const Json answer = Ask("video/video_gift_daily_view");
        EXPECT_EQ(answer["user_info"]["user_daily_video_info"]["today_count"], watched);
    }
    EXPECT_EQ(StatusOf("video/video_gift_daily_view"), 501);
    // 20 + 4 * 2; the refused fifth view paid nothing. The milestone then adds its 5 to make 33.
    EXPECT_EQ(mServer->Gems(), 28);

    const Json bonus = Ask("video/video_gift_daily_get_reward", milestone);
    EXPECT_EQ(bonus["user_info"]["user_daily_video_info"]["reward_receive_flag_3"], "Y");
    EXPECT_EQ(StatusOf("video/video_gift_daily_get_reward", milestone), 507);
    // The settings hold one milestone reward, so a flag for 6 videos names nothing.
    EXPECT_EQ(
        StatusOf("video/video_gift_daily_get_reward", {{"reward_type", "reward_receive_flag_6"}}),
        1101);
    EXPECT_EQ(mServer->Gems(), 33);

    mNow += kDay;
    // The count reads 0 on the new day before any video is watched.
    EXPECT_EQ(Ask("usergame/info")["user_info"]["user_daily_video_info"]["today_count"], 0);
}

}  // namespace
}  // namespace quillmere::standin
