/*
 * Checks the network operations against a server of scripted answers: which keys go out, how
 * answers reach the stores, and what the player is shown when a call is refused. A test scripts an
 * answer for a path, makes the call, runs frames through Await or PumpFor, and then reads the sent
 * requests, the stores or the recorded popups. The answer has to be scripted before frames run.
 * Where a refusal opens a popup that holds the call, the test must answer it before awaiting the
 * result, or the wait runs out. A scripted answer stays in force for its path until it is
 * replaced, so steps within one test can build on each other.
 */
#include "core/ports/action_story_port.h"
#include "core/ports/ticker_port.h"
#include "engine/host/host.h"
#include "net/network_user_data.h"
#include "net_test.h"
#include "session/event_state.h"
#include "session/older/server_data_manager.h"
#include "standin/sdk/sdk.h"
#include "story/tables/managers/story_item_manager.h"

namespace quillmere::test {
namespace {

using namespace net;
using Enums::ActionType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

// Stands in for the action engine's story. SetChoiceAnswer leaves node alone when no next is
// given, so a node that is still empty after a call shows that no name was passed.
struct FakeActionStory final : core::ActionStoryPort {
    OptionalText SelectedSingleDressName() const override { return dress; }
    void SetChoiceAnswer(bool end, const OptionalText& next) override {
        isEnd = end;
        if (next) node = *next;
    }

    OptionalText dress;
    std::string node;
    bool isEnd = false;
};

struct FakeTicker final : core::TickerPort {
    void NoticeGmsCheck(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

class NetOperations : public ScriptedNetTest {
protected:
    // Answers are written into these records, so they must exist before a test makes a call. The
    // open title is also filed under 7, the number the base fixture selects, so that lookups by
    // number find it.
    NetOperations() {
        User().userTitleInfoNewData = Make<records::UserTitleInfoNewData>("{}");
        Store().OpenTitle(Make<records::TitleData>(R"({"seq_title":7})"));
        Store().SetTitleData(7, Store().currentTitleData());
    }

    // The price is shown in the ticket popup but is not among the keys sent, as the pay_choice
    // case below shows.
    static ChoiceRequest DressChoice() {
        return {.action_type = ActionType::SAVE,
                .base_choice = "A_1",
                .target_choice = "B",
                .id = "Dress_Red",
                .isPurchase = true,
                .price = 12,
                .choiceItemState = ChoiceState::AvailablePurchase};
    }
};

TEST_F(NetOperations, EachSendsItsKeysInOrder) {
    struct Case {
        std::function<void()> send;
        std::string path, keys;
    };
    const std::string at = R"("seq_title":7,"seq_chapter":2,)";
    // Title 7 and chapter 2 come from the base fixture. Some arguments change on the way: a gift
    // id of -1 drops the key altogether, and Timemachine(5) sends dest_chapter 4. A choice with
    // isPurchase goes to pay_choice and adds base_choice, which the plain choice leaves out even
    // when it is set.
    const Case cases[] = {
        {[] { Network().GiftListData(); }, "usergame/giftlist", R"("list_size":1,"page":0)"},
        {[] { Network().GiftDeleteData(-1); }, "usergame/gift_delete", ""},
        {[] { Network().GiftDeleteData(4); }, "usergame/gift_delete", R"("seq_user_gift":4)"},
        {[] { Network().GemHistoryData(Enums::GemHistoryType::USE); }, "usergame/gem_history",
         R"("type":"USE","list_size":1,"page":1)"},
        {[] { Network().AttendanceRewardData("3", true); }, "usergame/attendance_obtain",
         R"("reward_index":"3","video_view_flag":"Y")"},
        {[] { Network().UserPlayInfoData(7, true); }, "usergame/playinfo",
         R"("seq_title":7,"is_data_refresh":true,"language":2)"},
        {[] { Network().UserEquipDress(7, Enums::DressEquipType::TAKE_ALL_OFF, 1, -1, 3); },
         "usergame/dress_equip",
         R"("seq_title":7,"equip_type":"TAKE_ALL_OFF","equip_item_tid":1,"dress_set_tid":-1,)"
         R"("seq_character":3)"},
        {[] { Story().Choice({.base_choice = "A"}); }, "usergame/choice",
         at + R"("action_type":"VIEW","script_type":"NORMAL","is_core":null,"factor":null,)"
              R"("choice":null,"id":null,"story_type":"MAIN","use_ticket_yn":"N")"},
        {[] { Network().Choice(DressChoice()); }, "usergame/pay_choice",
         at + R"("action_type":"SAVE","script_type":"NORMAL","is_core":null,"factor":null,)"
              R"("choice":"B","id":"Dress_Red","story_type":"MAIN","use_ticket_yn":"N",)"
              R"("base_choice":"A_1")"},
        {[] { Story().Chapter_End(Enums::ChapterEndType::GET_ENDING, "e1"); },
         "usergame/chapter_end",
         R"("story_type":"MAIN",)" + at + R"("ending_id":"e1","end_type":"GET_ENDING")"},
        {[] { Story().Timemachine(5); }, "usergame/timemachine", at + R"("dest_chapter":4)"},
        {[] { NetworkUserData::Instance().UserPlayResetAction(Enums::ResetType::TITLE, 2, 7); },
         "usergame/playreset", R"("type":"TITLE","seq_chapter":2,"seq_title":7)"},
    };
    for (const Case& each : cases) {
        mServer.Answer(each.path, "{}", 100);
        // The returned future is dropped, since the request alone is examined. Frames must run
        // before Keys looks, and Keys reads the latest request to a path, so the two gift_delete
        // cases do not disturb each other.
        each.send();
        PumpFor(0.1f);
        EXPECT_EQ(Keys(each.path), each.keys) << each.path;
    }
}

TEST_F(NetOperations, EverySuccessGetsTheCommonSteps) {
    const auto ticker = std::make_shared<FakeTicker>();
    core::InstallPort<core::TickerPort>(ticker);
    // Three cases in one list: -5 is more than the wallet's 3 and stops at 0, goods 8 are new and
    // get an entry of 2, and goods 9 with a count of 0 get no entry.
    const std::string rewards = R"("total_reward_info":{"goods_list":[
        {"tid":1,"count":-5},{"tid":8,"count":2},{"tid":9,"count":0}]})";
    // The wallet's answer carries the same rewards; applying them here would turn the 3 into 0.
    mServer.Answer("usergame/info", R"({"user_goods_list":[{"tid":1,"count":3}],)" + rewards + "}");
    Await(Network().UserWealthData());
    const auto wallet = Store().userWealthData;
    EXPECT_EQ(wallet->GetUserGoods(1)->count, 3) << "the wallet's own answer is not applied twice";

