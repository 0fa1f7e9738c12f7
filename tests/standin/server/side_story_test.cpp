/*
 * Checks side stories, which are extra chapters of a title bought and read apart from its main
 * story. The constructor adds title 9, with one main chapter, a priced side story 101 and a free
 * one 102, and then logs in. The tests buy with usergame/rental_and_possession, then start, choose
 * and end chapters through the same paths as the main story, marked by story_type SIDE. One side
 * chapter is open at a time, and the order of start, choice and end matters.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

constexpr int kTales = 9;
// 15 percent off 30 is 25.5, and the fraction is dropped. The purchase test holds this border with
// 24 gems, which are too few, and 25, which are enough.
constexpr int kLogbook = 101;  // 30 gems, 15% off: 25
constexpr int kFree = 102;
// Its single row names no other script, so no choice leads on from it.
constexpr const char* kEnd = R"(<Root><ScriptTable ActionType="G002"/></Root>)";

// The id and side chapter numbers must match the constants above. Story 102 has neither a
// suggestion nor a summary, and the last two tests depend on that.
constexpr const char* kTalesTitle = R"({
  "id": 9, "engine": "classic", "released": "2020-01-01", "name": "Tales", "tagline": "t",
  "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Ann"}],
  "features": ["side_stories"],
  "chapters": [{"title": "One", "summary": "s"}], "illustrations": ["Pic"],
  "side_stories": [
    {"chapter": 101, "category": 1, "order": 1, "price": 30, "sale": 15, "title": "Logbook",
     "suggest": {"chapter": 1, "character": 1, "comment": {"en": "Read it", "ko": "읽어 봐"}},
     "summary": {"en": "Twenty years", "ko": "스무 해"}},
    {"chapter": 102, "category": 1, "order": 2, "price": 0, "title": "Sugar"}]
})";

class ServerSideStories : public ServerTest {
protected:
    // The title and its scripts must be in place before LogIn, when the server comes up.
    ServerSideStories() {
        AddFile("titles/tales/title.json", kTalesTitle);
        // In a script name the first number is the chapter: 101_1 offers one choice, to 101_2, and
        // 1_1 belongs to the main story. The bundle is English, so the tests ask for language 2.
        AddBundle(
            "titles/tales/xml_tales_story_en",
            {{"UlvoStoryScenario_1_1.xml", kEnd},
             {"UlvoStoryScenario_101_1.xml",
              R"(<Root><ScriptTable ActionType="A004" String_4="UlvoStoryScenario_101_2[,]-2[,]-2[,]-2[,]-2[,]-2"/></Root>)"},
             {"UlvoStoryScenario_101_2.xml", kEnd},
             {"UlvoStoryScenario_102_1.xml", kEnd}});
        LogIn();
    }

    // The body of a purchase. Only GEM is accepted as the currency; the parameter lets a test send
    // another.
    Json Rent(int chapter, const char* currency = "GEM") const {
        return {{"seq_title", kTales},
                {"seq_chapter", chapter},
                {"buy_type", currency},
                {"type", "SCR"}};
    }
    // Adds the fields that mark a request as meant for a side chapter. The request is taken by
    // value, so the caller's object is unchanged, and update() overwrites fields of the same name.
    static Json Side(int chapter, Json request = Json::object()) {
        request.update({{"seq_title", kTales}, {"seq_chapter", chapter}, {"story_type", "SIDE"}});
        return request;
    }
    // Saves the move from one script to another. The base is the script name with the row of the
    // choice appended, as in UlvoStoryScenario_101_1_0.
    Json Choice(int chapter, const std::string& base, const std::string& target) const {
        return Side(chapter, {{"action_type", "SAVE"},
                              {"script_type", "NORMAL"},
                              {"base_choice", base},
                              {"choice", target},
                              {"id", "-2"},
                              {"factor", "-2"}});
    }
    Json Ended(int chapter) const { return Side(chapter, {{"end_type", "CHAPTER_END"}}); }
    Json Picture() const { return Side(kFree, {{"name", "Pic"}}); }
    // The reading position in the main story, compared before and after to show that side chapters
    // do not move it.
    Json Standing() {
        return Ask("usergame/playinfo",
                   {{"seq_title", kTales}, {"language", 2}})["current_chapter_info"];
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
    // The same seq on both sends lets the server recognise the second as a resend.
    request["seq"] = 4711;
    // This fault lets the purchase happen and withholds only the answer, unlike drop, so the
    // client cannot tell whether it has paid.
    mServer->AddFault("usergame/rental_and_possession", "lose-answer");
    EXPECT_EQ(Post("usergame/rental_and_possession", request), nullptr);
    EXPECT_EQ(Ask("usergame/rental_and_possession", request)["user_chapter_info"]["seq_chapter"],
              kLogbook);
    EXPECT_EQ(mServer->Gems(), 0) << "the resend is not charged again";
    EXPECT_EQ(States()[0]["is_obtain"], true);
    EXPECT_EQ(States()[0]["is_possible_play"], true);

    // Enough gems for any of these, so each refusal has its own reason: owned already, free, no
    // such chapter, and a wrong currency.
    mServer->SetGems(100);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kLogbook)), 1004);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kFree)), 1012);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(103)), 702);
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", Rent(kLogbook, "TOKEN")), 100);
    EXPECT_EQ(mServer->Gems(), 100);
}

TEST_F(ServerSideStories, ASideChapterIsReadWhenItIsFreeOrBoughtAndLeavesTheMainStoryAlone) {
    const Json before = Standing();
    EXPECT_EQ(StatusOf("usergame/chapter_start", Side(kLogbook)), 3102) << "not bought";
    EXPECT_EQ(StatusOf("usergame/chapter_start", Side(103)), 702);
    // Chapter 102 is free but has not been started, and reading needs an open chapter.
    EXPECT_EQ(StatusOf("usergame/choice", Side(kFree, {{"action_type", "VIEW"}})), 1013);
    EXPECT_EQ(StatusOf("usergame/illust_obtain_byname", Picture()), 1013) << "nothing is open";

    EXPECT_TRUE(Ask("usergame/chapter_start", Side(kFree)).contains("resource_info"));
    const Json view = Ask("usergame/choice", Side(kFree, {{"action_type", "VIEW"}}));
    EXPECT_EQ(view["choice"], "UlvoStoryScenario_102_1");
    EXPECT_EQ(view["is_end"], "N");
    // Only the open chapter can be ended, so this attempt must leave 102 open for the two requests
    // that follow.
    EXPECT_EQ(StatusOf("usergame/chapter_end", Ended(kLogbook)), 1013) << "another one is open";
    Ask("usergame/illust_obtain_byname", Picture());
    Ask("usergame/chapter_end", Ended(kFree));
    EXPECT_EQ(StatusOf("usergame/chapter_end", Ended(kFree)), 1013) << "ended once";
    EXPECT_EQ(StatusOf("usergame/illust_obtain_byname", Picture()), 1013);
    EXPECT_EQ(Standing(), before);

    // Opens the same chapter again; is_end was N on the first reading and is now Y, so the
    // finished reading was remembered.
    Ask("usergame/chapter_start", Side(kFree));
    EXPECT_EQ(Ask("usergame/choice", Side(kFree, {{"action_type", "VIEW"}}))["is_end"], "Y")
        << "read to its end before";

    mServer->SetGems(25);
    Ask("usergame/rental_and_possession", Rent(kLogbook));
    Ask("usergame/chapter_start", Side(kLogbook));
    // Chapter 102 was open until 101 started, and it needs a new start before it can be read
    // again.
    EXPECT_EQ(StatusOf("usergame/choice", Side(kFree, {{"action_type", "VIEW"}})), 1013)
        << "starting another closes the first";
}

TEST_F(ServerSideStories, AChoiceOfASideChapterLeadsOnlyWhereItsScriptOffers) {
    mServer->SetGems(25);
    Ask("usergame/rental_and_possession", Rent(kLogbook));
    Ask("usergame/chapter_start", Side(kLogbook));
    const std::string first = "UlvoStoryScenario_101_1";
    const std::string second = "UlvoStoryScenario_101_2";
    // A script cannot lead back to itself unless it offers that, and 101_1 offers only 101_2.
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kLogbook, first + "_0", first)), 3101);
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kLogbook, "UlvoStoryScenario_1_1", second)), 3101)
        << "a script of the main story";
    const Json answer = Ask("usergame/choice", Choice(kLogbook, first + "_0", second));
    EXPECT_EQ(answer["choice"], second);
    // A later view returns the new script, so the choice was stored and not merely echoed.
    EXPECT_EQ(Ask("usergame/choice", Side(kLogbook, {{"action_type", "VIEW"}}))["choice"], second);
    // The 25 gems went on the purchase, and the choice itself was free.
    EXPECT_EQ(mServer->Gems(), 0);
}

TEST_F(ServerSideStories, TheTitleNamesTheChapterAndCharacterOfASuggestion) {
    const Json datas = Ask("game/check_resource_version", {{"language", 2}});
    Json titles;
    for (const Json& file : datas.at("json_file")) {
        if (file.at("filename") == "title_data_en.json") titles = Download(file)["resource"];
    }
    Json popups;
    for (const Json& title : titles) {
        // Picked out by its id, because the fixture's other titles are in the same file.
        if (title["seq_title"] == kTales) popups = title["TITLE_POPUP_INFO"];
    }
    // Two side stories but one popup, as only 101 has a suggestion.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["seq_chapter"], 1);
    EXPECT_EQ(popups[0]["special_story_popup"], 1);
    EXPECT_EQ(popups[0]["seq_character"], 1);
    // Texts are sent as ids built from the title, the side chapter and the field, not as the words
    // themselves.
    EXPECT_EQ(popups[0]["localization_comment"], "title_9_side_101_suggest");
}

TEST_F(ServerSideStories, TheHomeFileListsThemWithTheirTexts) {
    const Json info = Ask("usergame/playinfo", {{"seq_title", kTales}, {"language", 2}});
    Json stories;
    for (const Json& file : info["title_dress_data_info"]) {
        // The home data names several files, and the side stories are in the one whose name starts
        // with SCENARIO_SUB.
        if (file["filename"].get<std::string>().starts_with("SCENARIO_SUB"))
            stories = Download(file);
    }
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[0]["seq_chapter"], kLogbook);
    // The list gives the full price and the discount separately, while the purchase charges the
    // reduced 25.
    EXPECT_EQ(stories[0]["price"], 30);
    EXPECT_EQ(stories[0]["sale"], 15);
    EXPECT_EQ(stories[0]["scenario_sub_title"], "title_9_side_101_title");
    EXPECT_EQ(stories[1]["scenario_sub_info"], "") << "no text, no id";
}

}  // namespace
}  // namespace quillmere::standin
