/*
 * Plays chapters against the server and checks that places, factors, prices and tickets follow the
 * server's own content and clock. ServerStory builds its chapter requests from mTitle and
 * mChapter; a test starts a chapter with Begin, moves on with choices or jumps, reads its place
 * with View and closes with chapter_end. The server keeps place and factors between requests, so
 * the order of calls within a test matters. The derived fixtures bring small scripts for a call, a
 * dress choice and a mini-game. Tests let time pass by adding to mNow.
 */
#include "server_fixture.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

const std::string kScript = "UlvoStoryScenario_";

class ServerStory : public ServerTest {
protected:
    ServerStory() { LogIn(); }
    /// For a test that adds content of its own before it logs in.
    struct WithoutLogIn {};
    explicit ServerStory(WithoutLogIn) {}

    // Title and chapter are read at the time of the call, so set mTitle and mChapter first: a
    // request kept in a variable stays with the old chapter.
    Json InChapter(Json request = Json::object()) const {
        request.update({{"seq_title", mTitle}, {"seq_chapter", mChapter}, {"story_type", "MAIN"}});
        return request;
    }
    // The base is the script's name with the button's number, counted from 0; a BRIDGE jump uses
    // the bare name. The factors sent here match no answer that the tests expect, which shows that
    // the server works them out itself.
    Json Choice(const std::string& base, const std::string& target,
                const char* type = "NORMAL") const {
        return InChapter({{"action_type", "SAVE"},
                          {"script_type", type},
                          {"base_choice", base},
                          {"choice", target},
                          {"id", "-2"},
                          {"factor", "99,99,99"}});
    }
    Json PaidChoice() const { return Choice(kScript + "1_1_2", kScript + "1_3"); }
    Json End(const char* type = "CHAPTER_END") const { return InChapter({{"end_type", type}}); }
    Json View() { return Ask("usergame/choice", InChapter({{"action_type", "VIEW"}})); }
    Json Begin() { return Ask("usergame/chapter_start", InChapter()); }
    Json PlayInfo() { return Ask("usergame/playinfo", {{"seq_title", mTitle}, {"language", 2}}); }
    Json Tickets() { return Ask("usergame/info")["user_goods_list"][1]; }

    int mTitle = 1;
    int mChapter = 1;
};

TEST_F(ServerStory, FactorsAndTargetsComeFromTheScripts) {
    EXPECT_EQ(Begin()["factor"], "0,0,4");
    EXPECT_EQ(View()["choice"], kScript + "1_1");
    // The refusals below leave the place at 1_1, as the accepted choice after them starts there.
    // They differ by code: 1007 for a chapter that is not at its end, 3101 for a target or base
    // that does not fit the place, 3102 for a paid choice sent as a free one.
    EXPECT_EQ(StatusOf("usergame/chapter_end", End()), 1007);
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_1_0", kScript + "2_1")), 3101);
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_2", kScript + "1_3", "BRIDGE")),
              3101);
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_1", kScript + "1_3", "BRIDGE")),
              3101);
    EXPECT_EQ(StatusOf("usergame/choice", PaidChoice()), 3102);

    EXPECT_EQ(Ask("usergame/choice", Choice(kScript + "1_1_1", kScript + "1_2"))["factor"],
              "15,0,3");
    // The client missed that answer, was restarted, and now takes the first button.
    EXPECT_EQ(Ask("usergame/choice", Choice(kScript + "1_1_0", kScript + "1_2"))["factor"],
              "3,0,4");

    // The jump to 1_4 is refused with 3001 instead of 3101, and the place stays at 1_2, from where
    // the jump to 1_3 is then taken.
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_2", kScript + "1_4", "BRIDGE")),
              3001);
    Ask("usergame/choice", Choice(kScript + "1_2", kScript + "1_3", "BRIDGE"));
    Begin();
    EXPECT_EQ(View()["choice"], kScript + "1_3");
}

