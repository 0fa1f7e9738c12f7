/*
 * Exercises how Host saves pictures and opens addresses, with the world stepped by the test.
 * Requests go in through Host::Current() and answers come back through callbacks, which fill local
 * vectors that are compared once the world has been stepped. The last test leaves Host out and
 * drives SystemOpener directly, with shell scripts named xdg-open on its search path in the role
 * of the desktop's own.
 */
#include "engine/host/host.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/host/system_opener.h"

#include "engine/io/files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;
using HostTest = test::WorldTest;

TEST_F(HostTest, TheGalleryKeepsEveryPictureAndAnswersLater) {
    const fs::path gallery = Host::Current().galleryFolder = TempFolder() / "Pictures";
    std::vector<std::optional<fs::path>> answers;
    const auto save = [&](const char* png, const char* album, const char* name) {
        Host::Current().SaveToGallery(png, album, name,
                                      [&](auto file) { answers.push_back(file); });
    };
    // The first two share album and name, so the second must land beside the first as a-2.png. The
    // last two would climb out of the gallery, one by its name and one by its album, and each
    // still gets its answer, an empty one.
    save("first", "Album", "a.png");
    save("second", "Album", "a.png");
    save("third", "Album", "../a.png");
    save("fourth", "..", "a.png");
    EXPECT_TRUE(answers.empty());
    Step(3);

    // An assertion that ends the test, since the lines below dereference the first two answers.
    ASSERT_THAT(answers, testing::ElementsAre(gallery / "Album/a.png", gallery / "Album/a-2.png",
                                              std::nullopt, std::nullopt));
    EXPECT_EQ(ReadFile(*answers[0]), "first");
    EXPECT_EQ(ReadFile(*answers[1]), "second");
}

TEST_F(HostTest, OnlyWebAndMailAddressesReachTheSystem) {
    Tracked listener;
    std::vector<std::string> opened;
    Host::Current().onOpenUrl.Add(listener, [&](const std::string& url) { opened.push_back(url); });
    // The scheme is compared without regard to case, and the address is passed on as written,
    // capitals included.
    for (const char* url : {"file:///etc/passwd", "HTTPS://a.example", "--help", "mailto:a@b"}) {
        Host::Current().OpenUrl(url);
    }
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example", "mailto:a@b"));
}

TEST_F(HostTest, AnAddressThatNothingOpensIsReportedAsNotOpened) {
    std::vector<std::string> tried;
    Host::Current().urlOpener = [&](const std::string& url, std::function<void(bool)> done) {
        tried.push_back(url);
        done(!url.starts_with("mailto:"));
    };
    std::vector<bool> opened;
    for (const char* url : {"https://a.example", "mailto:a@b", "file:///etc/passwd"}) {
        Host::Current().OpenUrl(url, [&](bool answer) { opened.push_back(answer); });
    }
    Step(2);
    EXPECT_THAT(opened, testing::ElementsAre(true, false, false));
    EXPECT_THAT(tried, testing::ElementsAre("https://a.example", "mailto:a@b"));
    // The opener refers to the local vector tried, so it must not stay in place after the test
    // returns.
    Host::Current().urlOpener = nullptr;
}

TEST_F(HostTest, TheSystemOpenerTellsAnAddressThatNothingOpenedWithoutHoldingTheGame) {
    const fs::path bin = TempFolder() / "bin";
    const fs::path said = TempFolder() / "said";
    const fs::path release = TempFolder() / "release";
    // Each script must be named xdg-open, so each gets a folder of its own, and a case picks its
    // script by the folder it searches.
    const auto opener = [&](const char* name, const std::string& script) {
        fs::create_directories(bin / name);
        WriteFile(bin / name / "xdg-open", "#!/bin/sh\n" + script + "\n");
        fs::permissions(bin / name / "xdg-open", fs::perms::owner_all);
        return (bin / name).string();
    };
    // An opener that waits on its browser runs until the test lets it go, so that no case hangs
    // on how long anything takes: those that end are waited for, however loaded the machine.
    constexpr double kForever = 1e9;
    const struct {
        const char* what;
        std::string searchPath;
        double patience;
        bool opened;
    } cases[] = {
        {"no opener on the path", ":" + (TempFolder() / "empty").string(), kForever, false},
        {"an opener that fails", opener("failing", "exit 4"), kForever, false},
        {"an opener killed", opener("killed", "kill -9 $$"), kForever, false},
        {"an opener that opens", opener("working", "printf %s \"$1\" > " + said.string()), kForever,
         true},
        {"an opener that waits on the browser",
         // It also ends once the test's folder has gone, should that come before it saw the word.
         opener("waiting", "while [ ! -e " + release.string() + " ] && [ -d " + bin.string() +
                               " ]; do sleep 0.05; done"),
         0, true},
    };
    for (const auto& each : cases) {
        // With a patience of 0 the waiting script still counts as having opened the address,
        // although it has not ended.
        const SystemOpener open{.searchPath = each.searchPath, .patience = each.patience};
        std::optional<bool> opened;
        open("https://a.example/terms?x=1&y=$(id)", [&](bool answer) {
            EXPECT_FALSE(opened) << each.what << ": told twice";
            opened = answer;
        });
        EXPECT_FALSE(opened) << each.what << ": told before the call returned";
        // This limit only turns a lost answer into a failure instead of an endless loop.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!opened && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(opened, each.opened) << each.what;
    }
    // One argument, untouched by a shell.
    EXPECT_EQ(ReadFile(said), "https://a.example/terms?x=1&y=$(id)");
    // Ends the loop of the waiting script, which looks for this file.
    WriteFile(release, "");
}

}  // namespace
}  // namespace quillmere::engine
