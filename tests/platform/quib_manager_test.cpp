#include "platform/quib_manager.h"

#include "engine/base/settings.h"
#include "engine/scene/object.h"
#include "session/cache_data_manager.h"
#include "support/services/scripted_native.h"

namespace quillmere::platform {
namespace {

using Provider = QUIBManager::ProviderType;
using ::testing::ElementsAre;

class QuibFacade : public test::ScriptedNativeTest {
protected:
    static QUIBManager& Manager() { return QUIBManager::shared(); }

    /// A listener that notes its arguments, joined by bars.
    auto Hear() {
        return [this](bool success, const auto&... rest) {
            mHeard.push_back((fmt::format("{}", success) + ... + fmt::format("|{}", rest)));
        };
    }

    void AnswerCode(int code, int errorCode = -1, std::string_view more = "") {
        Answer(fmt::format(R"({{"resultAPI":{{"errorCode":{},"code":{},"message":"m"}}{}}})",
                           errorCode, code, more));
    }
    void AnswerConflict() { AnswerCode(-1200007, -11, R"(,"playerInfo":{"playerId":9})"); }
    void AnswerProfile() { Answer(R"({"profileInfoList":[{"playerId":9,"playerName":"Wren"}]})"); }

    std::vector<std::string> mHeard;
};

TEST_F(QuibFacade, ImplicitSignInReportsByCode) {
    const std::pair<int, const char*> cases[] = {
        {-1200046, "false|showSignIn|AuthV4HelperImplifiedLoginFail"},
        {-1200055, "false|m|AuthV4NetworkError"},
        {-1200045, "true|m|AuthV4PlayerChange"},
        {-1200047, "true|m|AuthV4PlayerResolved"},
        {0, "true|m|Success"},
    };
    for (const auto& [code, heard] : cases) {
        Manager().reset();
        Manager().signIn(Hear());
        AnswerCode(code);
        EXPECT_THAT(std::exchange(mHeard, {}), ElementsAre(heard));
    }
    Manager().signIn(Hear());
    EXPECT_THAT(mHeard, ElementsAre("true|Success|"));
}

TEST_F(QuibFacade, SetUpIsAskedUntilItSucceedsAndThenAnsweredAtOnce) {
    Manager();
    EXPECT_TRUE(engine::FindObject("QUIBManager"));
    quib::QUIBOrlixPlugin::OnAfterSceneLoad();
    Manager().setup(Hear());
    AnswerCode(-1200055, -5);
    EXPECT_FALSE(Manager().isSetup());

    Manager().setup(Hear());
    AnswerCode(0, 0, R"(,"providerTypeList":["GOOGLE","FACEBOOK"])");
    EXPECT_TRUE(Manager().isSetup());
    EXPECT_THAT(session::CacheDataManager::Instance().providerType,
                ElementsAre(Provider::GOOGLE, Provider::FACEBOOK));

    Manager().setup(Hear());
    EXPECT_EQ(mNative->requests.size(), 2u);
    EXPECT_THAT(mHeard, ElementsAre("false|m", "true|m", "true|Success"));

    Manager().SetPermissionAgreed(false);
    EXPECT_FALSE(Manager().isSetup());
}

TEST_F(QuibFacade, EachOperationSendsWhatTheSdkExpects) {
    mWorld->Get<engine::Settings>().Set("sdk.certification_key", std::string("key"));
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { Manager().setServerId("KR-12"); },
         R"(Configuration.setServerId {"setServerId":"KR-12"})"},
        {[] { Manager().promotionShowBanner(); },
         R"(Promotion.showPromotion {"promotionType":"BANNER","isForced":false})"},
        {[] { Manager().promotionShowNews(); },
         R"(Promotion.showPromotion {"promotionType":"NEWS","isForced":true})"},
        {[] { Manager().ShowShare("Read this", "link"); },
         R"(Promotion.showUAShare {"inviteMessage":"Read this","inviteLink":"link"})"},
        {[] { Manager().setLocalPush(5, "T", "M", 59.9, {}); },
         R"(Push.registerLocalPush {"localPush":{"active":"app","after":59,"bucketsize":0,)"
         R"("buckettype":0,"msg":"M","noticeID":5,"title":"T","type":"bar"}})"},
        {[] { Manager().setLocalPushCancle(5); }, R"(Push.unregisterLocalPush {"noticeID":5})"},
        {[] { Manager().didLogin(); }, R"(Promotion.setEngagementReady {"isReady":true})"},
    };
    Manager().QuibInit();
    ASSERT_EQ(mNative->requests.size(), 2u);
    EXPECT_EQ(mNative->requests[0]["setGameLanguage"], "en");
    EXPECT_EQ(Sent(), R"(Configuration.setQuibCertificationKey {"appKey":"key"})");
    for (const auto& [operation, request] : cases) {
        operation();
        EXPECT_EQ(Sent(), request);
    }
    EXPECT_FALSE(LastRequest().contains("handler"));
}

