#include "popups/events/connection_event.h"

#include <gtest/gtest.h>

namespace quillmere::popups {
namespace {

TEST(ConnectionRewardCount, ReadsTheThirdFieldWithoutItsAtSigns) {
    EXPECT_EQ(ConnectionRewardCount("GEM/0/@50"), 50);
    EXPECT_EQ(ConnectionRewardCount("GEM/x/5@0"), 50);
    for (const char* malformed : {"", "GEM", "GEM/0", "GEM/0/many", "GEM/0/@"}) {
        EXPECT_EQ(ConnectionRewardCount(malformed), std::nullopt) << malformed;
    }
}

}  // namespace
}  // namespace quillmere::popups