    // A value other than -1, so that the text "null" in the answer can be seen to reset it.
    Store().release_lock_date = 5;
    // The status is 718, yet the call still succeeds, and the key that stands outside the data
    // reaches the ticker.
    mServer.Answer("usergame/sns_reward", "{" + rewards + R"(,"release_lock_date":"null",
        "user_goods_list":[{"tid":1,"free_gem_min_expire":"soon"}],
        "user_unique_factor_list":[{"seq_factor":4,"value":6}]})",
                   718, R"("notice_gms_key":"k1")");
    // The caller gets the count as sent, -5, although the wallet could give up only 3. The wallet
    // pointer was taken before this call, so the checks also show that the wallet is updated in
    // place.
    EXPECT_EQ(Await(Network().SnsReward(1)).value, -5);
    EXPECT_EQ(wallet->GetUserGoods(1)->count, 0);
    EXPECT_EQ(wallet->GetUserGoods(1)->free_gem_min_expire, "soon");
    EXPECT_EQ(wallet->GetUserGoods(8)->count, 2);
    EXPECT_FALSE(wallet->GetUserGoods(9));
    EXPECT_EQ(Store().release_lock_date, -1);
    EXPECT_EQ(User().GetUniqueFactor(std::int64_t{4})->value, 6);
    // The clock runs on from the answer's server time, hence the two seconds of leeway.
    EXPECT_NEAR(Store().serverTimestamp(), 1'700'000'000, 2);
    EXPECT_THAT(ticker->keys, ElementsAre("k1"));
}

