// What the player is told when the data folder cannot take the game's files, and that the game
// goes on, with the same player, once it can.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "standin/server/local_server.h"
#include "tests/support/engine/full_disk.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/server_process.h"
#include "tests/support/screens/without_rights.h"
#include "tools/drive/script.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Also the names of the saved folders. Several tests leave the first language at its message and
// go on playing only with the other, so the order matters.
constexpr const char* kLanguages[] = {"en", "ko"};

// A driver on the given data folder; the language should be that of the player saved there, as the
// gems are looked up by it.
drive::DriverOptions In(const fs::path& folder, std::string language = "en") {
    drive::DriverOptions options;
    options.dataDir = folder;
    options.language = std::move(language);
    return options;
}

void AwaitMessage(drive::Driver& driver, std::string_view key) {
    // The text is translated anew at each look, and the key doubles as the name of what is
    // awaited.
    driver.WaitUntil([&] { return Says(ui::TextTranslator::Translate(key)); }, key);
}

/// Each file of the folder, by its path in there.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        // The lock's file and SQLite's write-ahead log and shared memory come and go with whoever
        // has the folder open, so they say nothing of a change to the player's data.
        if (!entry.is_regular_file() || path.ends_with("running.lock") || path.ends_with("-wal") ||
            path.ends_with("-shm")) {
            continue;
        }
        // A test may have taken the right to read away. It is added for good, not put back after
        // the read.
        fs::permissions(entry.path(), fs::perms::owner_read, fs::perm_options::add);
        files[path] = engine::ReadFile(entry.path());
    }
    return files;
}

/// The paths whose bytes differ, or that are only in one of the two.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    // Paths lost or altered come first, then new ones: from {a: 1, b: 2} to {a: 1, b: 3, c: 4}
    // gives b, c.
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != bytes) changed.push_back(path);
    }
    for (const auto& [path, bytes] : after) {
        if (!before.contains(path)) changed.push_back(path);
    }
    return changed;
}

/// A path below `start` of exactly `length` bytes, in names that the system takes.
fs::path PathOfLength(fs::path start, std::size_t length) {
    // A start that is already long enough comes back as it is.
    while (start.native().size() < length) {
        // A separator and a name, which leave either nothing or room for another.
        const std::size_t left = length - start.native().size() - 1;
        // Names stay at 200 bytes or fewer. From 50 bytes to 483, 432 are left, so 200 are taken,
        // then 200 of 231, then the last 30. With 201 left, a name of 200 would leave room for a
        // separator but no name after it; 150 leaves 50 for the next.
        start /= std::string(left <= 200 ? left : left == 201 ? 150 : 200, 'p');
    }
    return start;
}

/// Quits from the window that says what is wrong.
void Quit(drive::Driver& driver) {
    driver.Tap(kQuestionNo);
    driver.WaitUntil([&] { return driver.HasQuit(); }, "the game to quit");
}

/// A player who has reached the lobby once, whose folder each test damages a copy of.
class Storage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sSaved = fs::temp_directory_path() / fmt::format("quillmere-storage-{}", getpid());
        // An earlier process with the same id may have left a folder here.
        engine::RemoveFolder(sSaved);
        // The language that the game first started in stays in its folder.
        for (const char* language : kLanguages) {
            // Each driver ends with its round of the loop, so no game has the folder open when
            // tests copy it.
            drive::Driver driver(In(sSaved / language, language));
            AgreeUntilLobby(driver);
            sGems[language] = driver.Server().Gems();
        }
    }
    static void TearDownTestSuite() { engine::RemoveFolder(sSaved); }

    void SetUp() override {
        // The counter is shared by the whole suite, so each test gets a folder of its own beside
        // the saved one: "-0", "-1" and so on.
        mFolder = sSaved.string() + "-" + std::to_string(sCase++);
        engine::RemoveFolder(mFolder);
        fs::copy(sSaved, mFolder, fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::permissions(mFolder, fs::perms::owner_all, fs::perm_options::add);
        engine::RemoveFolder(mFolder);
    }

    /// Reaches the lobby as the player of the saved folder, who still has every gem.
    static void GoesOnAsTheSamePlayer(drive::Driver& driver) {
        // Yes on the message window is the player's request to try again.
        driver.Tap(kQuestionYes);
        AgreeUntilLobby(driver);
        // The driver must have been started in the language of its folder, or another player's
        // gems are compared.
        EXPECT_EQ(driver.Server().Gems(), sGems[driver.GetOptions().language]);
    }

    /// The language's player, in this test's copy.
    fs::path Saved(const char* language) const { return mFolder / language; }

    static inline fs::path sSaved;
    static inline std::map<std::string, int> sGems;
    static inline int sCase = 0;
    fs::path mFolder;
};