/// The first script ends in a ringing call, which the client answers or declines without a word.
class ServerCall : public ServerStory {
protected:
    // The base constructor has already logged in, so Start and LogIn run again once the inn's
    // scripts are added. The row in 1_1 names the script of an answered call, 1_5, and then that
    // of a declined one, 1_6. Both lead to 1_3, where the chapter may end; no row leads to 1_7.
    ServerCall() {
        AddBundle(
            "titles/inn/xml_inn_story_en",
            {{"UlvoStoryScenario_1_1.xml",
              Row("C005", "UlvoStoryScenario_1_5[/]UlvoStoryScenario_1_6")},
             {"UlvoStoryScenario_1_5.xml",
              Row("C007", "UlvoStoryScenario_1_3[,]-2[,]1+6[,]-2[,]-2[,]-2")},
             {"UlvoStoryScenario_1_6.xml",
              R"(<Root><ScriptTable ActionType="G001" String_1="UlvoStoryScenario_1_3"/></Root>)"},
             {"UlvoStoryScenario_1_3.xml", R"(<Root><ScriptTable ActionType="G002"/></Root>)"},
             {"UlvoStoryScenario_1_7.xml", R"(<Root><ScriptTable ActionType="G002"/></Root>)"}});
        Start();
        LogIn();
        Begin();
    }
    static std::string Row(const char* code, const char* cell) {
        return std::string(R"(<Root><ScriptTable ActionType=")") + code + R"(" String_4=")" + cell +
               R"("/></Root>)";
    }
};

TEST_F(ServerCall, AnAnswerInTheAnsweredCallShowsThatItWasAnswered) {
    // The server last heard of 1_1. A base in 1_5 is accepted because the call names that script,
    // and its 1+6 turns 0,0,4 into 6,0,4.
    EXPECT_EQ(Ask("usergame/choice", Choice(kScript + "1_5_0", kScript + "1_3"))["factor"],
              "6,0,4");
    EXPECT_EQ(StatusOf("usergame/chapter_end", End()), 1);
}

TEST_F(ServerCall, AJumpFromTheDeclinedCallShowsThatItWasDeclined) {
    Ask("usergame/choice", Choice(kScript + "1_6", kScript + "1_3", "BRIDGE"));
    EXPECT_EQ(View()["choice"], kScript + "1_3");
    EXPECT_EQ(StatusOf("usergame/chapter_end", End()), 1);
}

TEST_F(ServerCall, NoOtherScriptIsReachedUnannounced) {
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_7_0", kScript + "1_3")), 3101);
    EXPECT_EQ(StatusOf("usergame/chapter_end", End()), 1007);
}

TEST_F(ServerStory, APaidChoiceWhoseAnswerIsLostIsChargedOnce) {
    Begin();
    mServer->SetGems(11);
    EXPECT_EQ(StatusOf("usergame/pay_choice", PaidChoice()), 1002);
    EXPECT_EQ(PlayInfo()["obtain_item_info"], Json::array());

    mServer->SetGems(30);
    Json request = PaidChoice();
    // The seq marks both sends as one request, so the second can be answered with the first result
    // instead of a new charge.
    request["seq"] = 4711;
    // The fault drops the answer after the server has done its work: Post gets null, yet 30 - 12
    // leaves 18.
    mServer->AddFault("usergame/pay_choice", "lose-answer");
    EXPECT_EQ(Post("usergame/pay_choice", request), nullptr);
    EXPECT_EQ(mServer->Gems(), 18);

    const Json again = Ask("usergame/pay_choice", request);
    EXPECT_EQ(again["total_reward_info"]["goods_list"][0]["count"], -12);
    EXPECT_EQ(again["list"][0]["id"], "Dress_Red");
    EXPECT_EQ(again["factor"], "10,0,4");
    // Without the seq this is a new request. The choice is owned by now, so it costs nothing and
    // the answer reports no change of goods.
    EXPECT_FALSE(Ask("usergame/pay_choice", PaidChoice()).contains("total_reward_info"));
    EXPECT_EQ(mServer->Gems(), 18);
    EXPECT_EQ(PlayInfo()["character_list"][0]["current_dress"], "Dress_Red");
}