TEST_F(NetOperations, GemsChangedByAnyRoadReadTheSameUnderEveryName) {
    // This table ties goods 1 to gem and goods 2 to free_gem; the total under test is the sum of
    // both.
    Parse("item_goods_management.json",
          R"([{"tid": 1, "json_property": "gem"}, {"tid": 2, "json_property": "free_gem"}])");
    const auto& older = session::ServerDataManager::Instance().inventory;
    std::vector<int> told, toldOlder;
    Store().inventory.SubscribeMiscs(mOwner, [&](int gems) { told.push_back(gems); });
    older.SubscribeMiscs(mOwner, {.gem = [&](int gems) { toldOlder.push_back(gems); }});
    // Looks the wallet up afresh on each call, so it stays right if an answer replaces the record.
    const auto inWallet = [] {
        const auto& wallet = *Store().userWealthData;
        return wallet.GetUserGoods(1)->count + wallet.GetUserGoods(2)->count;
    };
    // Yields one member without the outer braces, so a road can put further members beside it.
    const auto reward = [](int paid, int free) {
        return R"("total_reward_info":{"goods_list":[{"tid":1,"count":)" + std::to_string(paid) +
               R"(},{"tid":2,"count":)" + std::to_string(free) + "}]}";
    };

    // The rows run in order on one wallet, each starting from the last total: 20 + 5 = 25, then -4
    // + 2 gives 23, +10 gives 33, -3 - 5 gives 25, and clearing gives 0. A row put in between has
    // to continue from the total above it.
    const struct {
        std::string road;
        std::function<void()> change;
        int gems;
    } roads[] = {
        {"the wallet's answer",
         [&] {
             mServer.Answer("usergame/info",
                            R"({"user_goods_list":[{"tid":1,"count":20},{"tid":2,"count":5}]})");
             Await(Network().UserWealthData());
         },
         25},
        {"a reward in a common answer",
         [&] {
             mServer.Answer("usergame/sns_reward", "{" + reward(-4, 2) + "}");
             Await(Network().SnsReward(1));
         },
         23},
        {"a story answer",
         [&] {
             mServer.Answer("cheat/gem_obtain", "{" + reward(10, 0) + "}");
             Await(Story().CheatGem(10));
         },
         33},
        {"a costume's own answer",
         [&] {
             mServer.Answer("usergame/dress_buy", "{" + reward(-3, -5) + R"(,"new_item_list":[]})");
             Await(Network().UserBuyDress(7, 3, false));
         },
         25},
        {"the deletion of the player's data", [] { Store().ClearGems(); }, 0},
    };
    for (const auto& [road, change, gems] : roads) {
        change();
        EXPECT_EQ(inWallet(), gems) << road;
        EXPECT_EQ(Store().inventory.gem.Get(), gems) << road;
        EXPECT_EQ(older.gem.Get(), gems) << road;
        EXPECT_EQ(told.back(), gems) << road;
        EXPECT_EQ(toldOlder.back(), gems) << road;
    }
    EXPECT_EQ(Store().inventory.FreeGem.Get(), 0);
}

TEST_F(NetOperations, ARefusalRefreshesTheWalletAndCompletesWhenItsPopupCloses) {
    mServer.Answer("shop/buy_product", "{}", 1002);
    const auto purchase = Network().ShopBuyData(5);
    // One second lets the refusal arrive; the call is still open because its popup has not been
    // answered.
    PumpFor(1);
    EXPECT_FALSE(purchase.IsReady());
    AnswerPopup();
    EXPECT_TRUE(Await(purchase).CanRetry());
    EXPECT_THAT(mPopups->shown, ElementsAre("gems 0, no: nowhere"));

    // The same status on dress_equip goes back to the caller without waiting for a popup, so Await
    // can follow directly.
    mServer.Answer("usergame/dress_equip", "{}", 1002);
    EXPECT_EQ(Await(Network().UserEquipDress(7, {}, 1, 1, 1)).status, Status::NOT_ENOUGH_GEM);
    mServer.Answer("usergame/info", "{}", 9999);
    Network().UserWealthData();
    PumpFor(1);
    EXPECT_EQ(AnswerPopup(), "error: Error Code : 9999");
    // One refresh after each of the two 1002 refusals and this call itself make 3; a failed wallet
    // request that refreshed the wallet would make 4.
    EXPECT_EQ(mServer.Sent("usergame/info").size(), 3u) << "it does not refresh itself";
}

