// The game's own executable, as a shell starts it.
#include "support/screens/program.h"

#include "app/options.h"
#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "support/screens/without_rights.h"

namespace quillmere::app {
namespace {

using testing::HasSubstr;

// A fixture for tests that start the real executable: they build shell command lines from these
// two strings and judge a run by its exit status and printed output.
class Program : public test::WorldTest {
protected:
    // The trailing space lets callers put flags or a shell operator straight after it.
    std::string Game() { return "quillmere --data-dir " + TempFolder().string() + " "; }

    // Closing the window unloads the GL driver, whose own tables then look like leaks.
    static constexpr char kHidden[] =
        "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
};

TEST_F(Program, WithoutADisplayItSaysSoInOneLine) {
    // kHidden is left out on purpose: its SDL_VIDEODRIVER=offscreen would give the game a display
    // after all.
    const auto run =
        test::RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Game());
    EXPECT_EQ(run.status, 1);
    // Compared whole, so one extra line of output fails the test.
    EXPECT_EQ(run.output, "quillmere: there is no display to open a window on\n");
}

TEST_F(Program, ABadFlagOrSettingIsNamed) {
    const auto partial = TempFolder() / "partial.toml";
    const std::string local = engine::ReadFile("config/local.toml");
    // Cuts the settings just before the first "probability", so that key and all after it are
    // missing. Were the word no longer in the file, find would give npos, substr would keep
    // everything, and the case would test a complete file.
    engine::WriteFile(partial, local.substr(0, local.find("probability")));
    const std::pair<std::string, std::string> cases[] = {
        {"--size 720", "--size"},
        {"--safe-area 10,x", "--safe-area"},
        {"--lang fr", "--lang"},
        {"--config gone.toml", "gone.toml"},
        {"--config " + partial.string(), "links.probability is missing"},
        {"--set salt", "section.key=value"},
        {"--set prefs.salt=12", "prefs.salt must be"},
        {"--set ads.app_id=12", "ads.app_id must be"},
        {"--set service.global=localhost", "service.global must be"},
    };
    for (const auto& [flags, named] : cases) {
        // A game that accepted the bad flag would run on until timeout ends it with status 124,
        // which also passes the status check; the search for the named flag is what tells the two
        // apart. The inner parentheses make a std::string first, as two character arrays cannot be
        // added.
        const auto run = test::RunProgram(kHidden + ("timeout 60 " + Game()) + flags);
        EXPECT_GT(run.status, 0) << flags;
        EXPECT_THAT(run.output, HasSubstr(named)) << flags;
    }
}

// The script starts the game in the background and polls until the server folder exists or the
// process has gone. It then sends SIGTERM, and the last wait hands the game's own status to the
// shell. A game that did not handle the signal would give 143, that is 128 + 15.
TEST_F(Program, ToldToEndItQuitsInGoodOrder) {
    // Its files appear once its window is open.
    const auto run = test::RunProgram(
        fmt::format("{}{}& while kill -0 $! && [ ! -d {}/server ]; do sleep 0.1; done; "
                    "sleep 1; kill $!; wait $!",
                    kHidden, Game(), TempFolder().string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, testing::Not(HasSubstr("error:")));
}

}  // namespace
}  // namespace quillmere::app

namespace quillmere::app {
namespace {

// The lock's file shows that the first copy holds the folder, so the second starts only then. The
// second's status is stored before kill and wait overwrite $?, and a copy that did not quit would
// give timeout's 124 and not 1.
TEST_F(Program, ASecondCopyOnTheSameDataSaysSoAndQuits) {
    const std::string lock = (TempFolder() / "running.lock").string();
    const auto run =
        test::RunProgram(std::string(kHidden) + "sh -c '" + Game() + "& first=$!; " +
                         "while [ ! -e " + lock + " ]; do sleep 0.1; done; timeout 60 " + Game() +
                         "; status=$?; kill $first; wait $first; exit $status'");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("Quillmere is already running with the data folder"));