TEST_F(ServerStory, ChaptersFollowOneAnotherAlongTheRoute) {
    Begin();
    Ask("usergame/pay_choice", PaidChoice());
    Ask("usergame/change_user_root", InChapter({{"root_index", 1}}));
    EXPECT_EQ(PlayInfo()["user_title_info_new"]["root_index"], 0) << "chapter 1 has no such route";
    const Json ended = Ask("usergame/chapter_end", End());
    EXPECT_EQ(ended, Json({{"root_index", 1}}));
    EXPECT_EQ(StatusOf("usergame/chapter_end", End()), 1013);

    mChapter = 2;
    // The 10 from the paid choice carries over, and the route taken decides the first script, here
    // 2_9.
    EXPECT_EQ(Begin()["factor"], "10,0,4");
    EXPECT_EQ(View()["choice"], kScript + "2_9");
    EXPECT_EQ(View()["is_end"], "N");
    EXPECT_EQ(Ask("usergame/chapter_end", End())["title_same_recommend"]["seq_title_list"],
              Json({2, 3}));
    EXPECT_EQ(Ask("usergame/title_info")["title_info_list"][0]["max_seq_chapter"], 2);

    Begin();
    EXPECT_EQ(View()["is_end"], "Y");
    Ask("usergame/chapter_end", End("TITLE_RESET"));
    mChapter = 1;
    EXPECT_EQ(Begin()["factor"], "0,0,4");
}

TEST_F(ServerStory, TicketsAreSpentOnceAndRechargeWithTheClock) {
    mChapter = 2;
    mServer->SetChapter(1, 2, false);
    mNow += 100;
    // One ticket is missing from a full stock of two and takes 600 seconds, of which 100 have
    // passed.
    EXPECT_EQ(Tickets()["remain_seconds"], 500);
    Begin();
    // The second start spends nothing, as the chapter is already open. Two tickets are now
    // missing: 500 seconds for the first and 600 for the next make 1100.
    Begin();
    EXPECT_EQ(Tickets()["count"], 0);
    EXPECT_EQ(Tickets()["remain_seconds"], 1100) << "the time to a full charge";
    const Json rent = InChapter({{"buy_type", "TOKEN"}});
    EXPECT_EQ(StatusOf("usergame/rental_and_possession", rent), 1005);

    mNow += 500;
    EXPECT_EQ(Tickets()["count"], 1);
    mNow += 86'400;
    EXPECT_EQ(Tickets()["count"], 2);
    EXPECT_EQ(Tickets()["remain_seconds"], 0);
    Ask("usergame/rental_and_possession", rent);
    EXPECT_EQ(Tickets()["remain_seconds"], 600) << "a full stock banks no time";
}

TEST_F(ServerStory, TheRewardVideoShortensTheTicketsWaitUpToADailyLimit) {
    const Json claim = InChapter({{"type", "USE"}});
    const Json first = Ask("video/video", claim);
    // The view takes 400 seconds off the wait of 600. The next one covers the last 200 and fills
    // the stock, and the third is over the limit of two a day.
    EXPECT_EQ(first["waiting_remain_sec"], 200);
    EXPECT_EQ(first["remain_view"], 1);
    EXPECT_EQ(Ask("video/video", claim)["today_count"], 2);
    EXPECT_EQ(Tickets()["count"], 2);
    EXPECT_EQ(StatusOf("video/video", claim), 501);

    mNow += 86'400;
    EXPECT_EQ(Ask("video/video", claim)["today_count"], 1);
    EXPECT_EQ(Tickets()["count"], 2) << "a full stock gains nothing";
}

TEST_F(ServerStory, AnActionChapterPaysItsVideoOnceAndEarnsNothingOnRereading) {
    mTitle = 3;
    Begin();
    EXPECT_EQ(StatusOf("video/video_gift_chapter_clear", InChapter()), 1007);
    // This title has one factor, so the answer is a single number, and its scripts may bear plain
    // names such as B. The choice costs 5 gems.
    EXPECT_EQ(Ask("usergame/pay_choice", Choice(kScript + "1_1_0", "B"))["factor"], "7");
    Ask("usergame/choice", Choice("B", "C", "BRIDGE"));
    Ask("usergame/choice", Choice("C", "D", "BRIDGE"));
    Ask("usergame/chapter_end", End());
    Ask("video/video_gift_chapter_clear", InChapter());
    EXPECT_EQ(StatusOf("video/video_gift_chapter_clear", InChapter()), 507);
    EXPECT_EQ(mServer->Gems(), 20 - 5 + 2);

    EXPECT_EQ(PlayInfo()["current_chapter_info"]["factor"], "7");
    // Starting the finished chapter again goes back to the factors from before it, so the same
    // choice gives 7 and not 14. Already paid for, it may now be sent as a free one.
    EXPECT_EQ(Begin()["factor"], "0");
    EXPECT_EQ(Ask("usergame/choice", Choice(kScript + "1_1_0", "B"))["factor"], "7");
}