TEST_F(NetOperations, AMalformedAnswerFailsInsteadOfHanging) {
    // The envelope reports success, so the failure comes from reading the data. The recorded error
    // names the missing path, and the call ends as one that can be retried once the popup is
    // answered.
    mServer.Answer("usergame/mission/refresh_platform_mission", R"({"other":1})");
    const auto call = Network().RefreshMissionEvent();
    EXPECT_EQ(AnswerPopup(), "error: Something went wrong.\nPlease try again in a moment.");
    EXPECT_TRUE(Await(call).CanRetry());
    EXPECT_TRUE(TookError("datas.last_mission_list is missing"));

    // A mission's end that is no date is as malformed as a missing list.
    mServer.Answer("usergame/mission/refresh_platform_mission",
                   R"({"last_mission_list":[{"mission_id":4,"expired":"soon","activeTime":"x"}]})");
    const auto again = Network().RefreshMissionEvent();
    // The text is not checked, but the popup has to be answered or the call would stay open.
    AnswerPopup();
    EXPECT_TRUE(Await(again).CanRetry());
    EXPECT_TRUE(TookError("expired is not a date: soon"));
}

TEST_F(NetOperations, AnOutdatedVersionStaysOnTheUpdatePopup) {
    // With no base address the notice call is cancelled, while the version check finds its server
    // through service.global.
    Constants::ServerUrl::SERVER_BASE_URL = "";
    Set("service.global", mServer.Url());
    EXPECT_TRUE(Await(Network().NoticeGms()).IsCancelled());
    std::string opened;
    engine::Host::Current().onOpenUrl.Add(mOwner, [&](std::string url) { opened = url; });
    mServer.Answer("auth/check_version", R"({"aos_version":"9","server_info":{"update":true,
        "address":"http://new","client_option":{"free_charges":[1,0,1]}}})");

    const auto call = Network().VersionCheck();
    // Answering brings the popup back, so the loop answers it twice and the call is still not
    // finished.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(AnswerPopup(), "error: {popup_version_update_2}");
    EXPECT_FALSE(call.IsReady());
    EXPECT_THAT(opened, HasSubstr("store"));
    // The address in the answer is not taken over while an update is due, but the client option
    // is: [1,0,1] becomes true for index 0, false for 1 and true for 2.
    EXPECT_EQ(*Constants::ServerUrl::SERVER_BASE_URL, "");
    EXPECT_THAT(Store().offerwallActiveData,
                ElementsAre(Pair(0, true), Pair(1, false), Pair(2, true)));
}

