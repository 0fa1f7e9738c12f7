#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/scene/tree.h"
#include "lobby/startup/scene_intro.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "standin/sdk/sdk.h"
#include "standin/server/local_server.h"
#include "support/screens/launch.h"

namespace quillmere::test {
namespace {

using core::Prefs;
using session::CacheDataManager;
using standin::Sdk;
using testing::Contains;
using testing::ElementsAre;

// Gtest builds a new fixture, and with it a new driver, for each test, so every test begins at the
// launch of the game.
class Startup : public testing::Test {
protected:
    // This is the game's own singleton: a value written through it is what the running game reads
    // next.
    static CacheDataManager& Store() { return CacheDataManager::Instance(); }
    // A part of a path will do as well: "content/" takes in the downloads below it.
    int Requests(std::string_view path) { return mDriver.Server().RequestCount(path); }

    void AwaitText(const std::string& text) {
        mDriver.WaitUntil([&] { return Shows({text, true}); }, text);
    }
    void AwaitQuit() {
        mDriver.WaitUntil([&] { return mDriver.HasQuit(); }, "the game to quit");
    }
    void SignIn() {
        mDriver.Tap(kQuestionYes);
        mDriver.Tap(kGuestSignIn);
    }
    /// The local service announces no transfer, so the store is told once its answer is in.
    void SignInDuringTransfer(std::string country) {
        // The country decides what follows: with "US" the consent window comes up and can be
        // refused, with "KR" the game goes on to the lobby unasked.
        SignIn();
        Store().migrationToUlvo = true;
        Store().countryCode = std::move(country);
    }
    static std::vector<std::string> LoginKeys() {
        std::vector<std::string> keys;
        // The component is looked up and dereferenced on each call, so the intro has to be the
        // loaded scene. The keys keep their order, which lets a test look at the last one.
        for (const auto& param : engine::FindComponent<lobby::SceneIntro>()->LoginData()) {
            keys.push_back(param.key);
        }
        return keys;
    }