TEST_F(ServerStory, NamesAreKeptAndOnlyOwnedCostumesCanBeWorn) {
    const auto edit = [](const char* key, const char* value) {
        return Json{
            {"seq_title", 1}, {"action_type", "EDIT"}, {"seq_character", "1"}, {key, value}};
    };
    EXPECT_EQ(PlayInfo()["character_list"][0], Json::parse(R"({"seq_character": 1,
        "last_name": "-2", "first_name": "Ann", "nick_name": "-2", "base_dress": "0,0",
        "current_dress": "Basic", "is_hero": true})"));
    EXPECT_EQ(StatusOf("usergame/character", edit("current_dress", "Dress_Red")), 3102);
    Ask("usergame/character", edit("last_name", "O'Hara"));
    const Json hero = PlayInfo()["character_list"][0];
    EXPECT_EQ(hero["last_name"], "O'Hara");
    EXPECT_EQ(hero["first_name"], "Ann");
}

/// A ball in the action engine: a message whose answers lead on, a call that is answered without a
/// word to the server, and a costume on sale in a dress choice.
class ServerDressChoice : public ServerStory {
protected:
    static constexpr const char* kBall = R"({
      "id": 4, "engine": "action", "released": "2020-01-01", "name": "Ball", "tagline": "t",
      "summary": "s", "cast": [{"id": 1, "hero": true, "first_name": "Wren"}],
      "dresses": [{"id": 501, "character": 1, "slot": 2, "skin": "body_top_2"}],
      "items": [{"key": "Jacket", "kind": "dress", "dress": 501, "gems": 25, "name": "Jacket"}],
      "chapters": [{"title": "One", "summary": ""}]})";

    static std::string Line(const std::string& type, const std::string& value) {
        const Json subActions = Json::array({{{"type", type}, {"param", value}}});
        return "<Root><Script><param>" + subActions.dump() + "</param></Script></Root>";
    }

    // The title is added before the login, so the base is built without one. The message in 1_1
    // can be answered into Send or Away, Send is a call that leads to Talk, and Talk offers Coat
    // without an item and Worn with the Jacket.
    ServerDressChoice() : ServerStory(WithoutLogIn{}) {
        AddFile("titles/ball/title.json", kBall);
        AddBundle("titles/ball/xml_ball_story_en",
                  {{"UlvoStoryScenario_1_1.xml", Line("SA_50", "1[,][,]Hi[,]face[,]Send[,]Away")},
                   {"Send.xml", Line("SA_31", "Talk[,][,]face")},
                   {"Talk.xml", Line("SA_38",
                                     "1[,,]Coat[,][,][,][,][,][,]Keep[,,][,,]Tip[/]"
                                     "1[,,]Worn[,]501[,][,][,]Jacket[,][,]Wear[,,][,,]Tip")},
                   {"Coat.xml", Line("SA_7", "1[,]")},
                   {"Worn.xml", Line("SA_7", "1[,]")},
                   {"Away.xml", Line("SA_7", "1[,]")}});
        LogIn();
        mTitle = 4;
    }
};