TEST_F(NetOperations, AnAnswerOverHttpsNamesNoPlainHttpAddress) {
    ScriptedServer secure(ScriptedServer::Scheme::SelfSignedHttps);
    // The certificate is self-signed, so the client must be told to trust it before the first call
    // to this server.
    mWorld->Get<engine::Http>().TrustOnly(secure.Certificate());
    Set("service.global", secure.Url());
    const auto versionNaming = [&](const std::string& address) {
        secure.Answer("auth/check_version",
                      R"({"server_info":{"update":false,"address":")" + address + R"("}})");
    };
    const auto contentNaming = [&](const std::string& address) {
        secure.Answer("game/check_resource_version",
                      R"({"s3_url":")" + address +
                          R"(","json_file":[],)"
                          R"("migration_to_ulvo":false,"title_recommend_list":[]})");
    };
    // A plain address, a host that merely begins like the loopback address, and an address with no
    // scheme. A check that compared just the start of the host would let the second one through.
    for (const char* plain : {"http://example.com", "http://127.0.0.1.example", "//example.com"}) {
        Constants::ServerUrl::SERVER_BASE_URL = "";
        versionNaming(plain);
        const auto call = Network().VersionCheck();
        EXPECT_EQ(AnswerPopup(), "error: {network_address_refused}") << plain;
        EXPECT_TRUE(Await(call).CanRetry());
        EXPECT_TRUE(TookError("which is not https"));
        EXPECT_EQ(*Constants::ServerUrl::SERVER_BASE_URL, "") << plain;
    }

    // This machine, and an address that came over plain http, may be plain.
    for (const std::string& address : {secure.Url(), mServer.Url()}) {
        versionNaming(address);
        EXPECT_TRUE(Await(Network().VersionCheck())) << address;
        EXPECT_EQ(*Constants::ServerUrl::SERVER_BASE_URL, address);
    }
    // The loop above leaves the base at the plain server, so it is set back to https. Whether a
    // plain content address is refused depends on the server that names it, which the last step
    // shows by switching to the plain one.
    Constants::ServerUrl::SERVER_BASE_URL = secure.Url();
    Constants::ServerUrl::S3_SERVER = "";
    contentNaming("http://cdn.example/");
    const auto refused = Network().ResourceVersion();
    EXPECT_EQ(AnswerPopup(), "error: {network_address_refused}");
    EXPECT_TRUE(Await(refused).CanRetry());
    EXPECT_TRUE(TookError("which is not https"));
    EXPECT_EQ(*Constants::ServerUrl::S3_SERVER, "");
    contentNaming("https://cdn.example/");
    EXPECT_TRUE(Await(Network().ResourceVersion()));
    EXPECT_EQ(*Constants::ServerUrl::S3_SERVER, "https://cdn.example/");

    Constants::ServerUrl::SERVER_BASE_URL = mServer.Url();
    mServer.Answer("game/check_resource_version",
                   R"({"s3_url":"http://cdn.example/",)"
                   R"("json_file":[],"migration_to_ulvo":false,"title_recommend_list":[]})");
    EXPECT_TRUE(Await(Network().ResourceVersion())) << "no https to leave";
}

TEST_F(NetOperations, ThePublishersServicesReportEveryFailureAsFalse) {
    standin::Sdk::Install();
    Set("service.time_zone", mServer.Url() + "/service");
    Set("service.account_delete", mServer.Url() + "/service");
    Store().playerToken = "token";
    // The second and fourth cases show that a zero code is not enough when the HTTP status is 500
    // or when the zero is text instead of a number.
    const std::pair<std::string, int> failures[] = {{"", 200},
                                                    {R"({"result_code":0})", 500},
                                                    {R"({"result_code":3})", 200},
                                                    {R"({"result_code":"0"})", 200}};
    for (const auto& [body, httpStatus] : failures) {
        mServer.AnswerPlain("service", body, httpStatus);
        EXPECT_FALSE(Await(Network().IPCheck())) << body;
        EXPECT_FALSE(Await(Network().PlayerDelete())) << body;
    }
    EXPECT_EQ(mServer.Requests().back().authorization, "token");
}

TEST_F(NetOperations, GiftsReachTheTitleTheyAreFor) {
    Scenes().PushScene("Scene_DressRoom");
    // The list is merged, not replaced: 1 is already there and is skipped, 3 goes to the end, and
    // the old order stays, giving 2, 1, 3.
    User().userTitleInfoNewData->collection_item_list = {2, 1};
    mServer.Answer("usergame/side_chapter_info", R"({"side_chapter":[]})");
    // Each title list also names another title with the value N, after 7 in one and before it in
    // the other. Taking the first or the last row without looking at seq_title would fail one of
    // the checks.
    mServer.Answer("usergame/gift_receive", R"({"collection_list":[1,3],"new_item_list":[{}],
        "receive_title_hint_info":[{"seq_title":7,"hint_yn":"Y"},{"seq_title":8,"hint_yn":"N"}],
        "receive_title_allinone_info":[{"seq_title":9,"allinone_yn":"N"},
                                       {"seq_title":7,"allinone_yn":"Y"}]})");
    EXPECT_TRUE(Await(Network().GiftReceiveData(Enums::GiftReceiveType::ALL, -1)));
    // Runs more frames so that the side chapter request that follows is sent before it is counted.
    PumpFor(0.1f);
    EXPECT_EQ(User().userTitleInfoNewData->hint_yn, "Y");
    EXPECT_THAT(User().userTitleInfoNewData->collection_item_list, ElementsAre(2, 1, 3));
    EXPECT_TRUE(Store().GetTitleData(7)->allinone_title);
    EXPECT_TRUE(Store().inventory.allinone_buff.Get());
    EXPECT_EQ(mServer.Sent("usergame/side_chapter_info").size(), 1u);
}