TEST_F(Storage, AFullDiskIsSaidAtTheStartAndTheGameGoesOnOnceThereIsRoom) {
    for (const char* language : kLanguages) {
        const auto before = FilesIn(Saved(language));
        // Made before the driver, so the game meets the full disk from its very first write.
        FullDisk full;
        drive::Driver driver(In(Saved(language), language));
        driver.AllowError("Cannot open");
        driver.AllowError("Cannot save");
        AwaitMessage(driver, "{storage_start_no_room}");
        full.Free();
        driver.SaveScreenshot(drive::ShotFolder() /
                              fmt::format("storage_no_room_{}.png", language));
        // The first language ends here, its driver closing while the message still stands.
        if (language == kLanguages[0]) continue;
        // Compared before the game goes on, since playing writes to these files.
        EXPECT_THAT(Changed(before, FilesIn(Saved(language))), testing::IsEmpty())
            << "nothing is set aside for want of room";
        GoesOnAsTheSamePlayer(driver);
    }
}

TEST_F(Storage, AFullDiskWhileTheGameRunsIsSaidAndAClaimIsMadeOnceOnceThereIsRoom) {
    for (const char* language : kLanguages) {
        drive::Driver driver(In(Saved(language), language));
        ReachQuietLobby(driver);
        const int gems = driver.Server().Gems();
        // Only filled once the lobby is reached, as the start itself needs room; the optional lets
        // the disk be freed in the middle of the round.
        std::optional<FullDisk> full(std::in_place);
        driver.AllowError("Cannot save");
        driver.AllowError("failed");
        const Poll claim = Watch<std::optional<int>>(net::NetworkManager::Instance().SnsReward(1));
        AwaitMessage(driver, "{storage_start_no_room}");
        full.reset();
        // Room alone must not carry the claim out: a second later the gems are still the old sum,
        // and only the player's Yes below sends it on.
        driver.RunFor(1);
        driver.SaveScreenshot(drive::ShotFolder() /
                              fmt::format("storage_no_room_running_{}.png", language));
        EXPECT_EQ(driver.Server().Gems(), gems);

        driver.Tap(kQuestionYes);
        driver.WaitUntil([&] { return claim().has_value(); }, "the claim");
        // The wait ends with any answer, so whether it was a good one is checked apart.
        EXPECT_TRUE(*claim());
        // One claim is worth 10 gems, and the server and the client's own count must both show
        // exactly one.
        EXPECT_EQ(driver.Server().Gems(), gems + 10);
        EXPECT_EQ(session::CacheDataManager::Instance().inventory.gem.Get(), gems + 10);
    }
}

TEST_F(Storage, AFolderThatCannotBeWrittenIsSaidAndQuittingLosesNothing) {
    struct Case {
        const char* path;
        fs::perms rights;
    };
    // Paths are within the player's folder, the last case being that folder itself. The rights
    // replace all others, group's included. Files become read-only or closed; folders can still be
    // listed and entered, but nothing can be made in them.
    const Case cases[] = {
        {"server/players.sqlite", fs::perms::owner_read},
        {"server/players.sqlite", fs::perms::none},
        {"client/preferences.db", fs::perms::owner_read},
        {"client", fs::perms::owner_read | fs::perms::owner_exec},
        {"", fs::perms::owner_read | fs::perms::owner_exec},
    };
    const auto folder = Saved("en");
    // Read before any rights change, as the state that every case must come back to.
    const auto before = FilesIn(folder);
    GiveAway(folder);
    for (const Case& c : cases) {
        {
            // The lesser rights last to the end of this block, so the comparison after it runs
            // with the usual ones.
            const WithoutRights user;
            if (!user.HeldBack()) GTEST_SKIP() << "no user whom the rights of files hold back";
            const auto held = folder / c.path;
            const auto usual = fs::status(held).permissions();
            fs::permissions(held, c.rights);
            {
                // The driver is gone before the rights return, so a late write on its way out
                // still meets the closed file or folder, and the next case starts from the usual
                // rights.
                drive::Driver driver(In(folder));
                driver.AllowError("Cannot open");
                AwaitMessage(driver, "{storage_start_not_writable}");
                Quit(driver);
            }
            fs::permissions(held, usual);
        }
        EXPECT_THAT(Changed(before, FilesIn(folder)), testing::IsEmpty()) << c.path;
    }
}

TEST_F(Storage, AFolderThatCanBeWrittenAgainLetsTheGameGoOn) {
    GiveAway(mFolder);
    for (const char* language : kLanguages) {
        const auto database = Saved(language) / "server/players.sqlite";
        // An optional, because the rights are given up for the picture and taken again before the
        // game goes on.
        std::optional<WithoutRights> user(std::in_place);
        if (!user->HeldBack()) GTEST_SKIP() << "no user whom the rights of files hold back";
        fs::permissions(database, fs::perms::none);
        drive::Driver driver(In(Saved(language), language));
        driver.AllowError("Cannot open");
        AwaitMessage(driver, "{storage_start_not_writable}");
        // Only root may write where the pictures go.
        user.reset();
        driver.SaveScreenshot(drive::ShotFolder() /
                              fmt::format("storage_not_writable_{}.png", language));
        if (language == kLanguages[0]) continue;
        // Taken again so that the game carries on with the rights it started with, and does not
        // succeed merely by being root.
        user.emplace();
        fs::permissions(database, fs::perms::owner_read | fs::perms::owner_write);
        GoesOnAsTheSamePlayer(driver);
    }
}

