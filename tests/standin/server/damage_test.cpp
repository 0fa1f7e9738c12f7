#include "server_fixture.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

class ServerDamage : public ServerTest {};

TEST_F(ServerDamage, ADamagedDatabaseIsSetAsideAndTheServerStartsAfresh) {
    std::filesystem::create_directories(mRoot / "data");
    const std::string garbage(4096, '\x5a');
    ReplaceFile(mRoot / "data/players.sqlite", garbage);
    LogIn();
    EXPECT_EQ(mServer->Gems(), 20) << "a new player on a new database";
    EXPECT_EQ(ReadWholeFile(mRoot / "data/players.sqlite.damaged"), garbage)
        << "kept for recovery by hand";
    ASSERT_EQ(mWarnings.size(), 1U);
    EXPECT_NE(mWarnings.front().find("damaged"), std::string::npos) << mWarnings.front();
}

}  // namespace
}  // namespace quillmere::standin

namespace quillmere::standin {
namespace {

class ServerNames : public ServerTest {
protected:
    ServerNames() { LogIn(); }

    int Rename(const std::string& first) {
        return StatusOf("usergame/change_character_name",
                        {{"seq_title", 1}, {"seq_character", 1}, {"first_name", first}});
    }
};

TEST_F(ServerNames, ANameWithControlCharactersIsRefused) {
    EXPECT_EQ(Rename("Ann {0} 100%"), 1) << "braces and percent signs are only text";
    for (const std::string& name : {std::string("Ann\nLee"), std::string("Ann\0", 4),
                                    std::string("Ann\tLee"), std::string("Ann\x7f")}) {
        EXPECT_EQ(Rename(name), 100);
    }
    EXPECT_EQ(Rename(std::string(121, 'a')), 100);
}

}  // namespace
}  // namespace quillmere::standin
