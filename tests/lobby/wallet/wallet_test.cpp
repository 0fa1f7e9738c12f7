/*
 * Sets up a wallet on a server clock the test controls and reads the lobby's texts for tickets and
 * gems. ShowBar stores the ticket rules and the wealth before it creates the bar, and TickAt then
 * moves the clock and refreshes the countdown by hand. The gem view is created once and follows
 * later changes in the store.
 */
#include "lobby/wallet/pre_top_bar.h"
#include "support/screens/lobby_test.h"

namespace quillmere::lobby {
namespace {

using namespace engine;

class LobbyWalletTest : public test::LobbyTest {
protected:
    /// Tickets charge up to three, and the server has just told how many there are.
    void ShowBar(int tickets, int chargeSeconds, std::int64_t secondsToFull) {
        Store().itemGoodsData = {std::make_shared<records::ItemGoodsData>(
            records::ItemGoodsData{.tid = 3,
                                   .json_property = "story_ticket",
                                   .charge_count = 1,
                                   .charge_max_count = 3,
                                   .charge_time = chargeSeconds})};
        const auto wealth = std::make_shared<records::UserWealthData>();
        wealth->user_goods_list = {
            std::make_shared<records::UserWealthData::UserGoods>(3, tickets, secondsToFull)};
        Store().SetUserWealthData(wealth);
        mBar = Instantiate("lobby/TopBar", mCanvas)->GetComponent<PreTopBar>();
    }

    // Counts from kNow, not from the previous tick.
    void TickAt(std::int64_t seconds) {
        Store().SetServerTimestamp(static_cast<double>(kNow + seconds));
        mBar->TicketTimer();
    }

    Ref<PreTopBar> mBar;
};

TEST_F(LobbyWalletTest, TheCountdownNeverJumpsBack) {
    ShowBar(1, 3600, 7000);
    // With 1 of 3 tickets, two charges end in 7000 s, so the next ends in 7000 - 3600 = 3400 s.
    // The bar shows two seconds more: 3402 s.
    EXPECT_EQ(TextOf("TicketTime"), "00:56:42");
    TickAt(200);
    mBar->SetActive(false);
    mBar->SetActive(true);
    EXPECT_EQ(TextOf("TicketTime"), "00:53:22");

    TickAt(3402);
    // The ticket is added as the countdown reaches zero, and a second later the next wait stands
    // at 3599 s.
    EXPECT_EQ(TextOf("TicketTime"), "00:00:00");
    EXPECT_EQ(TextOf("btnStoryTicketAll"), "2");
    TickAt(3403);
    EXPECT_EQ(TextOf("TicketTime"), "00:59:59");

    TickAt(kDay);
    EXPECT_EQ(TextOf("btnStoryTicketAll"), "3");
    EXPECT_FALSE(Shows("TicketTime"));
}

TEST_F(LobbyWalletTest, TheCountdownKeepsWholeDaysAsHours) {
    // One ticket is missing, so the whole 89998 s count, and with the two extra seconds they make
    // 90000 s.
    ShowBar(2, 2 * kDay, 25 * 3600 - 2);
    EXPECT_EQ(TextOf("TicketTime"), "25:00:00");
}

TEST_F(LobbyWalletTest, SpendingFromAFullPurseStartsAWholeWait) {
    ShowBar(3, 3600, 0);
    TickAt(1000);
    // The 1000 s spent with a full purse do not shorten the wait: it is 3600 + 2 s from the
    // spending.
    const auto held = Store().userWealthData->GetUserGoods(3);
    held->count = 2;
    Store().GoodsRemainSecond(*held, -1);
    Store().GoodsInfoUpdate(*Store().userWealthData);
    EXPECT_EQ(TextOf("TicketTime"), "01:00:02");
}

TEST_F(LobbyWalletTest, TheGemViewSplitsTheTotalAndWarnsOfExpiry) {
    Instantiate("lobby/Wallet", mCanvas);
    Step();
    test::HoldGems(1203, 5);
    EXPECT_EQ(TextOf("Paid"), "1,203");
    EXPECT_EQ(TextOf("Free"), "5");

    struct Case {
        std::int64_t seconds;
        std::string text;
        bool warns;
    };
    // Units are rounded down: 26 hours give one day, and 40 seconds do not make a minute.
    const Case cases[] = {{26 * 3600, "D-1", true}, {30 * kDay, "D-30", false},
                          {31 * kDay, "", false},   {5 * 3600, "5h left", true},
                          {2400, "40m left", true}, {40, "", false}};
    for (const Case& each : cases) {
        Store().inventory.FreeGemDay.Set(
            DateTime::FromUnixSeconds(kNow + each.seconds).ToString("yyyy-MM-dd HH:mm:ss"));
        // A hidden label counts as empty, whatever text it may still hold.
        EXPECT_EQ(Shows("Day") ? TextOf("Day") : "", each.text);
        EXPECT_EQ(Shows("ExpiryNotice"), each.warns) << each.seconds;
    }
}

}  // namespace
}  // namespace quillmere::lobby
