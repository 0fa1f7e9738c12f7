// The client against the local server: two readings of one protocol.
#include "core/cipher/aes256_cipher.h"
#include "engine/base/json.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "net/network_login.h"
#include "net_test.h"
#include "records/user/character_server_table.h"
#include "standin/sdk/sdk.h"
#include "standin/server/crypto.h"
#include "standin/server/local_server.h"
#include "support/engine/sample_files.h"

namespace quillmere::test {
namespace {

using namespace net;
using core::AES256Cipher;
using ::testing::IsEmpty;

// Both titles name their scripts with this prefix and a number, so script 1 is
// UlvoStoryScenario_1_1 and the target of the paid choice is UlvoStoryScenario_1_2.
const std::string kScript = "UlvoStoryScenario_1_";

// Runs the client's own calls against a server started inside the test. A test either starts the
// server on ready content and signs in, or lets StartChapter write small content, start the
// server, sign in and open chapter 1. The helpers return void because ASSERT_TRUE needs that; a
// failed one ends the helper, not the test that called it.
class NetMainRoad : public NetTest {
protected:
    void StartServer(const std::filesystem::path& content) {
        standin::Sdk::Install();
        // The body key and vector come from the client's own cipher and the certification key from
        // its settings, so both sides share them without a second copy here. The addresses below
        // can be set only after this, since the server supplies them.
        mServer.emplace(standin::LocalServerOptions{
            .dataDir = TempFolder() / "server",
            .contentDir = content,
            .bodyKey = AES256Cipher::XMLSecurityKey(),
            .bodyIv = AES256Cipher::XMLSecurityIV(),
            .certificationKey =
                mWorld->Get<engine::Settings>().GetString("service.certification_key"),
            .warn = [](const std::string&) {}});
        Set("service.global", mServer->BaseUrl());
        Set("service.time_zone", mServer->TimeZoneUrl());
        Set("service.account_delete", mServer->AccountDeleteUrl());
    }

    // The order matters: the version check reads service.global and fills in the base address that
    // later calls go to, so StartServer must have run before.
    void SignIn() {
        ASSERT_TRUE(Await(Network().IPCheck()));
        ASSERT_TRUE(Await(Network().VersionCheck()));
        ASSERT_TRUE(Await(Network().ResourceVersion()));
        Store().playerId = "7";
        Store().playerToken = "token";
        ASSERT_TRUE(Await(Network().UserLogin({{"playerToken", Store().playerToken},
                                               {"id", Store().playerId},
                                               {"login_type", "QUIB"},
                                               {"language", "English"}})));
        PumpFor(0.2f);
        ASSERT_TRUE(Await(Network().UserWealthData()));
    }

    // The title must already be in the store's list, and its record is opened before the play info
    // arrives because that answer is written into the open title.
    void EnterTitle(int title) {
        Store().seqTitle = title;
        Store().OpenTitle(Store().GetTitleData(title));
        ASSERT_TRUE(Await(Network().UserPlayInfoData(title, true)));
        ASSERT_TRUE(Await(Network().ScenarioSubData(title)));
    }

    /// Two titles of one paid choice each, 1 for the classic player and 2 for the action engine.
    void StartChapter(int title) {
        // The shared tail of both title files; it closes the object that each title's line opens
        // with its id and engine. The item costs 12 gems, which the tests count against the 20 a
        // player starts with.
        const std::string common =
            R"("released":"2020-01-01","name":"n","tagline":"t","summary":"s",
            "cast":[{"id":1,"hero":true,"first_name":"Ann"}],
            "factors":[{"index":1,"name":"Trust","max":15}],
            "items":[{"key":"Dive","name":"Dive","gems":12}],
            "chapters":[{"title":"One","summary":""},{"title":"Two","summary":""}]})";
        AddFile("service.json",
                R"({"minimum_version":"1.0","video":{"chapter_gems":2},"chapter_gems":10,
            "rental_hours":1,"goods":[{"id":1,"kind":"gem","start":20,"max":999}]})");
        AddFile("lobby.json", R"({"tabs":[]})");
        AddFile("titles/inn/title.json", R"({"id":1,"engine":"classic",)" + common);
        AddFile("titles/sky/title.json", R"({"id":2,"engine":"action",)" + common);
        AddScripts("inn",
                   R"(<ScriptTable ActionType="A003" String_4=")" + kScript +
                       R"(2[,]-2[,]1+10[,]-2[,]Dive[,]-2"/>)",
                   R"(<ScriptTable ActionType="G002"/>)");
        AddScripts("sky",
                   R"(<Script><param>[{"type":"SA_5","param":")" + kScript +
                       R"(2[,][,]1+7[,][,]Dive[,][,]Jump"}]</param></Script>)",
                   R"(<Script><param>[{"type":"SA_7","param":"1[,]"}]</param></Script>)");
        // Written after the last AddFile, which fills the manifest, and before the server is
        // started on the folder.
        engine::WriteFile(TempFolder() / "content/manifest.json", engine::DumpJson(mManifest));
        StartServer(TempFolder() / "content");

        SignIn();
        EnterTitle(title);
        Store().seq_chapter = 1;
        ASSERT_TRUE(Await(Network().UserChapterStartAction(title, 1, Enums::StoryPlayType::NOW,
                                                           Enums::StoryType::MAIN)));
    }

    // isPurchase sends this to usergame/pay_choice instead of usergame/choice. The id has to match
    // the item key Dive in the title files, whose price is 12 gems.
    static ChoiceRequest PaidChoice() {
        return {.action_type = Enums::ActionType::SAVE,
                .base_choice = kScript + "1_0",
                .target_choice = kScript + "2",
                .id = "Dive",
                .isPurchase = true};
    }

    std::optional<standin::LocalServer> mServer;

