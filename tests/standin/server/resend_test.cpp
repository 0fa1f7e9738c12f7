#include <fstream>

#include "server_fixture.h"
#include "standin/server/calls/call.h"

namespace quillmere::standin {
namespace {

/// The game's own settings of the server, so that its goods can be bought and its rewards claimed.
class ServerResend : public ServerTest {
protected:
    ServerResend() {
        std::ifstream file("content/service.json");
        const Json service = Json::parse(file);
        for (const auto& [name, section] : service.items()) SetServiceSection(name, section);
        Start();
    }
};

/// One request with every key that some path reads, each of its type: every path gets past the
/// reading of its keys, and each purchase or claim that these values can make is really made.
Json ProbeKeys() {
    Json keys = {{"seq_title", 1},
                 {"seq_chapter", 1},
                 {"story_type", "MAIN"},
                 {"buy_type", "GEM"},
                 {"id", "Dress_Red"},
                 {"name", "kiss"},
                 {"type", "GEM"},
                 {"action_type", "RENTAL"},
                 {"use_ticket_yn", "N"},
                 {"free_flag", "N"},
                 {"first_name", "Mina"},
                 {"last_name", "Moon"},
                 {"choice", "A"},
                 {"base_choice", "A"},
                 {"script_type", "NORMAL"},
                 {"end_type", "NORMAL"},
                 {"ending_id", ""},
                 {"play_type", "NORMAL"},
                 {"whereCategory", "PLATFORM_MISSION"},
                 {"video_view_flag", "Y"},
                 {"reward_type", "GEM"},
                 {"equip_type", "DRESS"},
                 {"current_dress", ""},
                 {"is_favorite", true},
                 {"language", "English"}};
    for (const char* number : {"seq_product",
                               "seq_user_gift",
                               "seq_character",
                               "sns_event_tid",
                               "shop_tid",
                               "shop_idx",
                               "root_index",
                               "reward_index",
                               "quration_title",
                               "page",
                               "mission_id",
                               "list_size",
                               "gem",
                               "factor_value",
                               "factor_index",
                               "event_id",
                               "equip_item_tid",
                               "dress_set_tid",
                               "dest_chapter",
                               "collection_item_tid",
                               "buy_item_idx",
                               "buy_dress_room_tid"}) {
        keys[number] = 1;
    }
    return keys;
}

// The client sends a request on which it spends or is given something again, under the same
// "seq", whenever the answer was lost. Every path of a session is held to it, so that a new one is
// covered as soon as a feature serves it.
TEST_F(ServerResend, EveryPathOfASessionAnswersAResendWithItsFirstAnswer) {
    LogIn();
    int seq = 5000;
    for (const auto& [served, endpoint] : Feature::Registered()) {
        if (endpoint.access != Endpoint::Access::Session) continue;
        const std::string path(served);
        Json request = ProbeKeys();
        request["seq"] = ++seq;
        mServer->AddFault(path, "lose-answer");
        EXPECT_EQ(Post(path, request), nullptr) << path;
        const int gems = mServer->Gems();

        Json again = Post(path, request);
        Json more = Post(path, request);
        ASSERT_TRUE(again.is_object()) << path;
        again.erase("server_time");
        more.erase("server_time");
        EXPECT_EQ(again, more) << path;
        EXPECT_EQ(mServer->Gems(), gems) << path;
        EXPECT_EQ(mServer->RequestCount(path), 3) << path;
    }
}

// A resend may come in a later session: the player signed in again while its answer was lost.
// Under the same key, the same request is answered as before and another request is carried out.
TEST_F(ServerResend, AResendAfterANewLoginIsAnsweredAsBeforeAndAnotherRequestIsNot) {
    LogIn();
    const std::string path = "usergame/change_character_name";
    Json rename = ProbeKeys();
    rename["seq"] = 7000;
    mServer->AddFault(path, "lose-answer");
    EXPECT_EQ(Post(path, rename), nullptr);
    const int gems = mServer->Gems();
    LogIn();

    const Json again = Post(path, rename);
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["status"], 1);
    EXPECT_EQ(mServer->Gems(), gems) << "a resend is not charged again";

    Json other = rename;
    other["first_name"] = "Hana";
    const Json renamed = Post(path, other);
    EXPECT_EQ(renamed["status"], 1);
    EXPECT_LT(mServer->Gems(), gems) << "another request under a key drawn again is carried out";
    EXPECT_EQ(Post(path, other), renamed) << "and is then the one that the key stands for";
}

}  // namespace
}  // namespace quillmere::standin
