/*
 * Spins a roulette whose outcome is certain until the free turn and the ticket are spent, then
 * moves the clock on to get a turn back. The constructor sets the sections before it starts the
 * server, and the test follows the goods through `usergame/info`.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerRoulette : public ServerTest {
protected:
    ServerRoulette() {
        // With weights 0 and 1 the draw can end in the second slot alone, so index 1 and value 7
        // can be expected without fixing a random seed.
        SetServiceSection("roulette", {{"prizes",
                                        {{{"desc", "gems"}, {"value", 5}, {"weight", 0}},
                                         {{"desc", "gems"}, {"value", 7}, {"weight", 1}}}}});
        // The order matters, as the goods are read by position: gems at 0 and the free turn, id 5,
        // at 2. The list replaces the fixture's own goods.
        SetServiceSection("goods", Json::parse(R"([
            {"id": 1, "kind": "gem", "start": 20, "max": 999},
            {"id": 3, "kind": "story_ticket", "start": 1, "max": 9},
            {"id": 5, "kind": "roulette", "start": 1, "max": 1, "recharge_seconds": 3600,
             "recharge_to": 1},
            {"id": 6, "kind": "roulette_ticket", "start": 1, "max": 9}])"));
        Start();
        LogIn();
    }
    int Spin() { return StatusOf("usergame/roulette_obtain"); }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

TEST_F(ServerRoulette, ASpinTakesTheFreeTurnThenATicketAndPaysTheDrawnSlot) {
    EXPECT_EQ(Ask("game/roulette")["list"].size(), 2U);
    const int before = Gems();
    const Json prize = Ask("usergame/roulette_obtain");
    EXPECT_EQ(prize["reward_index"], 1) << "a slot without weight is never drawn";
    EXPECT_EQ(prize["reward_value"], 7);
    EXPECT_EQ(Gems(), before + 7);
    const Json goods = Ask("usergame/info")["user_goods_list"];
    EXPECT_EQ(goods[2]["count"], 0);
    EXPECT_EQ(goods[2]["remain_seconds"], 3600) << "the free turn comes back";
    EXPECT_EQ(Spin(), 1) << "a ticket";
    EXPECT_EQ(Spin(), 1003) << "no free turn and no ticket";
    // The server's clock stands still unless a test moves it, which is why exactly 3600 seconds
    // remained above and why this step brings the turn back at once.
    mNow += 3600;
    EXPECT_EQ(Spin(), 1);
}

}  // namespace
}  // namespace quillmere::standin
