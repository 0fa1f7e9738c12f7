#include <gmock/gmock.h>

#include "net/network_manager.h"
#include "net/network_story.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "story/tables/managers/story_item_manager.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/patient_player.h"

namespace quillmere::test {
namespace {

struct Outage {
    std::string name;
    std::string kind;
    /// The client repeats a request once by itself; only a second failure reaches the player.
    int attempts = 1;
};

void PrintTo(const Outage& outage, std::ostream* out) {
    *out << outage.name;
}

const Outage kOutages[] = {
    {"Drop", "drop", 2},    {"Timeout", "timeout"},   {"Http500", "http500"},
    {"Garbage", "garbage"}, {"Refusal", "status:-1"}, {"LostAnswer", "lose-answer", 2},
};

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

/// How a request ended, once it has.
using Poll = std::function<std::optional<net::Outcome>()>;

/// Ends as the call does, but fails a success whose value the client does not hold as `holds`
/// wants.
template <class T>
Poll Watch(net::Call<T> call, std::function<bool(const T&)> holds = [](const T&) { return true; }) {
    return [call, holds]() -> std::optional<net::Outcome> {
        if (!call.IsReady()) return std::nullopt;
        const net::Result<T>& result = call.Get();
        if (result && !holds(result.value)) return net::Outcome{};
        return result;
    };
}

/// A purchase or a claim off the main road, sent from the lobby as its screen sends it.
struct Errand {
    std::string name;
    std::string path;
    /// What it adds to the gems: less than nothing for a purchase.
    int gems = 0;
    std::function<Poll()> send;
    /// What the server must hold before.
    std::function<void(standin::LocalServer&)> prepare = [](auto&) {};
};

void PrintTo(const Errand& errand, std::ostream* out) {
    *out << errand.name;
}

constexpr int kLanternHouse = 1;
constexpr int kStarfallCourier = 5;

const Errand kErrands[] = {
    {"StoryDress", "usergame/pay_item", -15,
     [] {
         const std::string key = "Dress_Harin_Festival";
         return Watch<net::Nothing>(
             net::NetworkStory::Instance().PurchaseItem(Enums::ItemType::DRESS,
                                                        Enums::ActionType::SAVE, false, key),
             [key](auto) {
                 const auto item = tables::StoryItemManager::Instance().GetItem(key);
                 return item && item->available;
             });
     }},
    {"Look", "usergame/pay_base_dress", -10,
     [] { return Watch(net::NetworkStory::Instance().PayBaseDress("Look_Harin_Honey", false)); }},
    {"ClosetDress", "usergame/dress_buy", -30,
     [] {
         return Watch<records::List<records::UserTitleItemData>>(
             net::NetworkManager::Instance().UserBuyDress(kStarfallCourier, 502, false),
             [](const auto& bought) { return bought.size() == 1; });
     }},
    {"Chapter", "usergame/rental_and_possession", -10,
     [] {
         return Watch(net::NetworkManager::Instance().UserRentalChapter(
             kLanternHouse, 2, Enums::WealthType::GEM, Enums::RentalType::TR));
     }},
    {"ChapterVideo", "video/video_gift_chapter_clear", 2,
     [] { return Watch(net::NetworkManager::Instance().ChapterEndReward(kLanternHouse, 1)); },
     [](standin::LocalServer& server) { server.SetChapter(kLanternHouse, 1, true); }},
    {"FollowReward", "usergame/sns_reward", 10,
     [] { return Watch<std::optional<int>>(net::NetworkManager::Instance().SnsReward(1)); }},
};

class OffTheRoad : public testing::TestWithParam<std::tuple<Errand, Outage>> {};

/// Waits for the end of a request, and answers every question that its failure asks with another
/// try.
net::Outcome Await(drive::Driver& driver, const Poll& ended) {
    constexpr int kMostMoves = 3600 * 4;
    for (int moves = 0; moves < kMostMoves; ++moves) {
        if (const auto outcome = ended()) return *outcome;
        for (const drive::Target& button : {kQuestionYes, kErrorOk}) {
            if (Shows(button)) driver.Tap(button);
        }
        driver.RunFor(0.25f);
    }
    throw drive::Failure("the request has no end");
}

TEST_P(OffTheRoad, CountsOnceAndTheWalletIsTheServersThoughTheRequestFailsAtFirst) {
    const auto& [errand, outage] = GetParam();
    drive::Driver driver;
    if (outage.kind == "garbage") driver.AllowError("parse error");
    ReachQuietLobby(driver);
    driver.Server().SetGems(100);
    errand.prepare(driver.Server());
    ASSERT_TRUE(Await(driver, Watch(net::NetworkManager::Instance().UserWealthData())));
    session::CacheDataManager::Instance().seqTitle = kLanternHouse;
    driver.AddFault(errand.path, outage.kind, outage.attempts);

    // A refusal changes nothing, and the player asks again.
    net::Outcome outcome = Await(driver, errand.send());
    if (!outcome && outage.kind.starts_with("status:")) {
        EXPECT_EQ(driver.Server().Gems(), 100);
        EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), 100);
        outcome = Await(driver, errand.send());
    }

    ASSERT_TRUE(outcome) << outcome.Code();
    EXPECT_EQ(driver.Server().Gems(), 100 + errand.gems);
    EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), driver.Server().Gems());
    EXPECT_GT(driver.Server().RequestCount(errand.path), outage.attempts);
}

INSTANTIATE_TEST_SUITE_P(Faults, OffTheRoad,
                         testing::Combine(testing::ValuesIn(kErrands), testing::ValuesIn(kOutages)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace quillmere::test
