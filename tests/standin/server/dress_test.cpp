/*
 * Tests how costumes and looks are bought, priced, owned and worn, through the server's calls
 * rather than its internals. The fixture rewrites two title files and two service sections before
 * it logs in, and each test then buys by item key in the story or by number in the closet. Results
 * are read back from fresh playinfo answers and from the gem balance. Tests that need other
 * content edit the files again and must then call Start and LogIn once more.
 */
#include <fstream>

#include "server_fixture.h"
#include "standin/server/state/database.h"

namespace quillmere::standin {
namespace {

/// The inn sells a costume, Dress_Red at 12 gems, and a look, Look_Braid at 5; the sky's closet
/// sells dress 301 at 10 gems with 30 % off. The player has 20 gems and two dress tickets.
class ServerDresses : public ServerTest {
protected:
    // Content and settings are written before LogIn. Dress 302 is given no price on purpose: it
    // exists but is not for sale in the closet. The shop history gives the story's purchases
    // action 15 and the closet's 17, which the history test tells apart.
    ServerDresses() {
        Json inn = Json::parse(*Read("titles/inn/title.json"));
        inn["items"].push_back(
            {{"key", "Look_Braid"}, {"name", "Braid"}, {"gems", 5}, {"kind", "look"}});
        AddFile("titles/inn/title.json", inn.dump());
        Json sky = Json::parse(*Read("titles/sky/title.json"));
        sky["dresses"] = Json::parse(R"([
            {"id": 301, "character": 101, "slot": 2, "skin": "top_2", "gems": 10, "sale": 30},
            {"id": 302, "character": 101, "slot": 2, "skin": "top_1"}])");
        AddFile("titles/sky/title.json", sky.dump());
        // Extends the fixture's goods instead of replacing them, so the gems stay defined beside
        // the two tickets.
        Json goods = mService["goods"];
        goods.push_back({{"id", 4}, {"kind", "dress_ticket"}, {"start", 2}, {"max", 99}});
        SetServiceSection("goods", goods);
        SetServiceSection("shop", Json::parse(R"({"history": [
            {"action_id": 15, "path": "usergame/pay_item", "name": "story_item"},
            {"action_id": 17, "path": "usergame/dress_buy", "name": "costume"}]})"));
        LogIn();
    }

