/*
 * Checks that the server survives trouble with its stored files: damaged databases, a folder where
 * a file belongs, a full disk and a database locked by someone else. Most tests stop the server,
 * change the files under mRoot and start it again, since a file must not be swapped while the
 * server has it open. What cannot be read is moved aside under another name, while a disk that is
 * only full must leave the database where it is. A second fixture at the end checks which
 * character names are accepted.
 */
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "server_fixture.h"
#include "standin/server/state/database.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

class ServerDamage : public ServerTest {};

TEST_F(ServerDamage, ADamagedDatabaseIsSetAsideAndTheServerStartsAfresh) {
    // The data folder is made here, so that the garbage is in place before the login needs the
    // database.
    std::filesystem::create_directories(mRoot / "data");
    const std::string garbage(4096, '\x5a');
    ReplaceFile(mRoot / "data/players.sqlite", garbage);
    LogIn();
    EXPECT_EQ(mServer->Gems(), 20) << "a new player on a new database";
    EXPECT_EQ(ReadWholeFile(mRoot / "data/players.sqlite.damaged"), garbage)
        << "kept for recovery by hand";
    ASSERT_EQ(mWarnings.size(), 1U);
    EXPECT_NE(mWarnings.front().find("damaged"), std::string::npos) << mWarnings.front();
}

TEST_F(ServerDamage, EachDamagedDatabaseIsKeptApartAndTheNextLoginIsToldOnce) {
    const Json login = {{"playerToken", "secret-token"},
                        {"id", "7"},
                        {"login_type", "QUIB"},
                        {"language", "English"}};
    // Logs in and gives the notice, or an empty text if the answer has none.
    const auto told = [&] {
        return Ask("auth/login", login)["user_info"].value("progress_kept_aside", "");
    };
    mServer.reset();
    std::filesystem::create_directories(mRoot / "data");
    // Two different fills, so that a copy overwritten by the other or stored under the wrong name
    // shows up.
    const std::string first(4096, '\x5a'), second(4096, '\x3c');
    ReplaceFile(mRoot / "data/players.sqlite", first);
    Start();
    EXPECT_EQ(told(), "y");
    EXPECT_EQ(told(), "") << "once";

    mServer.reset();
    ReplaceFile(mRoot / "data/players.sqlite", second);
    Start();
    EXPECT_EQ(told(), "y");
    EXPECT_EQ(ReadWholeFile(mRoot / "data/players.sqlite.damaged"), first) << "not replaced";
    EXPECT_EQ(ReadWholeFile(mRoot / "data/players.sqlite.2.damaged"), second);

    mServer.reset();
    Start();
    EXPECT_EQ(told(), "") << "a sound database tells nothing";
    // The warnings add up over the restarts: one for each damaged database and none for the sound
    // one.
    EXPECT_EQ(mWarnings.size(), 2U);
}

TEST_F(ServerDamage, AFolderInThePlaceOfACatalogueFileIsSetAsideAndTheFileMadeAgain) {
    mServer.reset();
    const auto file = mRoot / "data/catalogue/item_goods_management.json";
    // The folder is not empty, so a file cannot simply be renamed over it. The name with
    // ".partial" is blocked by a folder as well.
    std::filesystem::create_directories(file / "unexpected");
    std::filesystem::create_directories(file.string() + ".partial");
    Start();
    LogIn();
    EXPECT_TRUE(Get("/content/catalogue/item_goods_management.json").has_value());
    EXPECT_TRUE(ReadWholeFile(file).has_value()) << "made again";
    // The inner folder is still there, so the whole folder was moved and not deleted.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged/unexpected"));
}