TEST_F(Storage, AFolderThatCannotBeMadeIsSaidAsSuch) {
    const auto file = mFolder / "file";
    engine::WriteFile(file, "a file");
    // A plain file stands where a parent folder is needed, or the name is 256 bytes, one over the
    // common limit of 255. The two causes must be told apart in what is said.
    const std::pair<fs::path, const char*> cases[] = {
        {file / "data", "{storage_start_not_writable}"},
        {mFolder / std::string(256, 'n'), "{storage_start_path_too_long}"},
    };
    for (const auto& [folder, said] : cases) {
        drive::Driver driver(In(folder));
        driver.AllowError("Cannot open");
        AwaitMessage(driver, said);
        Quit(driver);
    }
    // The file in the way must not have been replaced by a folder.
    EXPECT_EQ(engine::ReadFile(file), "a file");
}

TEST_F(Storage, AFolderOnAPathTooLongForItsDatabasesIsSaidAndNothingIsSetAside) {
    // SQLite takes names of up to 504 bytes, 512 less the room for a journal's suffix: at 483,
    // "/client/preferences.db" still fits and "/server/players.sqlite" does not.
    for (const std::size_t length : {483, 600}) {
        for (const char* language : kLanguages) {
            const auto folder = PathOfLength(mFolder / "long", length);
            // Only the parents are made: the rename below puts the player's folder itself at the
            // full length.
            fs::create_directories(folder.parent_path());
            fs::rename(Saved(language), folder);
            // Taken after the move; paths are relative to the folder, so its long name does not
            // enter the comparison.
            const auto before = FilesIn(folder);
            {
                drive::Driver driver(In(folder, language));
                driver.AllowError("Cannot open");
                AwaitMessage(driver, "{storage_start_path_too_long}");
                // Both lengths show the same message, so one picture for each language is enough.
                if (length == 600) {
                    driver.SaveScreenshot(drive::ShotFolder() /
                                          fmt::format("storage_path_too_long_{}.png", language));
                }
                Quit(driver);
            }
            EXPECT_THAT(Changed(before, FilesIn(folder)), testing::IsEmpty()) << length;
            // Moved back, because the next length starts from the same player.
            fs::rename(folder, Saved(language));
        }
    }
}

TEST_F(Storage, AnotherCopyOrServerOnTheFolderIsSaidAndTheGameGoesOnOnceItHasGone) {
    for (const char* language : kLanguages) {
        for (const bool server : {false, true}) {
            // One of the two is filled in each round, before the driver, so the folder is already
            // taken when the game starts.
            std::optional<engine::FolderLock> copy;
            std::optional<ServerProcess> other;
            if (server) {
                // The server holds only the server folder within the data, while another copy
                // holds the data folder as a whole; the player is told the same for both.
                other.emplace(Saved(language) / "server");
                ASSERT_FALSE(other->url.empty());
            } else {
                copy.emplace(Saved(language));
                ASSERT_TRUE(copy->Held());
            }
            drive::Driver driver(In(Saved(language), language));
            AwaitMessage(driver, "{storage_start_in_use}");
            if (server) {
                driver.SaveScreenshot(drive::ShotFolder() /
                                      fmt::format("storage_in_use_{}.png", language));
            }
            // Resetting the one that is empty does nothing, so both rounds share these lines.
            copy.reset();
            other.reset();
            GoesOnAsTheSamePlayer(driver);
        }
    }
}

TEST_F(Storage, DamagedDataIsSaidAndTheGameGoesOnOnceItIsMended) {
    for (const char* language : kLanguages) {
        const auto server = Saved(language) / "server";
        const auto aside = Saved(language) / "server-kept";
        // The real folder is kept aside and a plain file takes its name, so the damage can be
        // undone without loss.
        fs::rename(server, aside);
        engine::WriteFile(server, "not a folder");
        drive::Driver driver(In(Saved(language), language));
        AwaitMessage(driver, "{storage_start_damaged}");
        driver.SaveScreenshot(drive::ShotFolder() /
                              fmt::format("storage_damaged_{}.png", language));
        if (language == kLanguages[0]) continue;
        // The file has to go first: a folder cannot be renamed onto a plain file.
        fs::remove(server);
        fs::rename(aside, server);
        GoesOnAsTheSamePlayer(driver);
    }
}

}  // namespace
}  // namespace quillmere::test