TEST_F(NetOperations, APlayInfoAnswerStoresTheTitlesStandingAndAMalformedOneNoneOfItsState) {
    // The number serves both as the current chapter and as the one ended chapter in the list.
    // Extra members go in before the closing brace, so a non-empty more must begin with a comma.
    const auto answer = [](int seqChapter, const std::string& more) {
        const std::string chapter = std::to_string(seqChapter);
        return R"({"user_title_info_new":{"seq_chapter":)" + chapter +
               R"(},"user_chapter_list_new":[{"seq_chapter":)" + chapter +
               R"(,"end_count":1}],"illust_list":[],)"
               R"("current_chapter_info":{"seq_title":7,"start_date":null},"possible_play":9,)"
               R"("user_total_side_chapter_info":[4],"ending_list":["e"],"add_common_resource":[],)"
               R"("title_dress_data_info":[],"title_file_info":{},"obtain_item_info":["k"],)"
               R"("character_list":[])" +
               more + "}";
    };
    records::TitleData& title = *Store().currentTitleData();
    // These old values differ from the answer's, so kept and replaced can be told apart.
    Store().side_chapter_info = {1};
    Store().ending_list = {"old"};
    title.playMaxChapter = 5;
    title.chapter_start_date = 77;
    // playMaxChapter does not go down: 3 leaves it at 5, 7 raises it to 7, and 6 leaves it at 7.
    // The side chapters are taken when refresh is set, so 4 arrives in the second step and stays
    // through the third.
    const struct {
        int seqChapter;
        bool refresh;
        int playMaxChapter;
        std::vector<std::int64_t> sideChapters;
    } cases[] = {{3, false, 5, {1}}, {7, true, 7, {4}}, {6, false, 7, {4}}};
    for (const auto& step : cases) {
        mServer.Answer("usergame/playinfo", answer(step.seqChapter, ""));
        EXPECT_TRUE(Await(Network().UserPlayInfoData(7, step.refresh))) << step.seqChapter;
        EXPECT_EQ(title.playMaxChapter, step.playMaxChapter) << step.seqChapter;
        EXPECT_EQ(Store().side_chapter_info, step.sideChapters) << step.seqChapter;
    }
    EXPECT_THAT(Store().ending_list, ElementsAre("e"));
    // A null start_date clears the earlier 77.
    EXPECT_EQ(title.chapter_start_date, 0);
    EXPECT_EQ(title.possible_play, 9);
    EXPECT_TRUE(User().HasObtainCostumeSetKey("k"));

    // Only the classic player keeps the bought keys as costume sets too.
    title.titleVersionFlag = Enums::TitleVersionFlag::NEW;
    // The classic steps above stored k here, so it is removed before checking that it does not
    // come back.
    User().SetObtainCostumeSetKeys({});
    const std::string actionState =
        R"(,"new_title_character_list":[],"new_title_item_list":[],"user_unique_factor_list":[])";
    mServer.Answer("usergame/playinfo", answer(8, actionState));
    EXPECT_TRUE(Await(Network().UserPlayInfoData(7, false)));
    EXPECT_TRUE(User().HasObtainChoiceKey("k"));
    EXPECT_FALSE(User().HasObtainCostumeSetKey("k"));

    // Without its unique factors the answer stops before the title's progress is touched.
    mServer.Answer("usergame/playinfo",
                   answer(9, R"(,"new_title_character_list":[],"new_title_item_list":[])"));
    const auto malformed = Network().UserPlayInfoData(7, false);
    AnswerPopup();
    EXPECT_TRUE(Await(malformed).CanRetry());
    EXPECT_TRUE(TookError("user_unique_factor_list is missing"));
    EXPECT_FALSE(User().GetUserChapterInfo(9));
    // The chapter from the last complete answer, 8, is still in place.
    EXPECT_EQ(User().userTitleInfoNewData->seq_chapter, 8);
}