    // Reads the file as it stands under the test's root, so a test that edits a title again keeps
    // what the constructor added.
    std::optional<std::string> Read(const std::string& path) const {
        std::ifstream file(mRoot / "content" / path);
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The body of a story purchase in title 1, shared by pay_item and pay_base_dress, so a test
    // can send the same key to either call.
    static Json Buy(const char* key, bool ticket = false) {
        return {{"seq_title", 1},
                {"item_type", "DRESS"},
                {"action_type", "SAVE"},
                {"id", key},
                {"use_ticket_yn", ticket ? "Y" : "N"}};
    }
    // Asks for playinfo anew each time, so it shows what the server holds now and not what a
    // purchase answered.
    Json Hero() {
        return Ask("usergame/playinfo", {{"seq_title", 1}, {"language", 2}})["character_list"][0];
    }
    std::vector<std::string> Owned() {
        return Ask("usergame/playinfo", {{"seq_title", 1}, {"language", 2}})["obtain_item_info"];
    }
};

TEST_F(ServerDresses, ACostumeBoughtInTheStoryIsACostumeInTheGemHistory) {
    Ask("usergame/pay_item", Buy("Dress_Red"));
    // The 20 gems cover both purchases: 12 for the costume leaves 8, and dress 301 at 10 less 30 %
    // costs 7, which leaves 1.
    Ask("usergame/dress_buy",
        {{"seq_title", 3}, {"buy_dress_room_tid", 301}, {"use_ticket_yn", "N"}});
    const Json uses = Ask("usergame/gem_history", {{"type", "USE"}, {"list_size", 1}, {"page", 1}});
    ASSERT_EQ(uses["list"].size(), 2U);
    // The newest use comes first, so entry 0 is the closet's dress and entry 1 the 12-gem costume.
    // That one was bought through pay_item, listed as action 15, yet must be shown as 17.
    EXPECT_EQ(uses["list"][0]["log_type"], 17) << "the closet's dress";
    EXPECT_EQ(uses["list"][1]["gem"], 12);
    EXPECT_EQ(uses["list"][1]["log_type"], 17) << "the story's costume, as the closet's";
}

TEST_F(ServerDresses, ACostumeIsPaidOnceWithGemsOrATicketAndThenWorn) {
    // One gem short of the price of 12, the closest balance that must be refused.
    mServer->SetGems(11);
    EXPECT_EQ(StatusOf("usergame/pay_item", Buy("Dress_Red")), 1002);
    EXPECT_TRUE(Owned().empty()) << "a refused purchase leaves nothing behind";

    mServer->SetGems(20);
    Json request = Buy("Dress_Red");
    // The same seq in both posts marks the second as a resend. The first is carried out but its
    // answer is lost, so 20 - 12 = 8 must hold after both.
    request["seq"] = 900;
    mServer->AddFault("usergame/pay_item", "lose-answer");
    EXPECT_EQ(Post("usergame/pay_item", request), nullptr);
    EXPECT_EQ(Ask("usergame/pay_item", request)["list"][0]["is_obtain"], true);
    EXPECT_EQ(mServer->Gems(), 8) << "the resend is answered, not charged";
    // A new purchase of an owned costume, this time with a ticket: the call succeeds, but the
    // balance and the list of owned items stay as they were.
    Ask("usergame/pay_item", Buy("Dress_Red", true));
    EXPECT_EQ(mServer->Gems(), 8);
    EXPECT_EQ(Owned(), std::vector<std::string>{"Dress_Red"});
    EXPECT_EQ(Hero()["current_dress"], "Dress_Red");
}

TEST_F(ServerDresses, ACostumesEffectsCountOnceFromItsPurchaseOn) {
    Json inn = Json::parse(*Read("titles/inn/title.json"));
    inn["dresses"] = Json::parse(R"([{"id": 501, "character": 1, "slot": 0, "skin": "Dress_Red",
        "effects": [{"factor": 1, "value": 3}]}])");
    AddFile("titles/inn/title.json", inn.dump());
    Json sky = Json::parse(*Read("titles/sky/title.json"));
    // Entry 0 is dress 301. Its effect has type 2, which turns the value 1 into the -1 expected
    // below, while the inn's effect has no type and stays positive.
    sky["dresses"][0]["effects"] = Json::parse(R"([{"factor": 2, "type": 2, "value": 1}])");
    AddFile("titles/sky/title.json", sky.dump());
    // The title files have changed since the constructor logged in, so the server is started again
    // to read them.
    Start();
    LogIn();
    const auto factors = [&](int title) {
        return Ask("usergame/playinfo",
                   {{"seq_title", title}, {"language", 2}})["user_unique_factor_list"];
    };
    EXPECT_TRUE(factors(1).empty());

    // Factor numbers join title and index: factor 1 of title 1 is 1001, and factor 2 of title 3 is
    // 3002.
    const Json trust = Json::array({{{"seq_factor", 1001}, {"value", 3}}});
    EXPECT_EQ(Ask("usergame/pay_item", Buy("Dress_Red"))["user_unique_factor_list"], trust);
    Ask("usergame/pay_item", Buy("Dress_Red"));
    EXPECT_EQ(factors(1), trust) << "owned, so not counted twice";

    const Json bought =
        Ask("usergame/dress_buy",
            {{"seq_title", 3}, {"buy_dress_room_tid", 301}, {"use_ticket_yn", "N"}});
    const Json nerve = Json::array({{{"seq_factor", 3002}, {"value", -1}}});
    EXPECT_EQ(bought["user_unique_factor_list"], nerve);
    EXPECT_EQ(factors(3), nerve);
}