    // The first copy made the lock's file: the next first copy is awaited by its own.
    std::filesystem::remove(lock);
    // Only the second copy is given the language, so the Korean message comes from the refused
    // copy's own flag.
    const auto korean =
        test::RunProgram(std::string(kHidden) + "sh -c '" + Game() + "& first=$!; " +
                         "while [ ! -e " + lock + " ]; do sleep 0.1; done; timeout 60 " + Game() +
                         "--lang ko; status=$?; kill $first; wait $first; exit $status'");
    EXPECT_EQ(korean.status, 1);
    EXPECT_THAT(korean.output, HasSubstr("이미 데이터 폴더"));
}

TEST_F(Program, AFolderThatCannotBeUsedIsNotTakenForOneHeldByASecondCopy) {
    namespace fs = std::filesystem;
    // Run as root, the game takes the rights of a user whom the rights of files hold back.
    const passwd* user = test::UserWithoutRights();
    // With no such user the prefix is empty, and the game runs as whoever runs the tests.
    const std::string as = user ? fmt::format("setpriv --reuid={} --regid={} --clear-groups ",
                                              user->pw_uid, user->pw_gid)
                                : "";
    // Lets the other user pass through to the folders below by path, without a right to list this
    // one.
    fs::permissions(TempFolder(), fs::perms::others_exec, fs::perm_options::add);
    const auto root = TempFolder() / "folders";
    engine::WriteFile(root / "file", "a file");
    const auto theirs = root / "theirs";
    fs::create_directories(theirs);
    const auto readOnly = root / "read-only";
    engine::WriteFile(readOnly / "running.lock", "");
    engine::WriteFile(readOnly / "client/preferences.db", "");
    test::GiveAway(root);
    // Another user's, or for a user who is not root, one that they may not enter.
    if (user && lchown(theirs.c_str(), 0, 0) != 0) FAIL() << "cannot give " << theirs << " back";
    // With a switch of user, root keeps the folder to itself; without one, even its owner may not
    // enter.
    fs::permissions(theirs, user ? fs::perms::owner_all : fs::perms::none);
    // As the last run left it, and then made read-only.
    for (const auto& entry : fs::recursive_directory_iterator(readOnly)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    // The iterator visits what is inside the folder but not the folder itself, which needs its own
    // call.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);

    const auto log = TempFolder() / "game.log";
    // In order: a path below a plain file, a name of 256 bytes where file systems commonly take
    // 255, a folder that may not be entered, and one that may not be written.
    for (const fs::path& folder :
         {root / "file" / "data", root / std::string(256, 'n'), theirs, readOnly}) {
        // The game may stay open with its message, so its output goes to a log that is searched up
        // to 600 times, 0.1 seconds apart. The loop ends early on the message or when the game has
        // gone. The shell opens the log before the user is switched, so that user needs no right
        // to it.
        const auto run = test::RunProgram(fmt::format(
            "{}{}quillmere --data-dir '{}' >'{}' 2>&1 & game=$!; for i in $(seq 600); do "
            "grep -q 'data folder cannot be used' '{}' && break; kill -0 $game 2>/dev/null || "
            "break; "
            "sleep 0.1; done; kill $game 2>/dev/null; wait $game; cat '{}'",
            kHidden, as, folder.string(), log.string(), log.string(), log.string()));
        EXPECT_THAT(run.output, HasSubstr("The data folder cannot be used")) << folder;
        EXPECT_THAT(run.output, testing::Not(HasSubstr("already"))) << folder;
    }
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(theirs, fs::perms::owner_all);
}

TEST(DeveloperRun, OnlyAFlagOrASettingMakesOne) {
    EXPECT_FALSE(Options{}.qa);
    // The word may not appear anywhere in the settings, not even in a remark there.
    EXPECT_THAT(engine::ReadFile("config/local.toml"), testing::Not(HasSubstr("panel")))
        << "the shipped settings place no developer panel";
}

}  // namespace
}  // namespace quillmere::app
