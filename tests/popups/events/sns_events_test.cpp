#include "popups/events/sns_events.h"

#include <gtest/gtest.h>

#include "engine/host/host.h"
#include "support/engine/world_test.h"

namespace quillmere::popups {
namespace {

class SnsLinkTest : public test::WorldTest {
protected:
    engine::Tracked mOwner;
};

TEST_F(SnsLinkTest, OnlyWebPagesAreOpened) {
    std::vector<std::string> opened;
    engine::Host::Current().onOpenUrl.Add(mOwner,
                                          [&](const std::string& url) { opened.push_back(url); });
    for (const char* link : {"https://quillmere.example/a", "HTTP://quillmere.example/b"}) {
        EXPECT_TRUE(OpenSnsLink(link)) << link;
    }
    for (const char* link : {"mailto:a@b.example", "file:///etc/passwd", "intent://x", ""}) {
        EXPECT_FALSE(OpenSnsLink(link)) << link;
    }
    EXPECT_EQ(opened.size(), 2U);
}

}  // namespace
}  // namespace quillmere::popups
