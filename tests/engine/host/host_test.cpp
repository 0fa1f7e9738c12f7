#include "engine/host/host.h"

#include <chrono>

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
    save("first", "Album", "a.png");
    save("second", "Album", "a.png");
    save("third", "Album", "../a.png");
    save("fourth", "..", "a.png");
    EXPECT_TRUE(answers.empty());
    Step(3);

    ASSERT_THAT(answers, testing::ElementsAre(gallery / "Album/a.png", gallery / "Album/a-2.png",
                                              std::nullopt, std::nullopt));
    EXPECT_EQ(ReadFile(*answers[0]), "first");
    EXPECT_EQ(ReadFile(*answers[1]), "second");
}

TEST_F(HostTest, OnlyWebAndMailAddressesReachTheSystem) {
    Tracked listener;
    std::vector<std::string> opened;
    Host::Current().onOpenUrl.Add(listener, [&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"file:///etc/passwd", "HTTPS://a.example", "--help", "mailto:a@b"}) {
        Host::Current().OpenUrl(url);
    }
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example", "mailto:a@b"));
}

TEST_F(HostTest, AnAddressThatNothingOpensIsReportedAsNotOpened) {
    std::vector<std::string> tried;
    Host::Current().urlOpener = [&](const std::string& url) {
        tried.push_back(url);
        return !url.starts_with("mailto:");
    };
    EXPECT_TRUE(Host::Current().OpenUrl("https://a.example"));
    EXPECT_FALSE(Host::Current().OpenUrl("mailto:a@b"));
    EXPECT_FALSE(Host::Current().OpenUrl("file:///etc/passwd"));
    EXPECT_THAT(tried, testing::ElementsAre("https://a.example", "mailto:a@b"));
    Host::Current().urlOpener = nullptr;
}

TEST_F(HostTest, TheSystemOpenerTellsAnAddressThatNothingOpened) {
    const fs::path bin = TempFolder() / "bin";
    const fs::path said = TempFolder() / "said";
    const auto opener = [&](const char* name, const std::string& script) {
        fs::create_directories(bin / name);
        WriteFile(bin / name / "xdg-open", "#!/bin/sh\n" + script + "\n");
        fs::permissions(bin / name / "xdg-open", fs::perms::owner_all);
        return (bin / name).string();
    };
    const struct {
        const char* what;
        std::string searchPath;
        bool opened;
    } cases[] = {
        {"no opener on the path", ":" + (TempFolder() / "empty").string(), false},
        {"an opener that fails", opener("failing", "exit 4"), false},
        {"an opener killed", opener("killed", "kill -9 $$"), false},
        {"an opener that opens", opener("working", "printf %s \"$1\" > " + said.string()), true},
        {"an opener that waits on the browser", opener("waiting", "sleep 5"), true},
    };
    for (const auto& each : cases) {
        const SystemOpener open{.searchPath = each.searchPath,
                                .patience = std::chrono::milliseconds(300)};
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(open("https://a.example/terms?x=1&y=$(id)"), each.opened) << each.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << each.what;
    }
    // One argument, untouched by a shell.
    EXPECT_EQ(ReadFile(said), "https://a.example/terms?x=1&y=$(id)");
}

}  // namespace
}  // namespace quillmere::engine
