#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <sstream>
#include <thread>

#include "core/prefs/prefs.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/io/files.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "standin/server/local_server.h"
#include "story/action/game_admin.h"
#include "story/classic/scene_story.h"
#include "tests/support/screens/action_chapter.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/patient_player.h"

namespace quillmere::test {
namespace {

using session::DataManager;

constexpr int kKills = 6;
/// So that all the lives together end well before the chapter does.
constexpr int kMostMovesInALife = 45;
constexpr int kGems = 100;
/// About as long as a purchase takes from its request to its end, so that a kill strikes before,
/// during or after it.
constexpr int kMostMicrosecondsToAKill = 20000;
/// A child runs the test from its top, and learns the parent's folder from this variable.
constexpr char kFolderVariable[] = "QUILLMERE_KILL_TEST_FOLDER";

/// The sample chapters number their scripts in reading order.
struct Position {
    static Position Of(const std::string& script, int row) {
        return {engine::ParseInt(script.substr(script.rfind('_') + 1)), row};
    }
    auto operator<=>(const Position&) const = default;

    int script = 0;
    int row = 0;
};

/// None unless a story is playing.
std::optional<Position> CurrentPosition() {
    if (const auto admin = engine::FindComponent<action::GameAdmin>()) {
        if (!admin->IsPlaying()) return std::nullopt;
        return Position::Of(admin->mGameData.Node(), admin->mGameData.CurrentIdx);
    }
    const records::StoryInfo& place = *classic::Scene_Story::mStoryInfo;
    if (place.StoryXmlName.empty()) return std::nullopt;
    return Position::Of(place.StoryXmlName, place.LineIdx);
}

/// A stretch of story that the lives read.
struct Road {
    std::string name;
    SampleTitle title;
    /// What the stretch costs.
    int gems = SampleTitle::kPaidAnswerGems;
    std::function<bool()> finished = PatientPlayer::HasFinished;
    /// Taken wherever it is offered.
    std::optional<drive::Target> answer;
    std::function<void(standin::LocalServer&)> prepare = [](auto&) {};
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

const Road kRoads[] = {
    {"Classic", kSampleTitles[0]},
    {"Action", kSampleTitles[1]},
    // The second and last chapter, through Dispatch's thread and its locked reply, until the story
    // is left.
    {"Messenger", kSampleTitles[1], 10, [] { return !IsOnScene("Scene_Game"); },
     drive::Target{"Choice3"},
     [](standin::LocalServer& server) { server.SetChapter(kActionTitle, 2, false); }},
};

/// A game of its own in `folder`, with its own random seed.
drive::DriverOptions OptionsFor(const std::filesystem::path& folder, int number) {
    drive::DriverOptions options;
    options.dataDir = folder;
    options.seed = number;
    return options;
}

/// One run of the game, from its start to where the last one was killed. Throws when something
/// that was saved has been lost.
class Life {
public:
    Life(const std::filesystem::path& folder, const Road& road, int number)
        : mWitness(folder / "last_save"),
          mDriver(OptionsFor(folder, number)),
          mPlayer(mDriver, road.title, road.answer),
          mRoad(road),
          mNumber(number) {
        mPlayer.PlayUntil([] { return IsOnScene("Scene_Main"); });
        if (number == 0) {
            mDriver.Server().SetGems(kGems);
            road.prepare(mDriver.Server());
        } else if (DataManager::mSetting()[0] != Volume(number - 1) ||
                   mDriver.Server().RequestCount("auth/migration_check") > 0) {
            throw drive::Failure("the settings or the consent are lost");
        }
        DataManager::SetSetting(0, Volume(number));

        // Without a tap, which would move the story on.
        mPlayer.PlayUntil([&] {
            return core::BCSceneManager::Instance().GetSceneName() == road.title.storyScene;
        });
        mDriver.WaitUntil([] { return CurrentPosition().has_value(); }, "the story");
        CheckPosition();
    }

    /// Reads on and saves now and then. The signal comes from another thread, so that it may
    /// strike in the middle of a frame or of a save.
    void ReadUntilKilled() {
        engine::Random random(mNumber);
        for (int moves = random.Range(10, kMostMovesInALife); moves > 0; --moves) {
            mPlayer.Move();
            if (random.Value() < 0.2f) Save();
        }
        const std::jthread killer([delay = std::chrono::microseconds(random.Range(0, 5000))] {
            std::this_thread::sleep_for(delay);
            kill(getpid(), SIGKILL);
        });
        for (int moves = 0; moves < 3; ++moves) {
            if (mNumber % 2 == 1) Save();
            mPlayer.Move();
        }
    }