TEST_F(ServerDressChoice, ACostumeBoughtInTheStoryIsPaidOnceAndWornAfterwards) {
    EXPECT_EQ(PlayInfo()["new_title_item_list"], Json::array())
        << "a piece that the story sells is not everyone's, though the closet gives no price";
    Begin();
    mServer->SetGems(30);
    EXPECT_EQ(StatusOf("usergame/choice", Choice(kScript + "1_1_send", "Talk", "BRIDGE")), 3101)
        << "the message's answer is not a jump";
    Ask("usergame/choice", Choice(kScript + "1_1_send", "Send"));
    // The call is answered at once into "Talk": the next choice stands there.

    Json request = Choice("Talk_1_0", "Worn");
    // The id names the item that is sold with the choice: the Jacket, for 25 of the 30 gems.
    request["id"] = "Jacket";
    request["seq"] = 5150;
    const Json bought = Ask("usergame/pay_choice", request);
    EXPECT_EQ(mServer->Gems(), 5);
    EXPECT_EQ(bought["user_character_equip_info"][0]["slot_2"], 501);
    EXPECT_EQ(bought["user_item_info"][0]["dress_tid"], 501);
    EXPECT_EQ(Ask("usergame/pay_choice", request)["choice"], "Worn") << "a resend";
    EXPECT_EQ(mServer->Gems(), 5);

    // The closet and the home see the one purchase: owned, worn, and taken off there.
    const Json info = PlayInfo();
    EXPECT_EQ(info["new_title_character_list"][0]["slot_2"], 501);
    EXPECT_EQ(info["new_title_character_list"][0]["slot_1"], -1);
    EXPECT_EQ(info["new_title_item_list"][0]["dress_tid"], 501);
    EXPECT_TRUE(info["obtain_item_info"].get<std::set<std::string>>().contains("Jacket"));
    const Json off =
        Ask("usergame/dress_equip",
            {{"seq_title", mTitle}, {"equip_type", "TAKE_OFF"}, {"equip_item_tid", 501}});
    EXPECT_EQ(off["user_character_equip_info"][0]["slot_2"], -1);
}

/// The inn's first script is a mini-game whose outcomes lead to the second and the third.
class ServerMiniGame : public ServerStory {
protected:
    ServerMiniGame() {
        // The two literals join into one cell with three outcomes split by [/]: success leads to
        // 1_2 and adds 5 to factor 1, the bare -2 sets no fail, and running out of time leads to
        // 1_3 and adds 3.
        constexpr const char* kGame =
            R"(<Root><ScriptTable ActionType="M003" String_5="UlvoStoryScenario_1_2[,]1+5[,]-2[/])"
            R"(-2[/]UlvoStoryScenario_1_3[,]1+3[,]-2"/></Root>)";
        constexpr const char* kEnd = R"(<Root><ScriptTable ActionType="G002"/></Root>)";
        AddBundle("titles/inn/xml_inn_story_en", {{"UlvoStoryScenario_1_1.xml", kGame},
                                                  {"UlvoStoryScenario_1_2.xml", kEnd},
                                                  {"UlvoStoryScenario_1_3.xml", kEnd}});
        LogIn();
    }
    Json Outcome(const std::string& outcome, const std::string& target) {
        return Choice(kScript + "1_1_" + outcome, kScript + target);
    }
};

TEST_F(ServerMiniGame, AnOutcomeLeadsOnlyWhereTheRowSaysAndBringsItsFactors) {
    const std::string start = Begin()["factor"];
    // Works from the start factors instead of fixed numbers. The index counts from 0, so factor 1
    // is values[0]; the title must have three factors.
    const auto changed = [&](int index, int by) {
        auto values = SplitFields(start, ",");
        values.at(std::size_t(index)) =
            std::to_string(std::stoi(values.at(std::size_t(index))) + by);
        return values[0] + "," + values[1] + "," + values[2];
    };
    EXPECT_EQ(StatusOf("usergame/choice", Outcome("Fail", "1_2")), 3101) << "no fail is set";
    EXPECT_EQ(StatusOf("usergame/choice", Outcome("Success", "1_3")), 3101);
    EXPECT_EQ(StatusOf("usergame/choice", Outcome("0", "1_2")), 3101) << "an outcome is no answer";
    EXPECT_EQ(Ask("usergame/choice", Outcome("TimeOver", "1_3"))["factor"], changed(0, 3));
    // Sent again after a lost answer: the first script's factors count once.
    EXPECT_EQ(Ask("usergame/choice", Outcome("Success", "1_2"))["factor"], changed(0, 5));
    EXPECT_EQ(View()["choice"], kScript + "1_2");
}

}  // namespace
}  // namespace quillmere::standin
