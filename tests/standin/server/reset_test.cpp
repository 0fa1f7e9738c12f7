/*
 * Walks one player through chapter 1 with a saved choice, starts chapter 2, jumps back, and checks
 * by position, status and factors what may be started next. The requests build on the progress
 * that earlier ones leave on the server, so their order is part of the test.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerReset : public ServerTest {
protected:
    ServerReset() { LogIn(); }

    // Without `play` the body is an ordinary start, "NOW"; the jumps pass "JUMP" and differ in
    // nothing else.
    Json Chapter(int chapter, const char* play = "NOW") const {
        return {{"seq_title", 1},
                {"seq_chapter", chapter},
                {"story_type", "MAIN"},
                {"play_type", play}};
    }
    Json Position() {
        return Ask("usergame/playinfo", {{"seq_title", 1}, {"language", 2}})["user_title_info_new"];
    }
};

TEST_F(ServerReset, AJumpGoesBackToAReachedChapterOnItsRoute) {
    // Chapter 2 exists but has not been reached, hence 1007; chapters 0 and 3, outside the title's
    // two, give 702 below.
    EXPECT_EQ(StatusOf("usergame/chapter_start", Chapter(2, "JUMP")), 1007) << "not reached yet";

    Ask("usergame/chapter_start", Chapter(1));
    Json choice = Chapter(1);
    // `choice` names the third branch of the fixture's English scenario 1_1, the one that carries
    // `1+10`.
    choice.update({{"action_type", "SAVE"},
                   {"script_type", "NORMAL"},
                   {"base_choice", "UlvoStoryScenario_1_1_2"},
                   {"choice", "UlvoStoryScenario_1_3"},
                   {"id", "-2"},
                   {"factor", "99,99,99"}});
    Ask("usergame/pay_choice", choice);
    Ask("usergame/chapter_end", {{"seq_title", 1},
                                 {"seq_chapter", 1},
                                 {"story_type", "MAIN"},
                                 {"end_type", "CHAPTER_END"}});
    // Kept for the comparison after the jump: chapter 1 must then start with the factors that
    // chapter 2 first started with.
    const Json factors = Ask("usergame/chapter_start", Chapter(2))["factor"];
    EXPECT_EQ(Position()["seq_chapter"], 2);

    const Json jumped = Ask("usergame/chapter_start", Chapter(1, "JUMP"));
    EXPECT_EQ(jumped["title_info"]["max_seq_chapter"], 2);
    EXPECT_EQ(Position()["seq_chapter"], 1);
    // The jump moved the position but not `max_seq_chapter`, so an ordinary start of chapter 2 is
    // refused while a jump to it still works.
    EXPECT_EQ(StatusOf("usergame/chapter_start", Chapter(2)), 1013) << "chapter 2 was left";
    EXPECT_EQ(Ask("usergame/chapter_start", Chapter(1))["factor"], factors);

    // The furthest chapter stays within reach, and nothing lies beyond the published ones.
    Ask("usergame/chapter_start", Chapter(2, "JUMP"));
    EXPECT_EQ(Position()["seq_chapter"], 2);
    EXPECT_EQ(StatusOf("usergame/chapter_start", Chapter(3, "JUMP")), 702);
    EXPECT_EQ(StatusOf("usergame/chapter_start", Chapter(0, "JUMP")), 702);
}

}  // namespace
}  // namespace quillmere::standin
