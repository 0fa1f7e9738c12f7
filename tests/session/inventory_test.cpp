/*
 * Checks how server answers turn into the inventory's counts, tickets, waits and subscriptions.
 * Answers are parsed from JSON into records and handed to the store, which passes them on to the
 * inventory, where observers registered with mOwner collect what they are told. Waits and
 * subscriptions are measured against the server's clock, so tests set that clock first and then
 * move it by stepping the world or by setting it again.
 */
#include "session/shop_state.h"
#include "support/services/store_test.h"

namespace quillmere::session {
namespace {

using records::UserWealthData;
using testing::ElementsAre;

class InventoryTest : public test::StoreTest {
protected:
    InventoryTest() {
        // Answers name goods by tid alone, and this table says which property a tid feeds. The
        // ticket with tid 4 belongs to title 9, which is why a test opens that title before it
        // hands over tickets.
        Parse("item_goods_management.json",
              R"([{"tid": 1, "json_property": "gem"}, {"tid": 2, "json_property": "free_gem"},
            {"tid": 3, "json_property": "roulette"}, {"tid": 4, "json_property": "story_ticket", "seq_title": 9}])");
    }

    Inventory& mInventory = Store().inventory;
};

TEST_F(InventoryTest, TheClockStandsUntilSetAndThenLosesNoTimeToLongFrames) {
    Step(120);
    EXPECT_EQ(Store().serverTimestamp(), 0);
    Store().SetServerTimestamp(500);
    // The later setting replaces the earlier one, so the clock runs on from 1000.
    Store().SetServerTimestamp(1000);
    Step(60);
    EXPECT_NEAR(Store().serverTimestamp(), 1001, 0.001);
    // One frame of 5.2 seconds counts in full: 1001 + 5.2 = 1006.2.
    mWorld->Step(5.2F);
    EXPECT_NEAR(Store().serverTimestamp(), 1006.2, 0.001);
}

TEST_F(InventoryTest, GoodsAreMirroredAndNumbersAlwaysNotify) {
    std::vector<int> gems;
    mInventory.SubscribeMiscs(mOwner, [&](int count) { gems.push_back(count); });
    Store().seqTitle = 9;
    Store().OpenTitle(Make<records::TitleData>(R"({"seq_title": 9})"));
    Store().SetUserWealthData(Make<UserWealthData>(R"({"user_goods_list": [{"tid": 1, "count": 120},
        {"tid": 2, "count": 30, "free_gem_min_expire": "May"}, {"tid": 4, "count": 2}]})"));
    // The ticket's seq_title matches the open title, so its 2 go to the title's count and leave
    // the count for all stories at 0.
    EXPECT_EQ(mInventory.storyTitle_Ticket.Get(), 2);
    EXPECT_EQ(mInventory.storyAll_Ticket.Get(), 0);

    Store().GoodsInfoUpdate(*Store().userWealthData);
    Store().GoodsInfoUpdate(
        *Make<UserWealthData>(R"({"user_goods_list": [{"tid": 1, "count": 120}]})"));
    // Subscribing reports 0 at once, then 120 + 30 gems make 150. The same answer again reports
    // 150 again, and the last one, which lacks the free gems, gives 120.
    EXPECT_THAT(gems, ElementsAre(0, 150, 150, 120));
    EXPECT_EQ(mInventory.FreeGem.Get(), 0);
    // The missing entry sets the free gems to 0 but leaves their expiry text as it was.
    EXPECT_EQ(mInventory.FreeGemDay.Get(), "May");
}

TEST_F(InventoryTest, TheRouletteCountsDownToZeroWithTheServersClock) {
    std::vector<int> seconds;
    Store().SetServerTimestamp(1000);
    mInventory.SetRoulette(2.4);
    mInventory.SubscribeStatus(mOwner, {.roulette = [&](int left) { seconds.push_back(left); }});
    Step(180);
    // The first 2 comes on subscribing, from 2.4 seconds left. Over the next three seconds 1.4
    // gives 1, 0.4 gives 0, and the ended wait reports 0 once more.
    EXPECT_THAT(seconds, ElementsAre(2, 1, 0, 0));
    EXPECT_EQ(mInventory.roulette(), 0);
}

// A wait ends at a moment of the server's clock, so any answer that sets the clock moves what is
// left, by however little or much, and a clock set back after the end brings the wait back.
TEST_F(InventoryTest, AWaitEndsAtAMomentOfTheServersClockWhereverTheClockIsSet) {
    Store().SetServerTimestamp(1000);
    mInventory.SetRoulette(600);
    mInventory.SetWaitForFreeTime(60);
    // The waits end at 1000 + 600 = 1600 and 1000 + 60 = 1060. A clock at 970 thus leaves 630 and
    // 90, one at 1300 leaves 300 and 0, and the last row brings back both waits after they had run
    // out.
    const struct {
        double clock, roulette, waitForFree;
    } moves[] = {{970, 630, 90}, {1030, 570, 30}, {1300, 300, 0}, {5000, 0, 0}, {1000, 600, 60}};
    for (const auto& [clock, roulette, waitForFree] : moves) {
        Store().SetServerTimestamp(clock);
        EXPECT_DOUBLE_EQ(mInventory.roulette(), roulette) << "at " << clock;
        EXPECT_DOUBLE_EQ(mInventory.waitForFreeTime(), waitForFree) << "at " << clock;
    }
}

