/*
 * Checks a title's collection: which items can be bought, what a purchase costs and how its effect
 * changes a factor. The constructor adds a small title of its own and logs in, and the tests then
 * compare the answers to purchases with the play info and with the item file that the play info
 * lists.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr int kTales = 9;

// The four items cover the cases: 1 is held from the start, 2 adds 5 to the factor, 3 takes 2
// away, and 4 has a price but cannot be bought. Titles come per language, as one plain text, or
// not at all.
constexpr const char* kTalesTitle = R"({
  "id": 9, "engine": "classic", "released": "2020-01-01", "name": "Tales", "tagline": "t",
  "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Ann"}],
  "factors": [{"index": 1, "name": "Trust", "character": 1, "max": 100}],
  "chapters": [{"title": "One", "summary": "s"}],
  "collection": [
    {"id": 1, "type": 0, "board": "shell", "x": 40, "y": 80, "title": {"en": "Shell", "ko": "조개"}},
    {"id": 2, "type": 2, "price": 30, "effect": {"factor": 1, "value": 5}, "title": "Lantern"},
    {"id": 3, "type": 2, "price": 10, "effect": {"factor": 1, "type": 2, "value": 2}},
    {"id": 4, "type": 1, "price": 10}]
})";

class ServerCollection : public ServerTest {
protected:
    ServerCollection() {
        AddFile("titles/tales/title.json", kTalesTitle);
        LogIn();
    }

    static Json Buy(int item) { return {{"seq_title", kTales}, {"collection_item_tid", item}}; }
    Json PlayInfo() { return Ask("usergame/playinfo", {{"seq_title", kTales}, {"language", 2}}); }
};

TEST_F(ServerCollection, AnItemIsBoughtOnceAndItsEffectsAddUp) {
    EXPECT_EQ(PlayInfo()["user_title_info_new"]["collection_item_list"], Json::array({1}))
        << "held from the start";

    // One gem short of the price of 30, the closest case that must be refused.
    mServer->SetGems(29);
    EXPECT_EQ(StatusOf("usergame/collection_item_buy", Buy(2)), 1002);
    EXPECT_EQ(mServer->Gems(), 29);

    mServer->SetGems(40);
    Json request = Buy(2);
    // The same "seq" goes out twice, which marks the second request as a resend. The fault drops
    // the first answer after the purchase is made, so the gems go from 40 to 10 once.
    request["seq"] = 4711;
    mServer->AddFault("usergame/collection_item_buy", "lose-answer");
    EXPECT_EQ(Post("usergame/collection_item_buy", request), nullptr);
    const Json bought = Ask("usergame/collection_item_buy", request);
    EXPECT_EQ(mServer->Gems(), 10) << "the resend is not charged again";
    EXPECT_EQ(bought["user_title_info_new"]["collection_item_list"], Json::array({1, 2}));
    EXPECT_EQ(bought["user_unique_factor_list"],
              Json::parse(R"([{"seq_factor": 9001, "value": 5}])"));

    // The factor goes from 5 to 5 - 2 = 3, and the price of 10 uses up the last gems.
    EXPECT_EQ(Ask("usergame/collection_item_buy", Buy(3))["user_unique_factor_list"][0]["value"], 3)
        << "an effect of type 2 takes away";
    EXPECT_EQ(mServer->Gems(), 0);

    mServer->SetGems(100);
    // Item 2 is already bought, 1 and 4 are not for sale, and 9 does not exist. With 100 gems at
    // hand, none of these refusals is about the price.
    const struct {
        int item, status;
    } refusals[] = {{2, 1004}, {1, 1001}, {4, 1001}, {9, 1101}};
    for (const auto& refusal : refusals) {
        EXPECT_EQ(StatusOf("usergame/collection_item_buy", Buy(refusal.item)), refusal.status)
            << refusal.item;
    }
    EXPECT_EQ(mServer->Gems(), 100);

    // Asked for afresh, so the list and the factor come from what the server stored.
    const Json info = PlayInfo();
    EXPECT_EQ(info["user_title_info_new"]["collection_item_list"], Json::array({1, 2, 3}));
    EXPECT_EQ(info["user_unique_factor_list"][0]["value"], 3);
}

TEST_F(ServerCollection, TheHomeFileListsTheItemsInThePlayersLanguage) {
    const Json info = PlayInfo();
    // Stays null if no file name matches; its size is then 0 and the assertion stops the test
    // before an item is read.
    Json items;
    for (const Json& file : info["title_dress_data_info"]) {
        if (file["filename"].get<std::string>().starts_with("COLLECTION_DATA"))
            items = Download(file);
    }
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]["collection_title"], "Shell");
    EXPECT_EQ(items[0]["thumnail_x"], 40);
    EXPECT_EQ(items[0]["acquisition_type"], 0);
    // An item without an effect has an empty list, not a missing key.
    EXPECT_EQ(items[0]["effect_group"], Json::array());
    EXPECT_EQ(items[2]["effect_group"][0]["seq_factor"], 9001);
    EXPECT_EQ(items[2]["effect_group"][0]["effect_type"], 2);
}

}  // namespace
}  // namespace quillmere::standin
