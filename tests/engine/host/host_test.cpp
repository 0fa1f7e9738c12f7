#include "engine/host/host.h"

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

}  // namespace
}  // namespace quillmere::engine