TEST_F(InventoryTest, ARewardShortensTheChargeWaitUnlessItFillsTheGoods) {
    Store().itemGoodsData.push_back(std::make_shared<records::ItemGoodsData>(
        records::ItemGoodsData{.tid = 8, .charge_max_count = 5, .charge_time = 600}));
    // The goods are full at 5, and then no wait is left. Below that each unit of reward takes 600
    // off the 3600 seconds, so {4, 1} leaves 3000 and {2, 2} leaves 2400. The count is compared as
    // it stands: 4 with a reward of 1 is not taken for a full 5.
    const struct {
        int count, reward;
        std::int64_t remaining;
    } cases[] = {{5, 1, 0}, {7, 3, 0}, {4, 1, 3000}, {2, 2, 2400}, {3, 0, 3600}};
    for (const auto& [count, reward, remaining] : cases) {
        UserWealthData::UserGoods goods{.tid = 8, .count = count, .remain_seconds = 3600};
        Store().GoodsRemainSecond(goods, reward);
        EXPECT_EQ(goods.remain_seconds, remaining) << count << " " << reward;
    }
}

TEST_F(InventoryTest, ASubscriptionObservedEarlyFollowsLaterAnswersAndRunsOut) {
    double remaining = -1;
    mInventory.SubscribeSubscribeInfo(
        mOwner, {{.productType = 9, .remainTime = [&](double left) { remaining = left; }}});
    // The product is still unknown, yet the observer hears 0 at once instead of keeping its -1.
    EXPECT_EQ(remaining, 0);

    Store().SetServerTimestamp(400);
    // The answer below writes its end date into the shop's product, so the product has to be
    // listed first.
    Store().Shop().shopData = MakeList<records::ShopData>(R"([{"seq_product": 9}])");
    Store().UserInfoUpdate(*Make<UserWealthData>(R"({"user_info": {"user_month_sub_list": [
        {"seq_product": 9, "start_date": 100, "end_date": 1000, "is_auto_play": true}]}})"));
    // The end at 1000 less the clock's 400.
    EXPECT_EQ(remaining, 600);
    EXPECT_EQ(Store().Shop().shopData[0]->endDate, 1000);
    EXPECT_TRUE(mInventory.hasSubscribe());

    // Moves the clock from 400 to 1001, just past the end at 1000.
    mWorld->Step(601);
    Step(60);
    EXPECT_EQ(remaining, 0);
    EXPECT_FALSE(mInventory.hasSubscribe());
}

TEST_F(InventoryTest, APartialAnswerLeavesTheCountsAndListsItDoesNotCarry) {
    Store().SetServerTimestamp(100);
    Store().SetUserWealthData(Make<UserWealthData>(
        R"({"user_info": {"present": 3, "user_story_free_gem": 2, "user_sns_event_list": [5],
        "user_daily_video_info": {"today_count": 4, "reward_receive_flag_3": "Y"},
        "user_buff_list": [{"buff_name": "CHOICE_DISCOUNT", "seq_title": 0, "end_date": 99},
                           {"buff_name": "ATTENDANCE_REWARD_ADDRATIO", "end_date": 99}]}})"));
    // An answer about something else, a daily video's, leaves the gift badge as it was.
    Store().UserInfoUpdate(*Make<UserWealthData>(R"({"user_info": {"present": null}})"));

    EXPECT_EQ(mInventory.present.Get(), 3);
    EXPECT_EQ(mInventory.userStoryFreeGem.Get(), 2);
    EXPECT_TRUE(Store().AlreadyHaveSnsReward(5));
    EXPECT_EQ(mInventory.dailyFreeGemCount.Get(), 4);
    EXPECT_TRUE(mInventory.dailyFreeGemCompleteList.Get().at("reward_receive_flag_3"));
    // A flag the answer left out is still in the map as false, so at() finds it and does not
    // throw.
    EXPECT_FALSE(mInventory.dailyFreeGemCompleteList.Get().at("reward_receive_flag_6"));
    EXPECT_FALSE(mInventory.buff_choice.Get());
    // The attendance buff counts as held although its end date of 99 lies behind the clock's 100.
    EXPECT_TRUE(mInventory.buff_attend_reward.Get());

    // A 0 is a value and clears the badge, unlike the null above. The gem count, which this answer
    // leaves out, stays at 2.
    Store().UserInfoUpdate(*Make<UserWealthData>(R"({"user_info": {"present": 0}})"));
    EXPECT_EQ(mInventory.present.Get(), 0);
    EXPECT_EQ(mInventory.userStoryFreeGem.Get(), 2);
}

}  // namespace
}  // namespace quillmere::session