private:
    // Size and checksum are taken from the same bytes that are written, and the manifest key is
    // the path below content. A file written without this helper would be missing from the
    // manifest.
    void AddFile(const std::string& path, const std::string& bytes) {
        engine::WriteFile(TempFolder() / "content" / path, bytes);
        mManifest[path] = {
            {"size", bytes.size()}, {"crc32", standin::CrcText(bytes)}, {"version", 1}};
    }
    void AddScripts(const std::string& title, const std::string& first, const std::string& second) {
        const std::string name = "xml_" + title + "_story_en";
        std::string bundle = MakeZip({{kScript + "1.xml", "<Root>" + first + "</Root>"},
                                      {kScript + "2.xml", "<Root>" + second + "</Root>"}});
        // The bundle is scrambled before AddFile, so the manifest describes the bytes as they are
        // stored. The name that goes in with the key is the one the file is stored under.
        standin::ApplyBundleKeystream(bundle, AES256Cipher::XMLSecurityKey(), name);
        AddFile("android/titles/" + title + "/" + name, bundle);
    }

    engine::Json mManifest = engine::Json::object();
};

TEST_F(NetMainRoad, StartUpTheLobbyAndEveryTitleOfTheShippedContent) {
    StartServer(engine::Host::ProgramFolder().parent_path() / "data/content");
    SignIn();
    EXPECT_EQ(Store().countryCode, "US");
    EXPECT_EQ(Store().inventory.gem.Get(), mServer->Gems());
    EXPECT_FALSE(Await(Network().TitleInfoData()).value->title_info_list.empty());
    // The list is built before the loop starts, so all six calls are made before the first is
    // awaited.
    for (const Call<>& call : {Network().LobbyFrameData(), Network().ShopData(),
                               Network().MigrationCheck(), Network().NoticeData(),
                               Network().RefreshMissionEvent(), Network().ConnectEventSchedule()}) {
        EXPECT_TRUE(Await(call));
    }
    EXPECT_TRUE(Await(Network().RequestCommonResource()));
    EXPECT_TRUE(Await(Network().NoticeGms()));
    EXPECT_TRUE(Await(Network().GiftListData()));
    EXPECT_TRUE(Await(Network().AttendanceData()));
    EXPECT_TRUE(Await(NetworkLogin::Instance().UserLoginLink("7")));
    EXPECT_TRUE(Await(Network().UserFavoriteAction(1, true)));
    EXPECT_GT(Store().GetTitleData(1)->favorite_yn, 0);
    for (const int title : Store().titleListDataKeys()) EnterTitle(title);
    EXPECT_TRUE(Await(Network().PlayerDelete()));
    EXPECT_THAT(mPopups->shown, IsEmpty());
}

// The fixture's translate handler returns text unchanged, so the keys in braces appear as they
// are.
const std::string kResendQuestion = "retry or {request_leave}: {request_answer_lost}";

TEST_F(NetMainRoad, LeavingAfterALostPaidAnswerGoesToTheStartChargedOnce) {
    StartChapter(2);
    Await(Story().Choice({}));
    // The server takes the payment but its answer is lost, twice, which uses up one round of
    // attempts and brings up the question. Two requests arrive, yet the gems drop once, 20 - 12 =
    // 8.
    mServer->AddFault("usergame/pay_choice", "lose-answer", 2);
    const auto paid = Network().Choice(PaidChoice());
    EXPECT_EQ(AnswerPopup(FakePopups::kNo), kResendQuestion);
    EXPECT_TRUE(Await(paid).IsAbandoned());
    EXPECT_TRUE(Pump([] { return Scenes().GetSceneName() == "Scene_Intro"; }));
    EXPECT_EQ(mServer->Gems(), 8);
    EXPECT_EQ(mServer->RequestCount("usergame/pay_choice"), 2);
}