TEST_F(ServerDamage, AFullDiskKeepsTheDatabaseAndFailsRequestsUntilThereIsRoom) {
    LogIn();
    // Stored while there is still room; the last check looks for these 35 gems.
    mServer->SetGems(35);
    mServer.reset();
    // No file of this process may grow: a full disk, as far as the server can tell.
    std::signal(SIGXFSZ, SIG_IGN);
    // Growing a file past the limit raises SIGXFSZ, which would end the process; with the signal
    // ignored, the write fails with an error instead.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit none = before;
    // Only the soft limit is lowered, because a process without privileges cannot raise its hard
    // limit again.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    // SQLite needs these two files in WAL mode, so with them gone it has to make them anew, which
    // the limit prevents.
    std::filesystem::remove(mRoot / "data/players.sqlite-shm");
    std::filesystem::remove(mRoot / "data/players.sqlite-wal");
    // Nor can the port be remembered for the next start.
    std::filesystem::remove(mRoot / "data/port");
    Start();
    const int refused = StatusOf("auth/login", {{"playerToken", "secret-token"},
                                                {"id", "7"},
                                                {"login_type", "QUIB"},
                                                {"language", "English"}});
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // may go to a file.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(refused, -1) << "a server error, which the game offers to try again";
    // A failed write must not be taken for damage, or the player's progress would be set aside.
    EXPECT_FALSE(std::filesystem::exists(mRoot / "data/players.sqlite.damaged"));
    ASSERT_FALSE(mWarnings.empty());
    EXPECT_NE(mWarnings.front().find("until it can be written"), std::string::npos)
        << mWarnings.front();
    LogIn();
    EXPECT_EQ(mServer->Gems(), 35) << "the same player, once there is room";
}

TEST_F(ServerDamage, ARequestWaitsABoundedTimeForAnotherHoldOnTheDatabase) {
    const Json login = {{"playerToken", "secret-token"},
                        {"id", "7"},
                        {"login_type", "QUIB"},
                        {"language", "English"}};
    LogIn();
    // Such as a developer looking into the file while the server runs.
    Database other(mRoot / "data/players.sqlite");
    // Takes SQLite's write lock, sends a login while another thread waits to let go, and returns
    // the login's status and how long it took.
    const auto heldFor = [&](std::chrono::milliseconds time) {
        other.RunScript("BEGIN IMMEDIATE");
        std::thread release([&] {
            std::this_thread::sleep_for(time);
            other.RunScript("COMMIT");
        });
        const auto start = std::chrono::steady_clock::now();
        const int status = StatusOf("auth/login", login);
        // Measured before the join, which would otherwise add the rest of the hold to a request
        // that gave up early.
        const auto waited = std::chrono::steady_clock::now() - start;
        release.join();
        return std::pair(status, waited);
    };
    const auto [brief, waitedBriefly] = heldFor(std::chrono::milliseconds(300));
    EXPECT_EQ(brief, 1) << "answered once the other has let go";
    // Less than the 300 ms of the hold, because the thread may have begun its sleep before the
    // clock was read.
    EXPECT_GE(waitedBriefly, std::chrono::milliseconds(250));
    const auto [longer, waited] = heldFor(std::chrono::seconds(4));
    EXPECT_EQ(longer, -1) << "given up before the other lets go";
    EXPECT_GE(waited, std::chrono::seconds(1));
    // Giving up leaves nothing behind: the same login works once the lock is free.
    EXPECT_EQ(StatusOf("auth/login", login), 1);
}

}  // namespace
}  // namespace quillmere::standin

namespace quillmere::standin {
namespace {

// Logs in once, then renames character 1 of title 1 with whatever text a test gives.
class ServerNames : public ServerTest {
protected:
    ServerNames() { LogIn(); }

    int Rename(const std::string& first) {
        return StatusOf("usergame/change_character_name",
                        {{"seq_title", 1}, {"seq_character", 1}, {"first_name", first}});
    }
};

TEST_F(ServerNames, ANameWithControlCharactersIsRefused) {
    EXPECT_EQ(Rename("Ann {0} 100%"), 1) << "braces and percent signs are only text";
    // The name with a zero byte needs its length, 4, since the text would otherwise end before
    // that byte. The last name holds DEL, a control character that lies above the printable ones.
    for (const std::string& name : {std::string("Ann\nLee"), std::string("Ann\0", 4),
                                    std::string("Ann\tLee"), std::string("Ann\x7f")}) {
        EXPECT_EQ(Rename(name), 100);
    }
    // Plain letters only, so it is the length of 121 that is refused.
    EXPECT_EQ(Rename(std::string(121, 'a')), 100);
}

}  // namespace
}  // namespace quillmere::standin