    /// Gives the gems that are left.
    int ReadToTheEnd() {
        mPlayer.PlayUntil(mRoad.finished);
        return mDriver.Server().Gems();
    }

private:
    static float Volume(int number) { return static_cast<float>(number) / 16; }

    /// Both engines save when the player switches away.
    void Save() {
        const auto admin = engine::FindComponent<action::GameAdmin>();
        const Position saved =
            admin ? Position::Of(admin->mGameData.Node(), admin->mGameData.CurrentIdx)
                  : CurrentPosition().value();
        mDriver.PauseAndResume();
        engine::WriteFile(mWitness, fmt::format("{} {}", saved.script, saved.row));
    }

    void CheckPosition() const {
        Position saved;
        std::istringstream(engine::TryReadFile(mWitness).value_or("")) >> saved.script >> saved.row;
        const Position now = CurrentPosition().value();
        if (now >= saved) return;
        throw drive::Failure(fmt::format("saved at {}/{}, but resumed at {}/{}", saved.script,
                                         saved.row, now.script, now.row));
    }

    std::filesystem::path mWitness;
    drive::Driver mDriver;
    PatientPlayer mPlayer;
    const Road& mRoad;
    int mNumber;
};

/// The lives of one test share a folder.
template <class Param>
class Killing : public testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        // The game has threads, so a child is a new program and no mere copy of this one.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto folder =
            std::filesystem::temp_directory_path() / fmt::format("quillmere-kill-{}", getpid());
        setenv(kFolderVariable, folder.c_str(), /*overwrite=*/0);
        mFolder = getenv(kFolderVariable);
    }
    void TearDown() override { engine::RemoveFolder(mFolder); }

    std::filesystem::path mFolder;
};

using Killed = Killing<Road>;

TEST_P(Killed, TheGameResumesNoEarlierThanItsLastSaveWithItsSettings) {
    for (int life = 0; life < kKills; ++life) {
        ASSERT_EXIT(Life(mFolder, GetParam(), life).ReadUntilKilled(),
                    testing::KilledBySignal(SIGKILL), "")
            << "in life " << life;
    }
    EXPECT_EQ(Life(mFolder, GetParam(), kKills).ReadToTheEnd(), kGems - GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(Faults, Killed, testing::ValuesIn(kRoads),
                         testing::PrintToStringParamName());

/// Kills a game while a purchase or a claim is on its way, again and again, and checks each time
/// that the server counted it at most once and that the game shows the server's wallet. Throws
/// when either is wrong.
class Errands {
public:
    Errands(const std::filesystem::path& folder, const Errand& errand, int number)
        : mDriver(OptionsFor(folder, number)), mErrand(errand), mNumber(number) {
        ReachQuietLobby(mDriver);
        if (number == 0) {
            mDriver.Server().SetGems(errand.wallet);
            errand.prepare(mDriver.Server());
        }
        errand.reach(mDriver);
        if (!Await(mDriver, Watch(net::NetworkManager::Instance().UserWealthData()))) {
            throw drive::Failure("the wallet could not be had");
        }
        const int gems = mDriver.Server().Gems();
        if (gems != errand.wallet && gems != errand.wallet + errand.gems) {
            throw drive::Failure(fmt::format("the server holds {} gems", gems));
        }
        if (session::CacheDataManager::Instance().inventory.gem.Get() != gems) {
            throw drive::Failure("the game's wallet is not the server's");
        }
    }

    /// Sends the request, and again if it is done before the signal comes from another thread.
    void AskUntilKilled() {
        engine::Random random(mNumber);
        const std::jthread killer(
            [delay = std::chrono::microseconds(random.Range(0, kMostMicrosecondsToAKill))] {
                std::this_thread::sleep_for(delay);
                kill(getpid(), SIGKILL);
            });
        while (true) Await(mDriver, mErrand.send());
    }

    /// Asks once more, which the server refuses or does without counting it again, and gives the
    /// gems.
    int AskAgain() {
        Await(mDriver, mErrand.send());

        return mDriver.Server().Gems();
    }

private:
    drive::Driver mDriver;
    const Errand& mErrand;
    int mNumber;
};

using KilledWhileAsking = Killing<Errand>;

TEST_P(KilledWhileAsking, TheServerCountsThePurchaseOrClaimOnceAndTheGameShowsItsWallet) {
    for (int life = 0; life < kKills; ++life) {
        ASSERT_EXIT(Errands(mFolder, GetParam(), life).AskUntilKilled(),
                    testing::KilledBySignal(SIGKILL), "")
            << "in life " << life;
    }
    EXPECT_EQ(Errands(mFolder, GetParam(), kKills).AskAgain(), GetParam().wallet + GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(Faults, KilledWhileAsking, testing::ValuesIn(kErrands),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillmere::test
