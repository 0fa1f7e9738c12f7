#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kDay = 86'400;

class ServerAttendance : public ServerTest {
protected:
    ServerAttendance() {
        SetServiceSection("attendance", {{"gems", {10, 20, 30}}, {"video_factor", 2}});
        Start();
        LogIn();
    }

    Json Board() { return Ask("usergame/attendance"); }
    int Take(int index, bool video = false) {
        return StatusOf("usergame/attendance_obtain", {{"reward_index", std::to_string(index)},
                                                       {"video_view_flag", video ? "Y" : "N"}});
    }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

TEST_F(ServerAttendance, EachDayOfTheMonthIsTakenOnceAndInOrder) {
    const Json board = Board();
    ASSERT_EQ(board["attendance_info"].size(), 3U);
    EXPECT_EQ(board["attendance_info"][1]["rewards_info"][0]["reward_value"], 20);
    EXPECT_EQ(board["userAttendance_info"]["reward_day"], 0);
    EXPECT_FALSE(board["userAttendance_info"].contains("attend_date"));

    const int before = Gems();
    EXPECT_EQ(Take(2), 1101) << "only today's cell";
    EXPECT_EQ(Take(1), 1);
    EXPECT_EQ(Take(1), 507);
    EXPECT_EQ(Take(2), 507) << "one a day";
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(Board()["userAttendance_info"]["attend_date"], mNow.load());
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], 1);

    mNow += kDay;
    EXPECT_EQ(Take(2, true), 1);
    EXPECT_EQ(Gems(), before + 10 + 40) << "a video doubles the day";
    mNow += kDay;
    EXPECT_EQ(Take(3), 1);
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], -1) << "the board is full";
    mNow += kDay;
    EXPECT_EQ(Take(4), 1007);
}

TEST_F(ServerAttendance, TheDayAndTheMonthAreTheServicesOwn) {
    // 2023-11-14 22:13 UTC is still the 14th at UTC-8: two hours later it is the 15th there.
    EXPECT_EQ(Take(1), 1);
    mNow += 2 * 3600;
    EXPECT_EQ(Take(2), 507);
    mNow += 8 * 3600;
    EXPECT_EQ(Take(2), 1);

    // The first of December at UTC-8 starts a new board.
    mNow = 1'701'417'600 + 8 * 3600;
    EXPECT_EQ(Board()["userAttendance_info"]["reward_day"], 0);
    EXPECT_EQ(Take(1), 1);
}

}  // namespace
}  // namespace quillmere::standin
