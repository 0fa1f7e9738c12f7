#include <gmock/gmock.h>

#include "net/network_manager.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/patient_player.h"

namespace quillmere::test {
namespace {

struct Outage {
    std::string name;
    std::string kind;
    /// The client repeats a request once by itself; only a second failure reaches the player.
    int attempts = 1;
    /// A fault of the next attempt, after those.
    std::string then = {};
};

void PrintTo(const Outage& outage, std::ostream* out) {
    *out << outage.name;
}

const Outage kOutages[] = {
    {"Drop", "drop", 2},    {"Timeout", "timeout"},   {"Http500", "http500"},
    {"Garbage", "garbage"}, {"Refusal", "status:-1"}, {"LostAnswer", "lose-answer", 2},
};

/// Carried out while its answer was lost, then failed by the server on the resend, as a server
/// that was stopped and started again may: only the first answer, asked for again, tells.
const Outage kLostThenServerFailure{"LostThenServerFailure", "lose-answer", 1, "status:-1"};

std::vector<Outage> OutagesOffTheRoad() {
    std::vector<Outage> outages(std::begin(kOutages), std::end(kOutages));
    outages.push_back(kLostThenServerFailure);
    return outages;
}

class MainRoad : public testing::TestWithParam<std::tuple<SampleTitle, Outage>> {};

TEST_P(MainRoad, LeadsToTheChaptersEndAtItsPriceThoughEveryRequestFailsAtFirst) {
    const auto& [title, outage] = GetParam();
    drive::Driver driver;
    driver.AddFault("*", outage.kind, outage.attempts);
    if (outage.kind == "garbage") driver.AllowError("parse error");
    PatientPlayer player(driver, title);

    player.PlayUntil([] { return IsOnScene("Scene_Main"); });
    // Enough to be charged twice.
    driver.Server().SetGems(100);
    player.PlayUntil([&] { return IsOnScene(title.storyScene); });
    // The way home repeats requests of the way in.
    driver.Server().ClearFaults();
    driver.AddFault("*", outage.kind, outage.attempts);
    player.PlayUntil(PatientPlayer::HasFinished);

    EXPECT_EQ(driver.Server().Gems(), 100 - SampleTitle::kPaidAnswerGems);
    for (const char* path : {"auth/login", "usergame/pay_choice", "usergame/chapter_end"}) {
        EXPECT_GT(driver.Server().RequestCount(path), outage.attempts) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, MainRoad,
                         testing::Combine(testing::ValuesIn(kSampleTitles),
                                          testing::ValuesIn(kOutages)),
                         [](const auto& info) {
                             return std::get<0>(info.param).engine + std::get<1>(info.param).name;
                         });

class OffTheRoad : public testing::TestWithParam<std::tuple<Errand, Outage>> {};

TEST_P(OffTheRoad, CountsOnceAndTheWalletIsTheServersThoughTheRequestFailsAtFirst) {
    const auto& [errand, outage] = GetParam();
    drive::Driver driver;
    if (outage.kind == "garbage") driver.AllowError("parse error");
    ReachQuietLobby(driver);
    driver.Server().SetGems(errand.wallet);
    errand.prepare(driver.Server());
    errand.reach(driver);
    ASSERT_TRUE(Await(driver, Watch(net::NetworkManager::Instance().UserWealthData())));
    driver.AddFault(errand.path, outage.kind, outage.attempts);
    if (!outage.then.empty()) driver.AddFault(errand.path, outage.then);

    // A refusal changes nothing, and the player asks again.
    net::Outcome outcome = Await(driver, errand.send());
    if (!outcome && outage.kind.starts_with("status:")) {
        EXPECT_EQ(driver.Server().Gems(), errand.wallet);
        EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), errand.wallet);
        outcome = Await(driver, errand.send());
    }

    ASSERT_TRUE(outcome) << outcome.Code();
    EXPECT_EQ(driver.Server().Gems(), errand.wallet + errand.gems);
    EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), driver.Server().Gems());
    EXPECT_GT(driver.Server().RequestCount(errand.path), outage.attempts);
}

INSTANTIATE_TEST_SUITE_P(Faults, OffTheRoad,
                         testing::Combine(testing::ValuesIn(kErrands),
                                          testing::ValuesIn(OutagesOffTheRoad())),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quillmere::test