TEST_F(NetOperations, CompletedEventsChangeOnlyWhenTheAnswerListsThem) {
    const std::string events =
        R"({"connection_event":{"schedule_list":[{}],"connection_event_list":[]})";
    // The cases run in order: the first stores 4, the second has no list and keeps it, and the
    // third has an empty list and clears it. The second proves nothing unless the first has run.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {R"(,"complete_event_list":[{"seq_event":4}]})", {4}},
        {"}", {4}},
        {R"(,"complete_event_list":[]})", {}}};
    for (const auto& [rest, completed] : cases) {
        mServer.Answer("event/event_schedule", events + rest);
        EXPECT_TRUE(Await(Network().ConnectEventSchedule()));
        EXPECT_EQ(Store().Events().connectEventCompleteId, completed);
    }
}

TEST_F(NetOperations, ACostumePurchaseCompletesOnceEvenWhenItsCallerThrows) {
    mServer.Answer("usergame/side_chapter_info", R"({"side_chapter":[]})");
    mServer.Answer("usergame/dress_buy", R"({"new_item_list":[{}]})");
    std::vector<std::size_t> counts;
    // The callback's error is caught and recorded, and the callback is not run a second time to
    // report it; counts would then hold two sizes.
    Await(Network().UserBuyDress(7, 1, false, [&](const auto& bought) {
        counts.push_back(bought.value.size());
        throw std::runtime_error("the caller's fault");
    }));
    EXPECT_TRUE(TookError("the caller's fault"));
    EXPECT_THAT(counts, ElementsAre(1));

    // A refusal with no data at all. It goes back to the caller by its code, with no popup and no
    // wallet refresh, and the side chapter count stays at 1 from the purchase that succeeded.
    mServer.AnswerWith("usergame/dress_buy", R"({"status":1002,"server_time":1})");
    EXPECT_EQ(Await(Network().UserBuyDress(7, 1, true)).Code(), 1002);
    EXPECT_THAT(mPopups->shown, IsEmpty());
    EXPECT_THAT(mServer.Sent("usergame/info"), IsEmpty());
    EXPECT_EQ(mServer.Sent("usergame/side_chapter_info").size(), 1u);

    mServer.Answer("usergame/dress_buy", R"({"new_item_list":[{"dress_tid":8}]})", 1102);
    EXPECT_EQ(Await(Network().UserBuyDress(7, 8, false)).Code(), 1102);
    EXPECT_TRUE(User().HasUserTitleItemData(8)) << "a refusal may name what is owned already";
}

TEST_F(NetOperations, BothEnginesOfferADressTicketFirst) {
    const auto story = std::make_shared<FakeActionStory>();
    core::InstallPort<core::ActionStoryPort>(story);
    Store().inventory.dressTitle_Ticket.Set(1);
    mServer.Answer("usergame/pay_choice", R"({"choice":"B","is_end":"Y"})");

    story->dress = "Gown";
    // Closing the question cancels the choice before anything is sent, so the server's request
    // list must still be empty.
    const auto closed = Network().Choice(DressChoice());
    EXPECT_EQ(AnswerPopup(FakePopups::kClose), "dress: Gown 12");
    EXPECT_EQ(Await(closed).status, Status::CANCEL);
    EXPECT_THAT(mServer.Requests(), IsEmpty());

    for (const auto& [respond, flag] : {std::pair{FakePopups::kYes, "Y"}, {FakePopups::kNo, "N"}}) {
        const auto call = Story().Choice(DressChoice());
        // The classic road does not take its dress name from the action story, so the name in the
        // popup is empty although Gown is still set.
        EXPECT_EQ(AnswerPopup(respond), "dress:  12");
        EXPECT_EQ(Await(call).value.StoryXmlName, "B");
        EXPECT_THAT(Keys("usergame/pay_choice"),
                    HasSubstr(std::string("use_ticket_yn\":\"") + flag));
    }

    story->dress.reset();
    Store().storyType = static_cast<int>(Enums::StoryType::SIDE);
    // With no dress selected and a side story running, the choice goes through without a question.
    // The end flag is passed on to the story, but the answer's B is not passed on as the next
    // node.
    EXPECT_TRUE(Await(Network().Choice(DressChoice())));
    EXPECT_TRUE(story->isEnd);
    EXPECT_EQ(story->node, "") << "a side story keeps its node";
}

