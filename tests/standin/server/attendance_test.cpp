/*
 * Checks the monthly board of daily rewards: the order of its days, the limit of one a day, where
 * a day and a month begin, and how videos and a boost raise the gems. Tests move the server's
 * clock through mNow, claim a cell with Take and compare its status and the gems before and after.
 * The shared base only writes the board's settings; each derived fixture starts the server and
 * logs in.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kDay = 86'400;

/// A board of three days, whose video doubles a day.
class AttendanceTest : public ServerTest {
protected:
    // Start is left to the derived fixtures, so that they can add further sections before the
    // server runs.
    AttendanceTest() {
        SetServiceSection("attendance", {{"gems", {10, 20, 30}}, {"video_factor", 2}});
    }

    Json Board() { return Ask("usergame/attendance"); }
    // Returns the status of the answer, where 1 means that the day was taken.
    int Take(int index, bool video = false) {
        return StatusOf("usergame/attendance_obtain", {{"reward_index", std::to_string(index)},
                                                       {"video_view_flag", video ? "Y" : "N"}});
    }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

class ServerAttendance : public AttendanceTest {
protected:
    ServerAttendance() {
        Start();
        LogIn();
    }
};

TEST_F(ServerAttendance, EachDayOfTheMonthIsTakenOnceAndInOrder) {
    const Json board = Board();
    // ASSERT ends the test here if days are missing, because the next lines index into the list.
    ASSERT_EQ(board["attendance_info"].size(), 3U);
    EXPECT_EQ(board["attendance_info"][1]["rewards_info"][0]["reward_value"], 20);
    EXPECT_EQ(board["userAttendance_info"]["reward_day"], 0);
    EXPECT_FALSE(board["userAttendance_info"].contains("attend_date"));

    const int before = Gems();
    EXPECT_EQ(Take(2), 1101) << "only today's cell";
    EXPECT_EQ(Take(1), 1);
    // Once today's cell is taken, this cell and the next one are both refused with 507, unlike the
    // 1101 for reaching ahead.
    EXPECT_EQ(Take(1), 507);
    EXPECT_EQ(Take(2), 507) << "one a day";
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(Board()["userAttendance_info"]["attend_date"], mNow.load());
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], 1);

    mNow += kDay;
    EXPECT_EQ(Take(2, true), 1);
    // The second day is worth 20, and the factor of 2 makes it 40.
    EXPECT_EQ(Gems(), before + 10 + 40) << "a video doubles the day";
    mNow += kDay;
    EXPECT_EQ(Take(3), 1);
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], -1) << "the board is full";
    mNow += kDay;
    // The board has three cells, so a fourth is refused even on a new day.
    EXPECT_EQ(Take(4), 1007);
}

TEST_F(ServerAttendance, TheDayAndTheMonthAreTheServicesOwn) {
    // 2023-11-14 22:13 UTC is still the 14th at UTC-8: two hours later it is the 15th there.
    EXPECT_EQ(Take(1), 1);
    // The clock goes from 14:13 to 16:13 at UTC-8, so it is still the day already taken. Eight
    // more hours make it 00:13 on the 15th.
    mNow += 2 * 3600;
    EXPECT_EQ(Take(2), 507);
    mNow += 8 * 3600;
    EXPECT_EQ(Take(2), 1);

    // The first of December at UTC-8 starts a new board.
    mNow = 1'701'417'600 + 8 * 3600;
    // It is now 08:00 on the first at UTC-8. Two cells were taken in November, yet the count is
    // back at 0 and the first cell is open again.
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], 0);
    EXPECT_EQ(Take(1), 1);
}

class BoostedAttendance : public AttendanceTest {
protected:
    BoostedAttendance() {
        SetServiceSection("shop", Json::parse(R"({"subscription_days": 2, "products": [
          {"seq_product": 5, "tab_id": "SUBSCRIBE", "cost": 0, "limit_value": 1,
           "items": [{"reward_type": "BUFF", "item_qny": 100,
                      "buff": "ATTENDANCE_REWARD_ADDRATIO"}]}]})"));
        // The shop section must be in place before this.
        Start();
        LogIn();
    }
    Json Buffs() { return Ask("usergame/info")["user_info"]["user_buff_list"]; }
};

TEST_F(BoostedAttendance, TheSubscriptionsBoostIsListedAndPaidOnlyWhileItLasts) {
    EXPECT_TRUE(Buffs().empty());
    const int before = Gems();
    EXPECT_EQ(Take(1), 1);
    EXPECT_EQ(Gems(), before + 10);

    Ask("shop/buy_product", {{"seq_product", 5}});
    ASSERT_EQ(Buffs().size(), 1U);
    EXPECT_EQ(Buffs()[0]["buff_name"], "ATTENDANCE_REWARD_ADDRATIO");
    EXPECT_EQ(Buffs()[0]["buff_value"], 100);
    // Bought now with subscription_days at 2, so it ends two days on.
    EXPECT_EQ(Buffs()[0]["end_date"], mNow + 2 * kDay);
    EXPECT_EQ(Gems(), before + 10) << "a boost is no goods";

    mNow += kDay;
    EXPECT_EQ(Take(2, true), 1);
    // The day's 20 gems become 40 with the boost and 80 with the video.
    EXPECT_EQ(Gems(), before + 10 + 80) << "a 100 % boost doubles the day, and the video again";

    // Three days after the purchase the two days are over, so the third cell pays its plain 30.
    mNow += 2 * kDay;
    EXPECT_TRUE(Buffs().empty()) << "the subscription is over";
    EXPECT_EQ(Take(3), 1);
    EXPECT_EQ(Gems(), before + 10 + 80 + 30);
}

}  // namespace
}  // namespace quillmere::standin