    drive::Driver mDriver;
};

struct Mishap {
    std::string name;
    /// A request's path, or with `sdk` an operation of the publisher's SDK.
    std::string where;
    // Handed to the server as it stands, except for "sdk", which makes the SDK operation fail
    // instead.
    std::string fault;
    // How many requests the fault hits; SDK failures do not use it. Two is needed where a first
    // failure is retried silently, because the second is then the one that brings up the window.
    int count = 1;
};

// Gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Mishap.
void PrintTo(const Mishap& mishap, std::ostream* out) {
    *out << mishap.where << ' ' << mishap.fault;
}

// A new row is a new test. Names have to be unique and free of punctuation because they become
// part of the test's name; TitleFile and TitleFileGarbled share a path and differ in the fault.
const Mishap kMishaps[] = {
    {"SdkSetup", "AuthV4.setup", "sdk"},
    {"Maintenance", "AuthV4.checkMaintenance", "sdk"},
    {"ImplicitSignIn", "AuthV4Helper.signIn", "sdk"},
    {"SignInView", "AuthV4.showSignIn", "sdk"},
    {"TimeZone", "publisher/time_zone", "http500"},
    {"Version", "auth/check_version", "status:-1"},
    {"ResourceVersion", "game/check_resource_version", "status:-1"},
    {"TitleFile", "title_data_en.json", "http500"},
    {"TitleFileGarbled", "title_data_en.json", "garbage"},
    {"BannerFile", "banner_data_en.json", "drop"},
    {"TagFile", "tag_list.json", "status:404"},
    {"ImageFile", "total_image.json", "http500"},
    {"TextFile", "localization_platform.json", "http500"},
    {"GoodsFile", "item_goods_management.json", "http500"},
    {"Login", "auth/login", "status:-1"},
    {"TitleInfo", "usergame/title_info", "status:-1"},
    {"LobbyFrame", "game/lobby_frame", "status:-1"},
    {"LobbyFrameUnreachable", "game/lobby_frame", "http500", 2},
    {"Shop", "game/shop", "status:-1"},
    {"CommonResource", "game/common_resource", "status:-1"},
    {"CommonResourceWithoutList", "game/common_resource", "status:1"},
    {"CommonBundle", "common/texts", "http500"},
    {"Consent", "auth/migration_check", "status:-1"},
    // An answer that cannot be read is asked for again once by itself, and then in the window.
    {"VersionUnreadable", "auth/check_version", "garbage", 2},
    {"ResourceVersionUnreadable", "game/check_resource_version", "garbage", 2},
    {"LobbyFrameUnreadable", "game/lobby_frame", "garbage", 2},
    {"CommonResourceUnreadable", "game/common_resource", "garbage", 2},
};

class StartupMishap : public Startup, public testing::WithParamInterface<Mishap> {};

TEST_P(StartupMishap, ShowsOneMessageWhoseClosingLeadsOnToTheLobby) {
    const Mishap& mishap = GetParam();
    if (mishap.fault == "sdk") {
        constexpr int kNetwork = -5, kAuthV4NetworkError = -1200055;
        Sdk::Current().Fail(mishap.where, kNetwork, kAuthV4NetworkError);
    } else {
        mDriver.AddFault(mishap.where, mishap.fault, mishap.count);
    }
    // Only the garbage rows announce an error for their path; the other faults run without that
    // allowance.
    if (mishap.fault == "garbage") mDriver.AllowError(mishap.where);

    // The result is the number of messages closed on the way. For a row with a count of 2 it is
    // still 1, since the automatic retry uses up the first failure without a window.
    EXPECT_EQ(AgreeUntilLobby(mDriver), 1);

    // An assertion rather than an expectation, because the next line dereferences the title.
    ASSERT_TRUE(Store().HasTitleData(1));
    EXPECT_GT(Store().GetTitleData(1)->possible_play, 0) << "the standing reached the catalogue";
    EXPECT_TRUE(Store().mainGroupData);
    EXPECT_FALSE(Store().itemGoodsData.empty());
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupMishap, testing::ValuesIn(kMishaps),
                         [](const auto& info) { return info.param.name; });

class UnreadableStart : public Startup, public testing::WithParamInterface<std::string> {};

TEST_P(UnreadableStart, AsksAgainOnceByItselfAndThenOnlyAsThePlayerSays) {
    const std::string& path = GetParam();
    // Far more than the four requests made before ClearFaults, so the fault cannot run out by
    // itself.
    mDriver.AddFault(path, "garbage", 1000);
    mDriver.AllowError(path);
    AwaitScene(mDriver, "Scene_Intro");
    mDriver.Tap(kQuestionYes);
    // A path requested before the sign-in brings up its window here. For a later one the guest
    // button appears first and has to be tapped to get to the failure.
    mDriver.WaitUntil([] { return Shows(kErrorOk) || Shows(kGuestSignIn); }, "a window");
    if (!Shows(kErrorOk)) mDriver.Tap(kGuestSignIn);
    mDriver.WaitUntil([] { return Shows(kErrorOk); }, "the window of a failed request");
    EXPECT_TRUE(Says("{network_error_ment}"));
    // Leaves time for a third request, which must not come while the window is open.
    mDriver.RunFor(30);
    EXPECT_EQ(Requests(path), 2) << "one automatic retry, then the player's word";

    // Closing the window sends the request again, and its failure gets one automatic retry of its
    // own: 2 + 2 = 4.
    mDriver.Tap(kErrorOk);
    mDriver.WaitUntil([] { return Shows(kErrorOk); }, "the window again");
    EXPECT_EQ(Requests(path), 4);

    // The window from the last failure is still open and is the one message counted below. Closing
    // it sends the fifth request, which now succeeds.
    mDriver.Server().ClearFaults();
    EXPECT_EQ(AgreeUntilLobby(mDriver), 1);
    EXPECT_EQ(Requests(path), 5);
    EXPECT_TRUE(Store().mainGroupData);
}

INSTANTIATE_TEST_SUITE_P(Startup, UnreadableStart,
                         testing::Values("auth/check_version", "game/check_resource_version",
                                         "game/lobby_frame", "game/common_resource"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may not contain a slash, so "auth/check_version" becomes
                             // "authcheckversion".
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST_F(Startup, CommonResourcesWithoutBundlesStoreTheirConstantsAndAreComplete) {
    AwaitScene(mDriver, "Scene_Intro");
    // The answer has no entry for this constant, so the 2 must survive. The stale list below, by
    // contrast, must be replaced and not added to.
    Store().AUTO_POPUP_OPTION = 2;
    Store().AD_MISSION_FINAL_REWARD = {"stale"};
    // The rewards are listed with 12 before 3, and sorting the keys as text would give that order
    // too. Expecting "a" before "b" therefore proves that the numbers at their ends are compared.
    const auto answer = *net::Answer::Parse(R"({"datas": {"list": [],
        "AD_MISSION_REWARD": "5", "AD_MISSION_REWARD_12": "b", "AD_MISSION_REWARD_3": "a"}})");

    bool loaded = false;
    const auto intro = engine::FindComponent<lobby::SceneIntro>();
    intro->StartTask(
        [&]() -> engine::Task<> { loaded = co_await intro->loadCommonResource(answer); });
    // A load that finished with false would run this wait out just like one that never finished.
    mDriver.WaitUntil([&] { return loaded; }, "the load to complete", 1);
    EXPECT_EQ(Store().AD_MISSION_REWARD, 5);
    EXPECT_EQ(Store().AUTO_POPUP_OPTION, 2);
    EXPECT_THAT(Store().AD_MISSION_FINAL_REWARD, ElementsAre("a", "b"));
}

TEST_F(Startup, RefusingTheAgeGateQuitsWithNothingSentOrStored) {
    mDriver.Tap(kQuestionNo);
    // The notice has to appear before the game quits; quitting straight away fails here.
    AwaitText("{Text_mes_67}");
    AwaitQuit();
    EXPECT_EQ(Requests("auth/check_version"), 0);
    EXPECT_FALSE(Prefs::GetBool(Prefs::AGE_CHECK));
}

TEST_F(Startup, OnlyTheFirstRunReportsTheAgeGateAndItsAnalytics) {
    SignIn();
    EXPECT_THAT(LoginKeys(),
                ElementsAre("playerToken", "id", "app_id", "login_type", "provider_type", "did",
                            "device_name", "market", "country", "os_version", "app_version",
                            "channel", "server_id", "language", "youth_check_yn"));
    AgreeUntilLobby(mDriver);
    EXPECT_THAT(Sdk::Current().analyticsEvents, Contains(testing::HasSubstr("15age_select")));
    EXPECT_THAT(Sdk::Current().analyticsEvents, Contains(testing::HasSubstr("login_1")));
    // Checks each log line against the token of the session, so printing it anywhere in a line
    // fails the test.
    EXPECT_THAT(mDriver.Log(),
                testing::Each(testing::Not(testing::HasSubstr(Store().playerToken))));

    mDriver.Restart();
    AwaitScene(mDriver, "Scene_Intro");
    // On the first run youth_check_yn followed this key; a later login leaves it out.
    EXPECT_EQ(LoginKeys().back(), "language");
    AwaitScene(mDriver, "Scene_Main");
    EXPECT_THAT(Sdk::Current().analyticsEvents, testing::IsEmpty());
}

TEST_F(Startup, ASecondLaunchDownloadsNothing) {
    AgreeUntilLobby(mDriver);
    // Lets downloads still under way finish before they are counted.
    mDriver.RunFor(5);
    const int downloads = Requests("content/");
    // With no downloads at all the comparison at the end would prove nothing.
    ASSERT_GT(downloads, 0);

    mDriver.Restart();
    AwaitScene(mDriver, "Scene_Main");
    EXPECT_EQ(Requests("content/"), downloads);
}

TEST_F(Startup, ALostSessionReturnsToTheIntroAndRecovers) {
    AgreeUntilLobby(mDriver);
    mDriver.AddFault("game/shop", "status:103");
    // Sent directly, without a tap in the lobby; the failed status then brings up the window
    // closed below.
    net::NetworkManager::Instance().ShopData();
    mDriver.Tap(kErrorOk);

    AwaitScene(mDriver, "Scene_Intro");
    AwaitScene(mDriver, "Scene_Main");
    EXPECT_EQ(Requests("auth/check_version"), 2);
    EXPECT_EQ(Requests("auth/login"), 2);
    // The way back must rebuild the stack. Scenes piled on top of the old ones would give a higher
    // count.
    EXPECT_EQ(core::BCSceneManager::Instance().SceneCount(), 3) << "logo, intro, lobby";
}

TEST_F(Startup, ADeclinedConsentIsAskedForAgainAtTheNextLaunch) {
    SignIn();
    mDriver.Tap(kConsentNo);
    mDriver.Tap(kConsentResultOk);
    AwaitScene(mDriver, "Scene_Main");

    mDriver.Restart();
    AwaitText("{transfer_title}");
}

TEST_F(Startup, RefusingATransferQuitsWithNothingSent) {
    SignInDuringTransfer("US");
    mDriver.Tap(kConsentNo);
    AwaitText("{Text_Transfer_refuse}");
    mDriver.Tap(kConsentResultOk);
    AwaitQuit();
    EXPECT_EQ(Requests("auth/migration_check"), 0);
}

TEST_F(Startup, OutsideTheUsATransferIsAgreedToWithoutAsking) {
    SignInDuringTransfer("KR");
    AwaitScene(mDriver, "Scene_Main");
    EXPECT_EQ(Requests("auth/migration_check"), 1);
    EXPECT_EQ(Store().migration_check_yn, "y");
}

TEST_F(Startup, AnOlderInstallationMustAgreeToTheTerms) {
    // Set before the sign-in so that the game finds a version below its own 1.0.0.
    Prefs::SetString(Prefs::APP_VERSION, "0.9.0");
    SignIn();
    mDriver.Tap(kConsentYes);
    mDriver.Tap(kConsentResultOk);
    AwaitText("{terms_title}");

    // Closing the window is not consent: the preference stays false, and the terms can still be
    // ticked afterwards.
    popups::BasePopupManager::Instance().CloseAllPopup();
    mDriver.RunFor(2);
    EXPECT_FALSE(Prefs::GetBool(Prefs::ULVO_TERMS));

    mDriver.Tap({"{terms_all}", true});
    mDriver.Tap({"btnStart"});
    AwaitScene(mDriver, "Scene_Main");
    EXPECT_TRUE(Prefs::GetBool(Prefs::ULVO_TERMS));
    EXPECT_EQ(Prefs::GetString(Prefs::APP_VERSION), "1.0.0");
}

}  // namespace
}  // namespace quillmere::test
