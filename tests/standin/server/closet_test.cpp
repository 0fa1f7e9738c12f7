#include "server_fixture.h"

namespace quillmere::standin {
namespace {

// Sky (3): Wren (101) has a free top (11); the set 50 holds a sold top (12) and skirt (13).
class ServerCloset : public ServerTest {
protected:
    ServerCloset() { LogIn(); }

    int Equip(const std::string& type, std::int64_t item, std::int64_t set = -1,
              int character = -1) {
        return Post("usergame/dress_equip", {{"seq_title", 3},
                                             {"equip_type", type},
                                             {"equip_item_tid", item},
                                             {"dress_set_tid", set},
                                             {"seq_character", character}})["status"];
    }

    Json PlayInfo() { return Ask("usergame/playinfo", {{"seq_title", 3}, {"language", 2}}); }
    std::int64_t WornTop() { return PlayInfo()["new_title_character_list"][0]["slot_2"]; }
};

TEST_F(ServerCloset, OnlyOwnedPiecesGoOnAndTheServerKeepsWhatIsWorn) {
    EXPECT_EQ(WornTop(), -1) << "an empty slot shows the base look";
    EXPECT_EQ(Equip("TAKE_ON", 12), 3102) << "the sold top is not bought";
    EXPECT_EQ(Equip("TAKE_ON_SET", -1, 50), 3102) << "nor is the set";
    EXPECT_EQ(WornTop(), -1) << "a refusal changes nothing";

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
    std::set<std::int64_t> owned;
    for (const Json& item : play["new_title_item_list"]) {
        owned.insert(item["dress_tid"].get<std::int64_t>());
    }
    EXPECT_EQ(owned, std::set<std::int64_t>{11});
}

TEST_F(ServerCloset, AClassicCharacterGoesBackToItsFirstLook) {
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
