/*
 * Checks records whose answers depend on the clock, and on which clock they read. SetUtc moves the
 * server time, and each record compares it in Korean time, nine hours ahead of UTC, or in the
 * running service's time, eight hours behind it for the global one. Most cases therefore sit one
 * second or one hour to either side of a boundary. Missions and connection rewards also look up
 * other records in the store's event state, so those lists are filled first.
 */
#include "records/commerce/shop_data.h"
#include "session/event_state.h"
#include "support/services/store_test.h"

namespace quillmere::records {
namespace {

using engine::DateTime;
using DatedRecordsTest = test::StoreTest;

TEST_F(DatedRecordsTest, ReleaseTextsAreKoreanTimeAndFollowTheService) {
    // The global service reads release_date2, whose 09:00 in Korea is midnight UTC on March 1.
    // After the switch to Korean the unreadable release_date decides, and the story stays hidden.
    const auto story = Make<ScenarioSubData>(
        R"({"display_yn": "Y", "release_date": "soon", "release_date2": "2024-03-01 09:00:00"})");
    SetUtc(DateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_FALSE(story->displayOnOff());
    SetUtc(DateTime(2024, 3, 1));
    EXPECT_TRUE(story->displayOnOff());
    Store().SetLanguage(engine::SystemLanguage::Korean);
    EXPECT_FALSE(story->displayOnOff());
}

TEST_F(DatedRecordsTest, TheDailyRewardCountsForOneWholeDateInServiceTime) {
    ShopData subscription;
    EXPECT_FALSE(subscription.IsGotDailyReward());
    subscription.dailyRewardTimestamp =
        static_cast<double>(DateTime(2024, 3, 5, 9).ToUnixSeconds());

    // The reward was taken at 01:00 on March 5 in service time. That date ends at 08:00 UTC on
    // March 6, and the April case shows that the same day number in another month does not count.
    const std::pair<DateTime, bool> cases[] = {
        {DateTime(2024, 3, 6, 7, 59, 59), true},
        {DateTime(2024, 3, 6, 8), false},
        {DateTime(2024, 4, 5, 9), false},
    };
    for (const auto& [now, taken] : cases) {
        SetUtc(now);
        EXPECT_EQ(subscription.IsGotDailyReward(), taken) << now.ToString();
    }
}

TEST_F(DatedRecordsTest, ConnectionRewardsRunOnKoreanTimeInTheGlobalServiceToo) {
    // The schedule holds only gift ids; the hours come from the gift record, so both lists must be
    // in the store. Id 3 has no record and x is no number, which leaves gift 8 to decide.
    Store().Events().connectEventScheduleDataList =
        MakeList<ConnectEventScheduleData>(R"([{"enable": 1,
        "start_date": "2024-03-01", "end_date": "2024-04-01", "connection_event_array": "[3,x,8]"}])");
    Store().Events().connectEventDataList = MakeList<ConnectEventData>(R"([{"seq_conn_gift": 8,
        "start_date": "2024-03-01", "end_date": "2024-04-01", "start_time": "12:00", "end_time": "14:00:00"}])");
    const auto& schedule = *Store().Events().connectEventScheduleDataList[0];

    // Hours 2, 3 and 9 UTC are 11:00, 12:00 and 18:00 in Korea, so they fall before, at the start
    // of and after the 12:00 to 14:00 window.
    const struct {
        int utcHour;
        bool available, toCome;
    } cases[] = {{2, false, true}, {3, true, true}, {9, false, false}};
    for (const auto& [utcHour, available, toCome] : cases) {
        SetUtc(DateTime(2024, 3, 10, utcHour));
        EXPECT_EQ(Store().Events().IsRewardConnect(), available) << utcHour;
        EXPECT_EQ(schedule.IsCurrentGetReward(), available) << utcHour;
        EXPECT_EQ(schedule.IsYetReward(), toCome) << utcHour;
    }

    // Back inside the window, a completed gift is neither available nor still to come.
    SetUtc(DateTime(2024, 3, 10, 3));
    Store().Events().connectEventCompleteId = {8};
    EXPECT_FALSE(Store().Events().IsRewardConnect() || schedule.IsYetReward());
}

TEST_F(DatedRecordsTest, AMissionWaitsForTheRewardOfItsPredecessor) {
    Parse("mission_event.json",
          R"([{"tid": 1}, {"tid": 2, "quest_value": 5, "clear_mission": 1}])");
    SetUtc(DateTime(2024, 3, 10));
    // The pointer shares its record with the store, so the update below shows through it.
    const auto second = Store().Events().missionEventData[1];
    Store().Events().UpdateMissionEventData(2, 5, DateTime::MaxValue(), DateTime(2024, 3, 10, 9),
                                            false, false);
    EXPECT_EQ(Store().inventory.dailyOfferwallCount.Get(), 5);
    EXPECT_FALSE(second->IsReadyReward());
    // The goal of 5 is already met; only the reward of mission 1, named by clear_mission, was
    // still holding this one back.
    Store().Events().missionEventData[0]->isReward = true;
    EXPECT_TRUE(second->IsReadyReward());
    // Midnight UTC is 09:00 in Korea, so an active time one second later is still ahead.
    second->activeTime = DateTime(2024, 3, 10, 9, 0, 1);
    EXPECT_FALSE(second->IsReadyReward());
}

TEST_F(DatedRecordsTest, AnOlderSaleReadsItsIndexPercentageAndDates) {
    const auto sale = Make<SaleEvent>(
        R"({"sale_type": 3, "sale_cost": 15, "start_date": "2021-03-01T09:00:00+09:00", "end_date": "never"})");
    EXPECT_TRUE(sale->Matches(SaleEvent::SaleType::Ticket));
    EXPECT_FALSE(sale->Matches(SaleEvent::SaleType::Cloth));
    EXPECT_TRUE(Make<SaleEvent>(R"({"sale_type": 0})")->Matches(SaleEvent::SaleType::Cloth));
    // 15 percent off 99 leaves 84.15, which becomes 84.
    EXPECT_EQ(sale->GetDiscountedPrice(99), 84);
    EXPECT_EQ(sale->startDateFormat(), "2021-03-01T00:00:00.000Z");
    // The unreadable end date is logged and does not stop the rest of the record from being used.
    EXPECT_TRUE(TookError("Failed to parse DateTime (never)"));
}

}  // namespace
}  // namespace quillmere::records