TEST_F(NetMainRoad, AClassicPaidChoiceWhoseAnswerIsLostIsChargedOnce) {
    StartChapter(1);
    EXPECT_EQ(Store().recentCharacters.at(0)->FirstName.Get(), "Ann");
    EXPECT_EQ(Await(Story().Choice({})).value.StoryXmlName, kScript + "1");

    // Two lost answers end a round of attempts; an unreadable one asks at once.
    mServer->AddFault("usergame/pay_choice", "lose-answer", 2);
    mServer->AddFault("usergame/pay_choice", "garbage", 1);
    const auto paid = Story().Choice(PaidChoice());
    EXPECT_EQ(AnswerPopup(FakePopups::kYes), kResendQuestion);
    EXPECT_EQ(AnswerPopup(FakePopups::kClose), kResendQuestion) << "only leaving leaves";
    EXPECT_EQ(Await(paid).value.StoryXmlName, kScript + "2");
    // Two lost answers, one unreadable and one good make 4 requests, while the price is taken
    // once: 20 - 12 = 8 on the server and in the client's store.
    EXPECT_EQ(mServer->RequestCount("usergame/pay_choice"), 4);
    EXPECT_EQ(mServer->Gems(), 8);
    EXPECT_EQ(Store().inventory.gem.Get(), 8);

    EXPECT_TRUE(Await(Story().CharacterServerTable(Enums::ActionType::EDIT,
                                                   {.seqCharacter = "1", .firstName = "Bo"})));
    EXPECT_TRUE(Await(Story().ChangeCharacterName(1, "Lee", "Bo", std::nullopt, true)));
    EXPECT_TRUE(Await(Story().RouteChange(0)));
    EXPECT_TRUE(Await(Story().Chapter_End(Enums::ChapterEndType::CHAPTER_END, "")));
    // Entering the title again fetches its play info anew, so the checks below see what the server
    // kept. With chapter 1 ended, the furthest playable chapter is 2.
    EnterTitle(1);
    EXPECT_TRUE(User().HasObtainCostumeSetKey("Dive"));
    EXPECT_TRUE(Store().currentTitleData()->GetChapterEnd(1));
    EXPECT_EQ(Store().currentTitleData()->playMaxChapter, 2);

    EXPECT_TRUE(User().GetUserChapterInfo(1));
    EnterTitle(2);
    EXPECT_FALSE(User().GetUserChapterInfo(1)) << "the other title's chapter must not show here";
}

TEST_F(NetMainRoad, AnActionChapterSurvivesASingleFaultOfEachKind) {
    StartChapter(2);
    // A lone fault is made good by a resend within the same round, so no question reaches the
    // player and the popup list is still empty at the end.
    for (const char* fault : {"drop", "http500"}) {
        mServer->AddFault("usergame/choice", fault);
        EXPECT_TRUE(Await(Network().Choice({}))) << fault;
    }
    EXPECT_TRUE(Await(Network().Choice(PaidChoice())));
    EXPECT_TRUE(User().HasObtainChoiceKey("Dive"));
    EXPECT_TRUE(Await(Network().ChangeCharacterName(1, "Lee", "Bo", "B", true)));
    EXPECT_EQ(User().GetUserTitleCharacterData(1)->firstName.Get(), "Bo");
    EXPECT_TRUE(Await(Story().Chapter_End(Enums::ChapterEndType::CHAPTER_END, "")));
    EXPECT_TRUE(Await(Network().ChapterEndReward(2, 1)));
    EXPECT_EQ(User().userTitleInfoNewData->receive_video_reward_chapter, 1);
    // 20 at the start, 12 spent on Dive and 2 back from the video reward in service.json leave 10.
    EXPECT_EQ(Store().inventory.gem.Get(), 20 - 12 + 2);
    EXPECT_THAT(mPopups->shown, IsEmpty());
}

TEST_F(NetMainRoad, AStalledRequestTimesOutAfterFiveSecondsAndIsSentAgain) {
    StartChapter(2);
    mServer->AddFault("usergame/choice", "timeout");
    const auto position = Network().Choice({});
    // Pumping would hold the game's clock until the server hangs up.
    while (mServer->RequestCount("usergame/choice") == 0) {
        mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(1));
    }
    const auto timedOut = [&] { return WasLogged("Request timeout"); };
    // 4.9 seconds bring no timeout and 0.2 more do, so the limit lies between 4.9 and 5.1.
    // RunUntil is used instead of Pump, which would wait for the stalled transfer between frames.
    EXPECT_FALSE(RunUntil(timedOut, 4.9f));
    EXPECT_TRUE(RunUntil(timedOut, 0.2f));
    EXPECT_TRUE(Await(position));
    EXPECT_THAT(mPopups->shown, IsEmpty());
}

}  // namespace
}  // namespace quillmere::test