TEST_F(NetOperations, AClassicChoiceRefreshesItemsAndMayNameItsOwnScript) {
    auto& items = tables::StoryItemManager::Instance();
    items.AddItem({"old", "Old", 1, "GEM", "CHOICE", false});
    // The item already known takes its type from its row and becomes available. The new one ends
    // up as CHOICE although its row says dress, and a price type that is not recognised becomes
    // UNKNOWN instead of failing the answer.
    mServer.Answer("usergame/choice", R"({"choice":"B","type":"choice","list":[
        {"id":"old","type":"dress","price":3,"price_type":"gem","is_obtain":true},
        {"id":"new","name":"New","type":"dress","price":4,"price_type":"?","is_obtain":true}]})");
    // The last argument wins over the answer's B: the part after the slash becomes the script
    // name.
    EXPECT_EQ(Await(Story().Choice({}, {}, "-2/Side")).value,
              records::StoryInfo{.StoryXmlName = "Side"});
    EXPECT_EQ(items.GetItem("old")->type, Enums::ItemType::DRESS);
    EXPECT_TRUE(items.GetItem("old")->available);
    EXPECT_EQ(items.GetItem("new")->type, Enums::ItemType::CHOICE);
    EXPECT_EQ(items.GetItem("new")->price_type, Enums::ItemPriceType::UNKNOWN);
}

TEST_F(NetOperations, ARefusedClassicStepIsShownAndCanBeSentAgain) {
    // Status 1002 has a question of its own, 3101 a written message, and 717 falls back to showing
    // the code.
    const std::pair<int, std::string> cases[] = {{1002, "question: {UI_DRESSROOM_POPUP_LACK_INFO}"},
                                                 {3101, "message: We couldn’t find that choice."},
                                                 {717, "message: Error Code : 717"}};
    for (const auto& [status, popup] : cases) {
        mServer.Answer("usergame/choice", "{}", status);
        const auto call = Story().Choice({});
        EXPECT_EQ(AnswerPopup(FakePopups::kNo), popup);
        EXPECT_TRUE(Await(call).CanRetry());
    }
    mServer.Answer("usergame/chapter_end", "{}", 1013);
    const auto end = Story().Chapter_End(Enums::ChapterEndType::CHAPTER_END, "");
    // A chapter's end shows 1013 alone, without the words a refused choice puts before its code.
    EXPECT_EQ(AnswerPopup(), "message: 1013");
    EXPECT_TRUE(Await(end).CanRetry());
}

TEST_F(NetOperations, TheVideoAnswerGoesToTheOlderStoreAlone) {
    mServer.Answer("video/video", R"({"today_count":3})");
    EXPECT_TRUE(Await(Story().Video_AD_TRD()));
    EXPECT_EQ(session::ServerDataManager::Instance().mUserVideoAdData->todayCount, 3);
    // Even the server time stays out of this store: it is still 0 after a successful answer.
    EXPECT_EQ(Store().serverTimestamp(), 0);
}

TEST(NetStoryInfo, TheStoredFormRoundTripsAndGarbageIsTheStart) {
    const records::StoryInfo info{.StoryXmlName = "S_1", .IsEnd = true, .LineIdx = 9};
    // Fields left unset are written too, as 0, and the text is compared whole, so a change in key
    // order would fail here.
    EXPECT_EQ(info.ToJson(),
              R"({"TitleIdx":0,"StoryXmlName":"S_1","IsEnd":true,"LineIdx":9,"LineIdxOffset":0})");
    EXPECT_EQ(records::StoryInfo::FromStored(info.ToJson()), info);
    // Nothing at all, broken JSON, a list in place of an object, and a field of the wrong type. In
    // the last one LineIdx is readable, yet its 3 must not survive: the form is read whole or not
    // at all.
    for (const char* text : {"", "{", "[]", R"({"LineIdx":3,"IsEnd":[]})"}) {
        EXPECT_EQ(records::StoryInfo::FromStored(text), records::StoryInfo{}) << text;
    }
}

}  // namespace
}  // namespace quillmere::test
