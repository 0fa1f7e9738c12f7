#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr int kTales = 9;
constexpr int kLogbook = 101;  // 30 gems, 15% off: 25
constexpr int kFree = 102;

constexpr const char* kTalesTitle = R"({
  "id": 9, "engine": "classic", "released": "2020-01-01", "name": "Tales", "tagline": "t",
  "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Ann"}],
  "chapters": [{"title": "One", "summary": "s"}],
  "side_stories": [
    {"chapter": 101, "category": 1, "order": 1, "price": 30, "sale": 15, "title": "Logbook",
     "summary": {"en": "Twenty years", "ko": "스무 해"}},
    {"chapter": 102, "category": 1, "order": 2, "price": 0, "title": "Sugar"}]
})";

class ServerSideStories : public ServerTest {
protected:
    ServerSideStories() {
        AddFile("titles/tales/title.json", kTalesTitle);
        LogIn();
    }

    Json Rent(int chapter, const char* currency = "GEM") const {
        return {{"seq_title", kTales},
                {"seq_chapter", chapter},
                {"buy_type", currency},
                {"type", "SCR"}};
    }
    Json States() {
        return Ask("usergame/side_chapter_info", {{"seq_title", kTales}})["side_chapter"];
    }
};

TEST_F(ServerSideStories, AStoryIsBoughtOnceForItsFinalPrice) {
    EXPECT_EQ(States(), Json::parse(R"([
        {"seq_chapter": 101, "is_obtain": false, "is_possible_play": false},
        {"seq_chapter": 102, "is_obtain": false, "is_possible_play": true}])"));

    mServer->SetGems(24);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kLogbook)), 1002);
    EXPECT_EQ(mServer->Gems(), 24);

    mServer->SetGems(25);
    Json request = Rent(kLogbook);
    request["seq"] = 4711;
    mServer->AddFault("usergame/rental_and_possession", "lose-answer");
    EXPECT_EQ(Post("usergame/rental_and_possession", request), nullptr);
    EXPECT_EQ(Ask("usergame/rental_and_possession", request)["user_chapter_info"]["seq_chapter"],
              kLogbook);
    EXPECT_EQ(mServer->Gems(), 0) << "the resend is not charged again";
    EXPECT_EQ(States()[0]["is_obtain"], true);
    EXPECT_EQ(States()[0]["is_possible_play"], true);

    mServer->SetGems(100);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kLogbook)), 1004);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kFree)), 1012);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(103)), 702);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kLogbook, "TOKEN")), 100);
    EXPECT_EQ(mServer->Gems(), 100);
}

TEST_F(ServerSideStories, TheHomeFileListsThemWithTheirTexts) {
    const Json info = Ask("usergame/playinfo", {{"seq_title", kTales}, {"language", 2}});
    Json stories;
    for (const Json& file : info["title_dress_data_info"]) {
        if (file["filename"].get<std::string>().starts_with("SCENARIO_SUB"))
            stories = Download(file);
    }
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0]["seq_chapter"], kLogbook);
    EXPECT_EQ(stories[0]["price"], 30);
    EXPECT_EQ(stories[0]["sale"], 15);
    EXPECT_EQ(stories[0]["scenario_sub_title"], "title_9_side_101_title");
    EXPECT_EQ(stories[1]["scenario_sub_info"], "") << "no text, no id";
}

}  // namespace
}  // namespace quillmere::standin
