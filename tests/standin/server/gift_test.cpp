/*
 * Tests the life of gifts from arrival through receipt or expiry to deletion. The fixture
 * configures three welcome gifts that last 72, 6 and 24 hours, and the tests move the clock past
 * some of these ends. The gifts are sent when the player first looks at the list, so a test asks
 * for the list before it receives or deletes anything. Gifts are then named by their numbers, 1 to
 * 3 in the configured order.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerGifts : public ServerTest {
protected:
    ServerGifts() {
        SetServiceSection(
            "gifts",
            {{"welcome",
              {{{"key", "hello"}, {"message", {{"en", "Hello"}}}, {"count", 50}, {"hours", 72}},
               {{"key", "night"}, {"message", {{"en", "Night"}}}, {"count", 10}, {"hours", 6}},
               {{"key", "more"}, {"count", 5}, {"hours", 24}}}}});
        Start();
        LogIn();
    }

    // Keeps the order of the answer. The name picks list_receivable or list_passed, the gifts
    // still open and those that expired.
    std::vector<int> Seqs(const char* list) {
        std::vector<int> seqs;
        const Json answer = Ask("usergame/giftlist", {{"list_size", 1}, {"page", 0}});
        for (const Json& gift : answer[list]) {
            seqs.push_back(gift["seq_user_gift"]);
        }
        return seqs;
    }
    int Receive(const char* type, int seq) {
        return StatusOf("usergame/gift_receive", {{"type", type}, {"seq_user_gift", seq}});
    }
    int Gems() { return Ask("usergame/info")["user_goods_list"][0]["count"]; }
};

TEST_F(ServerGifts, AGiftIsReceivedOnceAndOnlyBeforeItExpires) {
    const Json list = Ask("usergame/giftlist", {{"list_size", 1}, {"page", 0}});
    ASSERT_EQ(list["list_receivable"].size(), 3U);
    EXPECT_EQ(list["list_receivable"][0]["message"], "Hello");
    EXPECT_EQ(list["list_receivable"][0]["gift_item"][0]["item_qny"], 50);
    EXPECT_EQ(list["list_receivable"][0]["end_date"], mNow.load() + 72 * 3600);
    EXPECT_EQ(Ask("usergame/info")["user_info"]["present"], 3);

    const int before = Gems();
    // A gift already received gives 507, while an unknown number gives 1101; the balance below
    // rises by 50 only once.
    EXPECT_EQ(Receive("SINGLE", 1), 1);
    EXPECT_EQ(Receive("SINGLE", 1), 507);
    EXPECT_EQ(Receive("SINGLE", 99), 1101);
    EXPECT_EQ(Gems(), before + 50);

    // Seven hours is past the 6 of gift 2 but within the 24 of gift 3, so ALL then pays only 5,
    // and 50 + 5 makes the 55 below. The 10 of gift 2 are lost.
    mNow += 7 * 3600;
    EXPECT_EQ(Seqs("list_passed"), std::vector{2});
    EXPECT_EQ(Receive("SINGLE", 2), 1007) << "expired";
    EXPECT_EQ(Receive("ALL", -1), 1);
    EXPECT_EQ(Gems(), before + 55) << "all that can still be received, and only those";
    EXPECT_EQ(Receive("ALL", -1), 1101);
    EXPECT_EQ(Ask("usergame/info")["user_info"]["present"], 0);
}

TEST_F(ServerGifts, OnlyExpiredGiftsAreDeletedOneOrAllAtOnce) {
    EXPECT_EQ(Seqs("list_receivable"), (std::vector{1, 2, 3})) << "sent on the first look";
    EXPECT_EQ(StatusOf("usergame/gift_delete", {{"seq_user_gift", 2}}), 1101) << "not expired";
    EXPECT_EQ(StatusOf("usergame/gift_delete"), 1101) << "none expired";
    // After 25 hours gifts 2 and 3 have expired and gift 1 has not. Deleting without a number must
    // therefore leave gift 1 in place.
    mNow += 25 * 3600;
    EXPECT_EQ(Seqs("list_passed"), (std::vector{2, 3}));
    EXPECT_EQ(StatusOf("usergame/gift_delete", {{"seq_user_gift", 2}}), 1);
    EXPECT_EQ(Seqs("list_passed"), std::vector{3});
    EXPECT_EQ(StatusOf("usergame/gift_delete"), 1);
    EXPECT_TRUE(Seqs("list_passed").empty());
    EXPECT_EQ(Seqs("list_receivable"), std::vector{1});
}

TEST_F(ServerGifts, EveryAnswerThatChangesTheGiftsSaysHowManyWait) {
    // A missing count reads as -1, so an answer that leaves it out cannot pass for one that says
    // 0.
    const auto count = [](const Json& datas) {
        return datas.value("user_info", Json::object()).value("present", -1);
    };
    EXPECT_EQ(count(Ask("usergame/giftlist", {{"list_size", 1}, {"page", 0}})), 3)
        << "the welcome gifts, sent on the first look";
    EXPECT_EQ(count(Ask("usergame/gift_receive", {{"type", "SINGLE"}, {"seq_user_gift", 1}})), 2);
    mNow += 7 * 3600;
    EXPECT_EQ(count(Ask("usergame/giftlist", {{"list_size", 1}, {"page", 0}})), 1)
        << "one has expired";
    // Still 1, because the deleted gift had expired and was no longer counted as waiting.
    EXPECT_EQ(count(Ask("usergame/gift_delete", {{"seq_user_gift", 2}})), 1);
    EXPECT_EQ(count(Ask("usergame/gift_receive", {{"type", "ALL"}, {"seq_user_gift", -1}})), 0);
}

}  // namespace
}  // namespace quillmere::standin
