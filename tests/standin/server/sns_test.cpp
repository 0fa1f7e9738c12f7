#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerSns : public ServerTest {
protected:
    ServerSns() {
        SetServiceSection("sns", {{"events",
                                   {{{"tid", 1}, {"action", 3}, {"gems", 10}},
                                    {{"tid", 2}, {"action", 1}, {"gems", 5}}}}});
        Start();
        LogIn();
    }
    int Claim(int tid) { return StatusOf("usergame/sns_reward", {{"sns_event_tid", tid}}); }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

TEST_F(ServerSns, AFollowPaysOnceAndAPostEachTime) {
    const int before = Gems();
    EXPECT_EQ(Claim(1), 1);
    EXPECT_EQ(Claim(1), 507);
    EXPECT_EQ(Claim(2), 1);
    EXPECT_EQ(Claim(2), 1);
    EXPECT_EQ(Claim(3), 1101);
    EXPECT_EQ(Gems(), before + 20);
    EXPECT_EQ(Ask("usergame/info")["user_info"]["user_sns_event_list"], Json::parse("[1, 2]"));
}

}  // namespace
}  // namespace quillmere::standin
