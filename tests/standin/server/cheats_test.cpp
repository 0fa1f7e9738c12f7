/*
 * Checks the requests that change a player's gems, factors and progress directly, and that a
 * server not started for development refuses them. The fixtures differ only in setting
 * mDevelopment before the login. Effects are mostly read back through the ordinary requests, such
 * as chapter_start and playinfo, to show that play goes on from the changed state.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

const Json kInn = {{"seq_title", 1}, {"seq_chapter", 1}, {"story_type", "MAIN"}};

// The request is a copy, so kInn stays as it is for the other tests. A key present in both takes
// its value from more.
Json With(Json request, const Json& more) {
    request.update(more);
    return request;
}

class ServerCheats : public ServerTest {
protected:
    ServerCheats() {
        mDevelopment = true;
        LogIn();
    }
};

class ServerWithoutCheats : public ServerTest {
protected:
    ServerWithoutCheats() { LogIn(); }
};

TEST_F(ServerWithoutCheats, AServerNotStartedForDevelopmentDoesNotKnowTheCheats) {
    for (const char* path : {"cheat/gem_obtain", "cheat/edit_factor", "usergame/timemachine"}) {
        // Each path is answered with 105 although the gem and chapter fields are filled in, and
        // the 20 gems a player starts with stay untouched.
        EXPECT_EQ(StatusOf(path, With(kInn, {{"gem", 5}, {"dest_chapter", 1}})), 105) << path;
    }
    EXPECT_EQ(mServer->Gems(), 20);
}

TEST_F(ServerCheats, GemsAreGrantedAndTakenButNeverBelowNothing) {
    Ask("cheat/gem_obtain", {{"gem", 500}});
    EXPECT_EQ(mServer->Gems(), 520);
    Ask("cheat/gem_obtain", {{"gem", -30}});
    EXPECT_EQ(mServer->Gems(), 490);
    // Taking more than the 490 there are is no error and stops at 0.
    Ask("cheat/gem_obtain", {{"gem", -1'000'000}});
    EXPECT_EQ(mServer->Gems(), 0);
}

TEST_F(ServerCheats, AFactorIsSetByItsPositionFromOne) {
    Ask("usergame/chapter_start", kInn);
    EXPECT_EQ(
        Ask("cheat/edit_factor", With(kInn, {{"factor_index", 3}, {"factor_value", 7}}))["factor"],
        "0,0,7");
    // There are three factors, so positions 0 and 4 fall outside, and the last pair has a valid
    // position but a negative value.
    for (const auto& [index, value] : {std::pair{0, 1}, {4, 1}, {1, -1}}) {
        EXPECT_EQ(StatusOf("cheat/edit_factor",
                           With(kInn, {{"factor_index", index}, {"factor_value", value}})),
                  100)
            << index << " " << value;
    }
    // The chapter goes on with the edited factors.
    EXPECT_EQ(Ask("usergame/chapter_start", kInn)["factor"], "0,0,7");
}

TEST_F(ServerCheats, AChapterMayBeEndedWhereverTheReaderIs) {
    Ask("usergame/chapter_start", kInn);
    // The chapter has only just been started, yet the end is accepted and the reader moves on to
    // chapter 2.
    Ask("usergame/chapter_end", With(kInn, {{"end_type", "CHAPTER_END"}}));
    EXPECT_EQ(Ask("usergame/playinfo",
                  {{"seq_title", 1}, {"language", 2}})["user_title_info_new"]["seq_chapter"],
              2);
}

TEST_F(ServerCheats, TheTimeMachinePutsThePlayerBeforeTheChapterAfterTheOnesCounted) {
    Ask("usergame/chapter_start", kInn);
    // dest_chapter counts the chapters left behind: 1 puts the player before chapter 2, and 0 puts
    // them back before chapter 1.
    const Json moved = Ask("usergame/timemachine", With(kInn, {{"dest_chapter", 1}}));
    EXPECT_EQ(moved["user_title_info_new"]["seq_chapter"], 2);
    const Json title = Ask("usergame/playinfo", {{"seq_title", 1}, {"language", 2}});
    EXPECT_EQ(title["user_title_info_new"]["seq_chapter"], 2);

    Ask("usergame/timemachine", With(kInn, {{"dest_chapter", 0}}));
    EXPECT_EQ(Ask("usergame/playinfo",
                  {{"seq_title", 1}, {"language", 2}})["user_title_info_new"]["seq_chapter"],
              1);
    // Two chapters behind would mean standing before a third, so only 0 and 1 are accepted here.
    EXPECT_EQ(StatusOf("usergame/timemachine", With(kInn, {{"dest_chapter", 2}})), 702)
        << "the inn has two chapters";
    EXPECT_EQ(StatusOf("usergame/timemachine", With(kInn, {{"dest_chapter", -1}})), 702);
}

}  // namespace
}  // namespace quillmere::standin
