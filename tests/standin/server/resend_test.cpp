#include "server_fixture.h"

namespace quillmere::standin {
namespace {

/// The paths served here on which the client spends or is given something. It sends each again,
/// under the same "seq", whenever the answer was lost; after a lost session, in the new one.
constexpr const char* kSpendingPaths[] = {
    "usergame/pay_choice",
    "usergame/pay_item",
    "usergame/pay_base_dress",
    "usergame/dress_buy",
    "usergame/collection_item_buy",
    "usergame/ingame_shop/buy_ingame_item",
    "usergame/rental_and_possession",
    "usergame/chapter_start",
    "usergame/illust_obtain_byname",
    "usergame/gift_receive",
    "usergame/attendance_obtain",
    "usergame/roulette_obtain",
    "usergame/sns_reward",
    "usergame/mission/reward_platform_mission",
    "shop/buy_product",
    "shop/product_receive",
    "event/event_reward",
    "video/video",
    "video/video_gift",
    "video/video_gift_daily_get_reward",
    "video/story_energy",
    "video/ad_watching_compleat_reward",
    "video/video_gift_chapter_clear",
};

class ServerResend : public ServerTest {};

TEST_F(ServerResend, EverySpendingPathAnswersAResendInANewSessionWithItsFirstAnswer) {
    LogIn();
    int seq = 5000;
    for (const char* path : kSpendingPaths) {
        const Json request = {{"seq", ++seq},
                              {"seq_title", 1},
                              {"seq_chapter", 1},
                              {"buy_type", "GEM"},
                              {"id", "Dress_Red"}};
        mServer->AddFault(path, "lose-answer");
        EXPECT_EQ(Post(path, request), nullptr) << path;
        const int gems = mServer->Gems();

        LogIn();
        Json again = Post(path, request);
        Json more = Post(path, request);
        ASSERT_TRUE(again.is_object()) << path;
        EXPECT_NE(again["status"], 105) << path << " is served by no feature";
        again.erase("server_time");
        more.erase("server_time");
        EXPECT_EQ(again, more) << path;
        EXPECT_EQ(mServer->Gems(), gems) << path;
        EXPECT_EQ(mServer->RequestCount(path), 3) << path;
    }
}

}  // namespace
}  // namespace quillmere::standin