TEST_F(ServerDresses, ATicketPaysForACostumeInPlaceOfGems) {
    const Json bought = Ask("usergame/pay_item", Buy("Dress_Red", true));
    // A single entry of -1 means that the ticket is the only thing taken; a gem charge would add
    // an entry or lower the balance of 20.
    EXPECT_EQ(bought["total_reward_info"]["goods_list"].size(), 1U);
    EXPECT_EQ(bought["total_reward_info"]["goods_list"][0]["count"], -1);
    EXPECT_EQ(mServer->Gems(), 20);
}

TEST_F(ServerDresses, ALookIsSoldOnlyAsALook) {
    // A costume sent to the call for looks gets the same status as a key that does not exist, and
    // nothing is charged: the 15 below is 20 less the 5 of Look_Braid alone.
    EXPECT_EQ(StatusOf("usergame/pay_base_dress", Buy("Dress_Red")), 1101);
    EXPECT_EQ(StatusOf("usergame/pay_base_dress", Buy("Look_Nothing")), 1101);
    Ask("usergame/pay_base_dress", Buy("Look_Braid"));
    EXPECT_EQ(mServer->Gems(), 15);
    Ask("usergame/pay_base_dress", Buy("Look_Braid", true));
    EXPECT_EQ(mServer->Gems(), 15) << "owned, so neither gems nor a ticket are taken";
    EXPECT_EQ(Owned(), std::vector<std::string>{"Look_Braid"});
    EXPECT_EQ(Hero()["current_dress"], "Basic") << "a look is no costume to put on";
}

TEST_F(ServerDresses, TheClosetOfTheActionEngineSellsAtItsSalePrice) {
    const auto buy = [](std::int64_t tid, bool ticket) {
        return Json{
            {"seq_title", 3}, {"buy_dress_room_tid", tid}, {"use_ticket_yn", ticket ? "Y" : "N"}};
    };
    EXPECT_EQ(StatusOf("usergame/dress_buy", buy(302, false)), 1101) << "not sold in the closet";
    EXPECT_EQ(StatusOf("usergame/dress_buy", buy(399, false)), 1101);
    EXPECT_EQ(Ask("usergame/dress_buy", buy(301, false))["new_item_list"][0]["dress_tid"], 301);
    // 10 gems less 30 % is 7, and 20 - 7 = 13. Buying again succeeds with an empty list and takes
    // no gems, even when a ticket is offered.
    EXPECT_EQ(mServer->Gems(), 13);
    EXPECT_TRUE(Ask("usergame/dress_buy", buy(301, true))["new_item_list"].empty());
    EXPECT_EQ(mServer->Gems(), 13);
}

TEST_F(ServerDresses, AClassicClosetSellsASetAtItsSalePriceAndOwnsItsLooksByKey) {
    Json inn = Json::parse(*Read("titles/inn/title.json"));
    inn["dresses"] =
        Json::parse(R"([{"id": 501, "character": 1, "slot": 0, "skin": "Dress_Red"}])");
    // The price is found through a chain: entry 701 names set 601, the set holds dress 501, and
    // that dress's skin is the key of the item Dress_Red at 12 gems. With 25 % off that is 9, so
    // 20 - 9 = 11.
    inn["closet"] = Json::parse(R"({"categories": [],
        "sets": [{"id": 601, "name": "Red set", "items": [501]}],
        "entries": [{"id": 701, "character": 1, "category": 4, "set": 601, "sale": 25,
                     "thumbnail": "red"}]})");
    AddFile("titles/inn/title.json", inn.dump());
    Start();
    LogIn();
    const Json buy = {{"seq_title", 1}, {"buy_dress_room_tid", 701}, {"use_ticket_yn", "N"}};
    EXPECT_EQ(Ask("usergame/dress_buy", buy)["new_item_list"][0]["dress_tid"], 501);
    EXPECT_EQ(mServer->Gems(), 11) << "the look's 12 gems, a quarter off";
    EXPECT_EQ(Owned(), std::vector<std::string>{"Dress_Red"}) << "owned as the story sells it";
    EXPECT_TRUE(Ask("usergame/dress_buy", buy)["new_item_list"].empty());
    Ask("usergame/pay_item", Buy("Dress_Red"));
    EXPECT_EQ(mServer->Gems(), 11) << "the look is not sold again on its own";
}

