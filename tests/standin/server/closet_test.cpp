/*
 * Checks what players may wear and buy in the closet of title 3 and, in the last test, how a
 * character of the classic title 1 changes its look. The constructor adds dresses, a set and shop
 * entries to the title file and only then logs in. Equip() sends a change and gives back just its
 * status, while WornTop() asks for the play info again, so a test sees what the server has stored
 * and not merely what it answered. Entry ids, dress ids and set ids are separate numbers:
 * purchases name an entry, equipping names a dress or a set.
 */
#include <fstream>
#include <sstream>

#include "server_fixture.h"

namespace quillmere::standin {
namespace {

// Sky (3): Wren (101) has a free top (11); the set 50 holds a sold top (12) and skirt (13).
class ServerCloset : public ServerTest {
protected:
    ServerCloset() {
        std::ifstream file(mRoot / "content/titles/sky/title.json");
        std::stringstream text;
        text << file.rdbuf();
        // The file is parsed and extended, not written from nothing, so the title keeps its cast
        // and everything else that the closet refers to, such as character 101.
        Json sky = Json::parse(text.str());
        // A dress without "gems" is free and owned from the start. The other two cost 30 and 20,
        // so the set's full price is 50.
        sky["dresses"] = Json::parse(R"([
            {"id": 11, "character": 101, "slot": 2, "skin": "top_1"},
            {"id": 12, "character": 101, "slot": 2, "skin": "top_2", "gems": 30},
            {"id": 13, "character": 101, "slot": 3, "skin": "bottom_2", "gems": 20}])");
        // Entry 2 sells set 50 as a whole, and its sale of 10 is a percentage taken off: 50 gems
        // become 45.
        sky["closet"] = Json::parse(R"({
            "categories": [{"id": 1, "on": "tab_on_1", "off": "tab_off_1"}],
            "sets": [{"id": 50, "name": "Gala", "items": [12, 13]}],
            "entries": [{"id": 1, "character": 101, "category": 1, "item": 11, "thumbnail": "t"},
                        {"id": 2, "character": 101, "category": 1, "set": 50, "thumbnail": "t",
                         "sale": 10}]})");
        AddFile("titles/sky/title.json", sky.dump());
        LogIn();
    }

    // Each type reads its own id: TAKE_ON and TAKE_OFF the item, TAKE_ON_SET the set, TAKE_ALL_OFF
    // the character. The ids that a type does not use are sent as -1.
    int Equip(const std::string& type, std::int64_t item, std::int64_t set = -1,
              int character = -1) {
        return Post("usergame/dress_equip", {{"seq_title", 3},
                                             {"equip_type", type},
                                             {"equip_item_tid", item},
                                             {"dress_set_tid", set},
                                             {"seq_character", character}})["status"];
    }

    Json PlayInfo() { return Ask("usergame/playinfo", {{"seq_title", 3}, {"language", 2}}); }
    // Reads slot 2, the slot of both tops, of the first character listed.
    std::int64_t WornTop() { return PlayInfo()["new_title_character_list"][0]["slot_2"]; }
};

TEST_F(ServerCloset, OnlyOwnedPiecesGoOnAndTheServerKeepsWhatIsWorn) {
    EXPECT_EQ(WornTop(), -1) << "an empty slot shows the base look";
    // 3102 is the answer for a piece that exists but is not owned; an id that the title does not
    // have gives 1101.
    EXPECT_EQ(Equip("TAKE_ON", 12), 3102) << "the sold top is not bought";
    EXPECT_EQ(Equip("TAKE_ON_SET", -1, 50), 3102) << "nor is the set";
    EXPECT_EQ(WornTop(), -1) << "a refusal changes nothing";

    // Sent through Ask() and not Equip(), because the body of the answer is checked too.
    const Json worn = Ask("usergame/dress_equip", {{"seq_title", 3},
                                                   {"equip_type", "TAKE_ON"},
                                                   {"equip_item_tid", 11},
                                                   {"dress_set_tid", -1},
                                                   {"seq_character", -1}});
    EXPECT_EQ(worn["user_character_equip_info"][0]["slot_2"], 11) << "the answer tells the look";
    EXPECT_EQ(WornTop(), 11);
    EXPECT_EQ(Equip("TAKE_OFF", 11), 1);
    EXPECT_EQ(WornTop(), -1);
    EXPECT_EQ(Equip("TAKE_ON", 11), 1);
    // The top is put on again first, so that this request has something to take off.
    EXPECT_EQ(Equip("TAKE_ALL_OFF", -1, -1, 101), 1);
    EXPECT_EQ(WornTop(), -1);
}

