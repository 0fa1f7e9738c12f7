/*
 * Tests a reply that is locked for an hour and can be opened early for gems. The fixture builds a
 * title with two scripts, sets the wait to 60 minutes and starts the chapter. Lock asks when the
 * wait ends and so begins it, and Unlock takes the reply, paid or free. Both return the whole
 * answer, so tests can check a refusal's status as well as its data.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

/// A title of the action engine whose first script is a locked reply: it opens on its own after
/// an hour, or at once for the item "Rush".
class ServerMessenger : public ServerTest {
protected:
    static constexpr const char* kPost = R"({
      "id": 6, "engine": "action", "released": "2020-01-01", "name": "Post", "tagline": "t",
      "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Wren"}],
      "items": [{"key": "Rush", "gems": 10, "name": "Read it now"}],
      "chapters": [{"title": "One", "summary": ""}]})";

    static std::string Line(const std::string& type, const std::string& value) {
        const Json subActions = Json::array({{{"type", type}, {"param", value}}});
        return "<Root><Script><param>" + subActions.dump() + "</param></Script></Root>";
    }

    ServerMessenger() {
        AddFile("titles/post/title.json", kPost);
        // The names must agree: Reply is the script the lock opens and Rush the item key in kPost,
        // and Lock and Unlock send the same names.
        AddBundle("titles/post/xml_post_story_en",
                  {{"UlvoStoryScenario_1_1.xml", Line("SA_47", "Reply[,]Rush[,]")},
                   {"Reply.xml", Line("SA_7", "1[,]")}});
        SetServiceSection("messenger", {{"lock_minutes", 60}});
        LogIn();
        Ask("usergame/chapter_start", InChapter());
    }

    // The chapter's fields are merged over the request, so they win if a caller passes one of them
    // too.
    Json InChapter(Json request = Json::object()) const {
        request.update({{"seq_title", 6}, {"seq_chapter", 1}, {"story_type", "MAIN"}});
        return request;
    }
    Json Lock(const std::string& id = "Rush") {
        return Post("usergame/lock_chapter", InChapter({{"id", id}}));
    }
    Json Unlock() {
        return Post("usergame/pay_choice", InChapter({{"action_type", "SAVE"},
                                                      {"script_type", "NORMAL"},
                                                      {"base_choice", "UlvoStoryScenario_1_1"},
                                                      {"choice", "Reply"},
                                                      {"id", "Rush"},
                                                      {"factor", ""}}));
    }
};

TEST_F(ServerMessenger, TheWaitRunsFromTheFirstAskingAndIsPaidForOnceBeforeItEnds) {
    const std::int64_t start = mNow;
    EXPECT_EQ(Lock()["datas"]["release_lock_date"], start + 3600);
    // Ten minutes into the wait, a restarted one would end at start + 4200; the answer must stay
    // at start + 3600.
    mNow += 600;
    EXPECT_EQ(Lock()["datas"]["release_lock_date"], start + 3600)
        << "asking again restarts nothing";

    const Json paid = Unlock();
    EXPECT_EQ(paid["status"], 1);
    EXPECT_EQ(paid["datas"]["choice"], "Reply");
    // The skip costs the 10 gems of the item Rush, since 50 minutes of the wait remain.
    EXPECT_EQ(mServer->Gems(), 10);
    EXPECT_EQ(Unlock()["status"], 1);
    EXPECT_EQ(mServer->Gems(), 10) << "the skip is bought once";
}

TEST_F(ServerMessenger, AWaitThatIsOverOpensTheReplyForNothing) {
    Lock();
    // Exactly at the end the wait already counts as over, and the date arrives as the text "null".
    // With the gems set to 0, the reply can only open if nothing is charged.
    mNow += 3600;
    EXPECT_EQ(Lock()["datas"]["release_lock_date"], "null");
    mServer->SetGems(0);
    const Json free = Unlock();
    EXPECT_EQ(free["status"], 1);
    EXPECT_EQ(free["datas"]["choice"], "Reply");
    EXPECT_EQ(mServer->Gems(), 0);
}

TEST_F(ServerMessenger, AnUnaskedWaitAndAnUnknownLockAreRefused) {
    // With no gems, a free opening would show as success. Only a wait that was begun and has ended
    // is free, so this one gets 1002.
    mServer->SetGems(0);
    EXPECT_EQ(Unlock()["status"], 1002) << "a wait never started has not ended";
    EXPECT_EQ(Lock("Nothing")["status"], 1101);
}

}  // namespace
}  // namespace quillmere::standin