TEST_F(ServerDresses, APartlyOwnedClassicSetCostsItsOtherPiecesAtItsSale) {
    Json inn = Json::parse(*Read("titles/inn/title.json"));
    inn["items"].push_back(
        {{"key", "Dress_Blue"}, {"name", "Blue dress"}, {"gems", 8}, {"kind", "dress"}});
    inn["dresses"] = Json::parse(R"([{"id": 501, "character": 1, "slot": 0, "skin": "Dress_Red"},
        {"id": 502, "character": 1, "slot": 0, "skin": "Dress_Blue"}])");
    inn["closet"] = Json::parse(R"({"categories": [],
        "sets": [{"id": 601, "name": "Two dresses", "items": [501, 502]}],
        "entries": [{"id": 701, "character": 1, "category": 4, "set": 601, "sale": 25,
                     "thumbnail": "red"}]})");
    AddFile("titles/inn/title.json", inn.dump());
    Start();
    LogIn();
    // Leaves 8 gems. The whole set would cost 20 less 25 %, or 15, which the player could not pay;
    // the missing dress alone costs 8 less 25 %, or 6, and leaves 2.
    Ask("usergame/pay_item", Buy("Dress_Red"));
    ASSERT_EQ(mServer->Gems(), 8);
    const Json buy = {{"seq_title", 1}, {"buy_dress_room_tid", 701}, {"use_ticket_yn", "N"}};
    const Json bought = Ask("usergame/dress_buy", buy)["new_item_list"];
    ASSERT_EQ(bought.size(), 1U) << "only the piece not owned yet";
    EXPECT_EQ(bought[0]["dress_tid"], 502);
    EXPECT_EQ(mServer->Gems(), 2) << "the blue dress's 8 gems, a quarter off";
    EXPECT_TRUE(Ask("usergame/dress_buy", buy)["new_item_list"].empty());
    EXPECT_EQ(mServer->Gems(), 2) << "a set owned whole is not sold again";
}

TEST_F(ServerDresses, CostumesOwnedAndWornInAnOlderDatabasesProgressAreKept) {
    // The server is stopped before its database is opened directly, and the inner scope closes
    // that connection before Start opens the file again.
    mServer.reset();
    {
        Database old(mRoot / "data/players.sqlite");
        // Takes the tables back to an older shape and sets the version to match, so that the next
        // start has to migrate them.
        old.RunScript(
            "DELETE FROM documents; ALTER TABLE players DROP COLUMN service;"
            " ALTER TABLE answers DROP COLUMN subject; PRAGMA user_version = 1;");
        const std::string state =
            Json{{"chapter", 1},
                 {"items", {"Dress_Red", "Main_Choice_1"}},
                 {"characters",
                  Json::array({Json::array({1, {{"renamed", false}, {"dress", "Dress_Red"}}})})}}
                .dump();
        // Writes the old progress for title 1 of each player. The gems are not touched, so a
        // balance still at 20 after the purchase proves that the costume was recognised as owned.
        old.Run("REPLACE INTO progress SELECT id, 1, ? FROM players", {state});
    }
    Start();
    EXPECT_EQ(Hero()["current_dress"], "Dress_Red");
    Ask("usergame/pay_item", Buy("Dress_Red"));
    EXPECT_EQ(mServer->Gems(), 20) << "still owned";
}

}  // namespace
}  // namespace quillmere::standin
