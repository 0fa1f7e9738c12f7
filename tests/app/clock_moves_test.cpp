#include <gtest/gtest.h>

#include "net/network_manager.h"
#include "records/events/gift_data.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"

namespace quillmere::test {
namespace {

bool Paid(drive::Driver& driver, const Poll& claim) {
    return static_cast<bool>(Await(driver, claim));
}

// The service's attendance pays 10 gems on each of the first two days, the post 5 and the
// connection window of 20:30 to 23:30 in Korea 20, which is open at 21:00 there each day.
TEST(ClockMoves, TheWalletIsTheServersAfterTheClockGoesToAndFro) {
    drive::Driver driver;
    ReachQuietLobby(driver);
    driver.Server().SetGems(100);
    auto& net = net::NetworkManager::Instance();
    ASSERT_TRUE(Await(driver, Watch(net.UserWealthData())));
    const auto attendance = [&] {
        const auto board = net.AttendanceData();
        EXPECT_TRUE(Await(driver, Watch(board)));
        const int day = board.Get().value->userAttendance_info->reward_day;
        return Watch(net.AttendanceRewardData(std::to_string(day + 1), false));
    };

    int claims = 0;
    for (int move = 0; move <= 8; ++move) {
        // A day on, a day back: only two days occur.
        if (move > 0) driver.SkipDays(move % 2 == 1 ? 1 : -1);
        driver.RunFor(1);
        claims += Paid(driver, attendance());
        claims += Paid(driver, Watch<std::optional<int>>(net.SnsReward(3)));
        claims += Paid(driver, Watch(net.ConnectEventReward(4)));
        ASSERT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), driver.Server().Gems())
            << "after move " << move;
    }
    EXPECT_EQ(claims, 6);
    EXPECT_EQ(driver.Server().Gems(), 100 + 2 * (10 + 5 + 20));

    // Back once more, then on to a third day.
    driver.MoveClock(std::chrono::hours(-24));
    driver.RunFor(1);
    EXPECT_FALSE(Paid(driver, Watch(net.ConnectEventReward(4))));
    driver.MoveClock(std::chrono::hours(72));
    driver.RunFor(1);
    EXPECT_TRUE(Paid(driver, Watch(net.ConnectEventReward(4))));
    EXPECT_EQ(driver.Server().Gems(), 100 + 2 * (10 + 5 + 20) + 20);
    EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), driver.Server().Gems());
}

// The free spin comes back a while after it was spun, at a moment of the server's clock: a clock
// then set back far makes the wait as long as the server has it, told by any answer.
TEST(ClockMoves, TheFreeSpinsWaitIsTheServersAfterTheClockGoesBack) {
    drive::Driver driver;
    ReachQuietLobby(driver);
    auto& net = net::NetworkManager::Instance();
    const auto& inventory = session::CacheDataManager::Instance().inventory;
    constexpr auto kAhead = std::chrono::hours(24 * 300);
    driver.MoveClock(kAhead);
    driver.RunFor(1);
    ASSERT_TRUE(Await(driver, Watch(net.UserWealthData())));
    ASSERT_TRUE(Await(driver, Watch(net.RouletteObtain())));
    const double wait = inventory.roulette();
    ASSERT_GT(wait, 3600);

    driver.MoveClock(-kAhead);
    driver.RunFor(1);
    ASSERT_TRUE(Await(driver, Watch(net.AttendanceData())));
    const double ahead = std::chrono::duration<double>(kAhead).count();
    EXPECT_NEAR(inventory.roulette(), wait + ahead, 5);
    ASSERT_TRUE(Await(driver, Watch(net.UserWealthData())));
    EXPECT_NEAR(inventory.roulette(), wait + ahead, 5) << "as the wallet has it";

    driver.MoveClock(kAhead);
    driver.RunFor(1);
    ASSERT_TRUE(Await(driver, Watch(net.AttendanceData())));
    EXPECT_NEAR(inventory.roulette(), wait, 5) << "and on again";
}

}  // namespace
}  // namespace quillmere::test