TEST_F(QuibFacade, EveryOperationAndAnswerWritesItsDeveloperLine) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { Manager().requestPermissionViewData({}); }, "QUIBManager requestPermissionViewData"},
        {[] { Manager().showCafe({}); }, "QUIBManager showCafe"},
        {[] { Manager().didLogin(); }, "QUIBManager didLogin"},
        {[] { Manager().reset(); }, "QUIBManager reset"},
        {[] { Manager().LoginInitialize(); }, "QUIBManager LoginInitialize"},
        {[] { Manager().ProviderTypeCheck(); }, "QUIBManager ProviderTypeCheck"},
        {[] { Manager().GetPlayerId(); }, "QUIBManager GetPlayerId"},
        {[] { Manager().getAgeGateU13(); }, "QUIBManager getAgeGateU13"},
        {[] { Manager().onAuthV4ShowProfile(quib::ResultAPI()); }, "QUIBManager showProfile: "},
        {[] { Manager().onAuthV4ShowInquiry(quib::ResultAPI()); }, "QUIBManager showInquiry: "},
        {[] { Manager().onAuthV4ShowCafe(quib::ResultAPI()); }, "QUIBManager showCafe: "},
    };
    for (const auto& [operation, line] : cases) {
        operation();
        EXPECT_TRUE(WasLogged(line)) << line;
    }
    Manager().connect(Provider::GOOGLE, {});
    AnswerConflict();
    AnswerProfile();
    EXPECT_TRUE(WasLogged("QUIBManager getProfile: "));
}

TEST_F(QuibFacade, LinkingReportsByCode) {
    for (const int code : {0, -1200017, -1200045, -1200055}) {
        Manager().connect(Provider::GOOGLE, Hear());
        AnswerCode(code);
    }
    EXPECT_THAT(mHeard, ElementsAre("true|m|false", "true|m|true", "true|m|true", "false|m|false"));
}

TEST_F(QuibFacade, TheConflictViewAnswersWhoeverWaits) {
    Manager().connect(Provider::GOOGLE, Hear());
    AnswerConflict();
    AnswerProfile();
    EXPECT_EQ(Sent(), R"(AuthV4Helper.showConflict {"playerData":{"player_id":9,)"
                      R"("game_data":{"Player ID":"9","Player Name":"Wren"}}})");
    AnswerCode(-1200032, 0);

    Manager().signIn(Hear());
    AnswerConflict();
    AnswerProfile();
    AnswerCode(-1200045, -15, R"(,"playerInfo":{"playerId":9})");
    EXPECT_THAT(mHeard, ElementsAre("false||true", "true|m|AuthV4PlayerChange"));
    EXPECT_TRUE(Manager().isSignIn());
    EXPECT_EQ(Manager().playerInfo.value().playerId, 9);
}

TEST_F(QuibFacade, AConflictWithoutPlayerOrProfileFails) {
    Manager().signIn(Hear());
    AnswerCode(-1200007);
    Manager().connect(Provider::GOOGLE, Hear());
    AnswerConflict();
    Answer();
    Manager().showLeaderboard(Hear());
    AnswerCode(-1200007, -11);
    EXPECT_THAT(mHeard, ElementsAre(testing::MatchesRegex("false.*AuthV4ConflictPlayer"),
                                    testing::MatchesRegex("false.*false"),
                                    testing::MatchesRegex("false.*false")));
}

TEST_F(QuibFacade, SigningOutKeepsTheFirstListenerAndEndsEngagementEvenOnFailure) {
    Manager().SetSignIn(true);
    Manager().signOut(Hear());
    Manager().signOut([](bool, const std::string&) { FAIL() << "came second"; });
    AnswerCode(-1200055);
    EXPECT_THAT(mHeard, ElementsAre("false|m"));
    EXPECT_FALSE(Manager().isSignIn());
    EXPECT_EQ(Sent(), R"(Promotion.setEngagementReady {"isReady":false})");
}

TEST_F(QuibFacade, AListenerMayAskAgainFromInside) {
    Manager().checkMaintenance([&](bool success, const std::string& message) {
        Hear()(success, message);
        Manager().checkMaintenance(Hear());
    });
    AnswerCode(-1200055);
    AnswerCode(0);
    EXPECT_THAT(mHeard, ElementsAre("false|Network", "true|m"));
}

TEST_F(QuibFacade, OnlyABarredPlayerIsThrownOut) {
    for (const int code : {0, -1200049, -1200054, -1200050}) {
        EXPECT_FALSE(mWorld->IsQuitRequested());
        Manager().UserCheckBlack();
        AnswerCode(code);
    }
    EXPECT_TRUE(mWorld->IsQuitRequested());

    session::CacheDataManager::Instance().quibInit = false;
    Manager().UserCheckBlack();
    EXPECT_EQ(mNative->requests.size(), 4u);
}

TEST_F(QuibFacade, ResumingSynchronisesOneAtATimeAndOnlyWhenSignedIn) {
    Manager().SetSignIn(false);
    mWorld->NotifyPause(false);
    Manager().SetSignIn(true);
    for (const bool paused : {true, false, true, false}) mWorld->NotifyPause(paused);
    EXPECT_EQ(mNative->requests.size(), 1u);
    EXPECT_EQ(Sent(), R"(AuthV4Helper.syncAccount {"providerType":"AUTO"})");

    AnswerConflict();
    EXPECT_EQ(Sent(), R"(AuthV4.getProfile {"playerIdList":["9"]})");
    mWorld->NotifyPause(false);
    EXPECT_EQ(mNative->requests.size(), 3u);
}

TEST_F(QuibFacade, AGuestCountsOnlyBeforeTheFirstRealProvider) {
    EXPECT_THAT(Manager().ProviderTypeCheck(), ElementsAre());
    EXPECT_TRUE(Manager().GetEnableGuest());
    EXPECT_EQ(Manager().GetPlayerId(), "");

    mNative->synchronousAnswer = R"({"getPlayerInfo":{"providerInfoData":[{"providerType":0},
        {"providerType":9},{"providerType":8},{"providerType":10}]}})";
    EXPECT_THAT(Manager().ProviderTypeCheck(), ElementsAre("QUIB_GUEST", "APPLE", "IOS"));
    EXPECT_TRUE(Manager().GetEnableApple());
    EXPECT_FALSE(Manager().GetEnableGuest());
}

}  // namespace
}  // namespace quillmere::platform
