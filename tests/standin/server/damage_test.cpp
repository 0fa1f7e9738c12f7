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
