/*
 * Claims the rewards of two configured events and moves mNow to tell a reward paid once from one
 * paid once a day.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerSns : public ServerTest {
protected:
    ServerSns() {
        // Event 1 has action 3 and pays a single time; event 2 has action 1 and pays again on a
        // new day.
        SetServiceSection("sns", {{"events",
                                   {{{"tid", 1}, {"action", 3}, {"gems", 10}},
                                    {{"tid", 2}, {"action", 1}, {"gems", 5}}}}});
        Start();
        LogIn();
    }
    int Claim(int tid) { return StatusOf("usergame/sns_reward", {{"sns_event_tid", tid}}); }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

// mNow (1,700,000,000) is 14:13 of the global service's day.
TEST_F(ServerSns, AFollowPaysOnceAndAPostOnceADayOfTheService) {
    const int before = Gems();
    EXPECT_EQ(Claim(1), 1);
    EXPECT_EQ(Claim(1), 507);
    EXPECT_EQ(Claim(2), 1);
    EXPECT_EQ(Claim(2), 507) << "a post again on the same day";
    EXPECT_EQ(Claim(3), 1101);
    // Two claims were paid, 10 + 5 gems; the refused repeats and the unknown event 3 add nothing.
    EXPECT_EQ(Gems(), before + 15);
    EXPECT_EQ(Ask("usergame/info")["user_info"]["user_sns_event_list"], Json::parse("[1, 2]"));

    mNow += 9 * 3600;  // 23:13
    EXPECT_EQ(Claim(2), 507);
    mNow += 3600;  // past midnight
    EXPECT_EQ(Claim(2), 1);
    EXPECT_EQ(Claim(1), 507);
    EXPECT_EQ(Gems(), before + 20);
}

}  // namespace
}  // namespace quillmere::standin