TEST_F(ServerCloset, BadEquipRequestsAreRefused) {
    struct Case {
        const char* type;
        std::int64_t item;
        std::int64_t set;
        int character;
        int status;
    };
    // Dress 99 and set 42 do not exist, which gives 1101. An unknown type and an unknown
    // character, 55, make the request itself bad, which gives 100.
    for (const Case& bad :
         {Case{"TAKE_ON", 99, -1, -1, 1101}, Case{"TAKE_ON_SET", -1, 42, -1, 1101},
          Case{"PUT_ON_EVERYTHING", 11, -1, -1, 100}, Case{"TAKE_ALL_OFF", -1, -1, 55, 100}}) {
        EXPECT_EQ(Equip(bad.type, bad.item, bad.set, bad.character), bad.status) << bad.type;
    }
    EXPECT_EQ(Post("usergame/dress_equip", {{"seq_title", 1},
                                            {"equip_type", "TAKE_ON"},
                                            {"equip_item_tid", 11},
                                            {"dress_set_tid", -1},
                                            {"seq_character", -1}})["status"],
              100)
        << "a classic title puts its looks on through its characters";
}

TEST_F(ServerCloset, OnlyTheFreePiecesAreOwnedAtFirst) {
    const Json play = PlayInfo();
    // The ids are compared as a set, so their order is free, but a sold piece in the list, 12 or
    // 13, fails the test.
    std::set<std::int64_t> owned;
    for (const Json& item : play["new_title_item_list"]) {
        owned.insert(item["dress_tid"].get<std::int64_t>());
    }
    EXPECT_EQ(owned, std::set<std::int64_t>{11});
}

TEST_F(ServerCloset, ASetIsSoldWholeAtItsSaleAndNeverForATicket) {
    // The tid is that of a closet entry: 2 is the entry of set 50, not a dress.
    const auto buy = [](std::int64_t tid, bool ticket) {
        return Json{
            {"seq_title", 3}, {"buy_dress_room_tid", tid}, {"use_ticket_yn", ticket ? "Y" : "N"}};
    };
    // The 100 gems would cover the set, so the refusal that follows comes from the ticket and not
    // from the price.
    mServer->SetGems(100);
    EXPECT_EQ(Post("usergame/dress_buy", buy(2, true))["status"], 100);
    const Json bought = Ask("usergame/dress_buy", buy(2, false));
    EXPECT_EQ(bought["new_item_list"].size(), 2U);
    // The integer arithmetic gives 50 * 90 / 100 = 45, so 55 gems are left. This also shows that
    // the refused ticket purchase cost nothing.
    EXPECT_EQ(mServer->Gems(), 100 - (30 + 20) * 90 / 100);
    EXPECT_EQ(Equip("TAKE_ON_SET", -1, 50), 1);
    EXPECT_EQ(WornTop(), 12);
    EXPECT_TRUE(Ask("usergame/dress_buy", buy(2, false))["new_item_list"].empty())
        << "owned, so nothing is charged again";
    EXPECT_EQ(mServer->Gems(), 55);
}

TEST_F(ServerCloset, AClassicCharacterGoesBackToItsFirstLook) {
    // The status is not looked at here; the first look() below proves that the dress was put on.
    Post("usergame/pay_item", {{"seq_title", 1},
                               {"id", "Dress_Red"},
                               {"item_type", "DRESS"},
                               {"action_type", "SAVE"},
                               {"use_ticket_yn", "N"}});
    const auto look = [&] {
        return Ask(
            "usergame/character",
            {{"seq_title", 1}, {"action_type", "VIEW"}})["character_list"][0]["current_dress"];
    };
    EXPECT_EQ(look(), "Dress_Red");
    // The first number in the id is the character and 0 asks for its first look, which the server
    // reports as "Basic". With 9 in that place no character is found.
    EXPECT_EQ(Post("usergame/pay_item", {{"seq_title", 1},
                                         {"id", "Dress_1_0"},
                                         {"item_type", "DRESS"},
                                         {"action_type", "EDIT"},
                                         {"use_ticket_yn", "N"}})["status"],
              1);
    EXPECT_EQ(look(), "Basic");
    EXPECT_EQ(Post("usergame/pay_item", {{"seq_title", 1},
                                         {"id", "Dress_9_0"},
                                         {"item_type", "DRESS"},
                                         {"action_type", "EDIT"},
                                         {"use_ticket_yn", "N"}})["status"],
              1101)
        << "no such character";
}

}  // namespace
}  // namespace quillmere::standin
