/*
 * Checks what it costs to rename a character: 20 gems, nothing if the request is marked free, and
 * one charge even if the request is sent twice. Names are read back through a separate request, so
 * the tests see what the server has kept and not just what it answered.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerRenaming : public ServerTest {
protected:
    ServerRenaming() {
        SetServiceSection("album", {{"rename_gems", 20}});
        LogIn();
    }

    static Json Rename(const std::string& name, const char* free) {
        return {{"seq_title", 1},     {"seq_character", 1}, {"seq_chapter", 1},
                {"last_name", "Han"}, {"first_name", name}, {"free_flag", free}};
    }
    std::string FirstName() {
        return Ask("usergame/character",
                   {{"seq_title", 1}, {"action_type", "VIEW"}})["character_list"][0]["first_name"];
    }
};

TEST_F(ServerRenaming, ANameChangeThatIsNotFreeIsPaidForOnce) {
    // One gem short of the price.
    mServer->SetGems(19);
    EXPECT_EQ(StatusOf("usergame/change_character_name", Rename("Mina", "N")), 1002);
    EXPECT_NE(FirstName(), "Mina") << "a refused change changes nothing";

    mServer->SetGems(20);
    Json request = Rename("Mina", "N");
    // Both posts carry the same seq, which marks the second as a resend. The first has used up the
    // 20 gems though its answer is lost, so a second charge could not be paid.
    request["seq"] = 77;
    mServer->AddFault("usergame/change_character_name", "lose-answer");
    EXPECT_EQ(Post("usergame/change_character_name", request), nullptr);
    EXPECT_EQ(Ask("usergame/change_character_name", request)["character_info"]["first_name"],
              "Mina");
    EXPECT_EQ(mServer->Gems(), 0) << "the resend is not charged again";

    // No gems are left at this point, so the success shows that nothing was asked for.
    EXPECT_EQ(StatusOf("usergame/change_character_name", Rename("Ruth", "Y")), 1)
        << "a name the story asks for is free";
    EXPECT_EQ(FirstName(), "Ruth");
    EXPECT_EQ(Ask("game/common_resource")["COST_CHARACTER_NAME_CHANGE"], "20");
}

}  // namespace
}  // namespace quillmere::standin
