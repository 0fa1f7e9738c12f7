/*
 * Tests the way features keep documents for a player, using one small feature of its own and one
 * real migration. The two Feature objects are built before the tests run and serve the same path,
 * and the tests call that path like any other. The last test puts an older database in place of
 * the current one and checks both the answers and the stored rows.
 */
#include "server_fixture.h"
#include "standin/server/calls/call.h"
#include "standin/server/state/database.h"

namespace quillmere::standin {
namespace {

// A feature of the tests' own: a tally kept in the player's "tally" document, which refuses
// when asked to after it has counted.
struct Tally {
    int count = 0;
};
// A stored document without the field reads as a count of 0 instead of raising an error.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tally, count)

// Registered before the feature that serves the same path, which must still win.
const Feature kTallyStandIn({{"test/tally",
                              [](Call&) -> Json { throw Refusal(Status::NoSuchItem); }}},
                            Feature::Kind::StandsIn);

// The count is raised through a reference into the call's state, before the check that may refuse.
// Nothing here undoes it, so the tests show that the server drops the change when a call is
// refused.
const Feature kTally({{"test/tally", [](Call& call) -> Json {
                           Tally& tally = call.State<Tally>("tally");
                           ++tally.count;
                           Require(!call.Flag("refuse"), Status::ConditionNotMet);
                           return {{"count", tally.count}};
                       }}});

class ServerFeatures : public ServerTest {
protected:
    ServerFeatures() { LogIn(); }

    // Folds both outcomes into one number: a success gives the count, which starts at 1, and a
    // refusal gives the status negated, such as -1007, so the two cannot be confused.
    int Tallied(bool refuse = false) {
        const Json answer = Post("test/tally", {{"refuse", refuse}});
        return answer["status"] == 1 ? answer["datas"]["count"].get<int>()
                                     : -answer["status"].get<int>();
    }
};

TEST_F(ServerFeatures, AFeaturesDocumentIsKeptOnlyByTheCallsThatSucceed) {
    EXPECT_EQ(Tallied(), 1) << "the feature, not its stand-in, answers";
    EXPECT_EQ(Tallied(true), -1007);
    EXPECT_EQ(Tallied(), 2) << "a refused call stores nothing";

    // Both calls carry seq 99, so the second must repeat the first answer of 3 and not run the
    // feature again.
    const Json resend = {{"refuse", false}, {"seq", 99}};
    EXPECT_EQ(Ask("test/tally", resend)["count"], 3);
    EXPECT_EQ(Ask("test/tally", resend)["count"], 3) << "a resend is not counted again";

    Start();
    EXPECT_EQ(Tallied(), 4) << "kept across restarts";
    LogIn("8");
    EXPECT_EQ(Tallied(), 1) << "each player has a document of their own";
}

TEST_F(ServerFeatures, VideoCountsStoredInsideAnOlderDatabasesProgressAreKept) {
    mServer.reset();
    {
        // What the previous version of the database held: the counts inside the title's progress.
        Database old(mRoot / "data/players.sqlite");
        old.RunScript(
            "DELETE FROM documents; ALTER TABLE players DROP COLUMN service;"
            " ALTER TABLE answers DROP COLUMN subject; PRAGMA user_version = 0;");
        // The day is a whole number of days since the epoch, 19,675 for a clock of 1,700,000,000,
        // so the two videos count as watched today.
        const std::string state = Json{{"chapter", 1},
                                       {"videoRewardChapter", 1},
                                       {"waitVideos", 2},
                                       {"waitVideoDay", mNow / 86'400}}
                                      .dump();
        old.Run("REPLACE INTO progress SELECT id, 1, ? FROM players", {state});
    }
    Start();
    const Json claim = {{"seq_title", 1}, {"seq_chapter", 1}, {"type", "USE"}};
    EXPECT_EQ(StatusOf("video/video", claim), 501) << "both of today's videos were watched";
    EXPECT_EQ(StatusOf("video/video_gift_chapter_clear", claim), 1007);
    const Json title = Ask("usergame/playinfo", {{"seq_title", 1}, {"language", 2}});
    EXPECT_EQ(title["user_title_info_new"]["receive_video_reward_chapter"], 1);

    // Stopped again so that the file can be read directly: the counts must have left the progress
    // row, and the version must have risen from 0 to 4.
    mServer.reset();
    Database migrated(mRoot / "data/players.sqlite");
    const auto rows = migrated.Run("SELECT state FROM progress");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_FALSE(Json::parse(rows.front().Text(0)).contains("waitVideos"));
    EXPECT_EQ(migrated.Run("PRAGMA user_version").front().Number(0), 4);
}

}  // namespace
}  // namespace quillmere::standin
