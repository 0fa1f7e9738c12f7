/*
 * Takes sign-in, linking, notices and push settings through QUIBManager and the quib calls, with a
 * simulated SDK answering. Answers come later than the call: Step lets a waiting one through,
 * while Choose answers a view on the screen. Hear stores the outcome in mSuccess, which stays
 * empty until an answer comes. RestartWorld followed by InstallSdk plays the next run of the game
 * and shows what is kept between runs.
 */
#include "support/services/sdk_test.h"

#include "engine/canvas/input.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/chat/chat.h"
#include "platform/quib/configuration.h"
#include "platform/quib/promotion.h"
#include "platform/quib/social/game_services.h"
#include "platform/quib_manager.h"

namespace quillmere::standin {
namespace {

using platform::QUIBManager;
using Provider = QUIBManager::ProviderType;
using ::testing::ElementsAre;

class SdkStandIn : public test::SdkTest {
protected:
    static QUIBManager& Manager() { return QUIBManager::shared(); }

    // Resetting first keeps an earlier outcome from passing for the new one. The open list of
    // further parameters lets the same lambda fit callbacks of different shapes. They all write to
    // one field, so a test should await one answer before it calls Hear again.
    auto Hear() {
        mSuccess.reset();
        return [this](bool success, const auto&...) { mSuccess = success; };
    }

    std::string SignInWith(const std::string& provider) {
        Manager().showSignIn(Hear());
        Choose("SignIn", provider);
        EXPECT_EQ(mSuccess, true);
        return Manager().GetPlayerId();
    }

    void SignOut() {
        Manager().signOut({});
        Step();
    }

    std::optional<bool> mSuccess;
};

TEST_F(SdkStandIn, AGuestSignsInOnceAndIsRememberedAcrossRuns) {
    Manager().QuibInit();
    Manager().setup(Hear());
    // Nothing is answered within the call itself, only once a frame has passed.
    EXPECT_FALSE(mSuccess);
    Step();
    EXPECT_EQ(mSuccess, true);
    EXPECT_EQ(quib::Configuration::getAppId(), "com.quillmere.client");
    EXPECT_EQ(quib::Configuration::getQuibCertificationKey().size(), 148u);

    Manager().signIn(Hear());
    Step();
    // With no player remembered, signIn fails rather than making one. The guest comes from the
    // sign-in view.
    EXPECT_EQ(mSuccess, false);
    const std::string guest = SignInWith("GUEST");
    EXPECT_THAT(Manager().ProviderTypeCheck(), ElementsAre("QUIB_GUEST"));

    RestartWorld();
    InstallSdk();
    Manager().signIn(Hear());
    Step();
    EXPECT_EQ(mSuccess, true);
    EXPECT_EQ(Manager().GetPlayerId(), guest);
    // The player's token must not end up in the log.
    EXPECT_FALSE(WasLogged(quib::AuthV4::getPlayerInfo().value().playerToken));

    SignOut();
    EXPECT_EQ(Manager().GetPlayerId(), "");
    // Signing out clears the current id but keeps the guest's account, so the next guest sign-in
    // finds the same player.
    EXPECT_EQ(SignInWith("GUEST"), guest);
}

TEST_F(SdkStandIn, LinkingAnotherPlayersProviderOffersToSwitch) {
    const std::string first = SignInWith("GUEST");
    Manager().connect(Provider::GOOGLE, Hear());
    Step();
    EXPECT_THAT(Manager().ProviderTypeCheck(), ElementsAre("GOOGLE"));
    Manager().disconnect(Provider::GOOGLE, Hear());
    Step();
    // The linked provider has replaced the guest entry and is the only one left, and giving it up
    // is refused.
    EXPECT_EQ(mSuccess, false);

    SignOut();
    const std::string second = SignInWith("GUEST");
    // The first player is no longer a guest after linking, so a guest sign-in now makes a new one.
    EXPECT_NE(second, first);
    Manager().connect(Provider::GOOGLE, Hear());
    // The provider already belongs to the first player. Ending the view without switching leaves
    // the second signed in, while "switch" below moves over to the first.
    Choose("Conflict");
    EXPECT_EQ(mSuccess, false);
    EXPECT_EQ(Manager().GetPlayerId(), second);

    Manager().connect(Provider::GOOGLE, Hear());
    Choose("Conflict", "switch");
    EXPECT_EQ(mSuccess, true);
    EXPECT_EQ(Manager().GetPlayerId(), first);
}

TEST_F(SdkStandIn, TestsCanBringAboutFailuresAndNotices) {
    Sdk().Fail("AuthV4.setup", -5, -1200055);
    // The failure is used up by one call, so the same setup succeeds the second time.
    for (const bool expected : {false, true}) {
        Manager().setup(Hear());
        Step();
        EXPECT_EQ(mSuccess, expected);
    }

    Sdk().MeetConflict();
    Manager().signIn(Hear());
    Choose("Conflict", "switch");
    EXPECT_EQ(mSuccess, true);

    Sdk().underMaintenance = Sdk().playerIsBarred = true;
    Manager().checkMaintenance(Hear());
    Choose("Notice");
    EXPECT_EQ(mSuccess, true);
    Manager().UserCheckBlack();
    Choose("Notice");
    // Ending the notice for a barred player asks the game to quit, while the one about maintenance
    // above reports success.
    EXPECT_TRUE(mWorld->IsQuitRequested());
}

TEST_F(SdkStandIn, TheBackKeyEndsTheTopmostViewAndNeverReachesTheGame) {
    std::vector<std::string> closed;
    Manager().showSignIn([&](bool, const std::string& code) { closed.push_back(code); });
    Manager().showTerms([&](bool, const std::string&) { closed.push_back("terms"); });
    // Two views are open, so the first press ends the terms on top, the second ends the sign-in,
    // and only the third is seen by the game.
    for (const bool reachesGame : {false, false, true}) {
        engine::Input::Current().FeedBack();
        Step();
        EXPECT_EQ(engine::Input::Current().BackPressed(), reachesGame);
    }
    EXPECT_THAT(closed, ElementsAre("terms", "AuthV4CancelDialog"));
}

TEST_F(SdkStandIn, NotificationsAreKept) {
    // The delay of 59.9 seconds is kept as 59. Of the three, 6 is cancelled through the manager
    // and 7 through quib, which leaves 5.
    for (const int id : {5, 6, 7}) Manager().setLocalPush(id, "T", "M", 59.9, {});
    Manager().setLocalPushCancle(6);
    quib::Push::unregisterLocalPushes({7});
    EXPECT_THAT(Sdk().localPushes, ElementsAre(testing::Pair(5, 59)));

    Manager().setRemotePush({true, false}, {});
    RestartWorld();
    InstallSdk();
    Manager().getRemotePush([&](bool, const std::string&, const quib::RemotePush& consent) {
        // Here mSuccess holds whether both choices came back as they were set: notices yes, at
        // night no.
        mSuccess = consent.isAgreeNotice && !consent.isAgreeNight;
    });
    Step();
    EXPECT_EQ(mSuccess, true);
}

TEST_F(SdkStandIn, WhatItDoesNotServeIsAnsweredAsNotSupported) {
    Manager();
    int refused = 0;
    const auto listener = [&](const quib::ResultAPI& result, const auto&...) {
        // Adds 1 only for an answer that carries this code name and is no success, so 5 means that
        // each of the five calls was answered and refused.
        refused += result.codeName() == "CommonNotSupported" && !result.isSuccess();
    };
    quib::AuthV4::getHashedDi(listener);
    quib::Configuration::getMetaData("key", false, listener);
    quib::Promotion::showOfferwall(listener);
    quib::Chat::sendMessage(quib::DirectSendMessageParams{1, "hi"}, listener);
    quib::ProviderGoogle::getGooglePlayerId(listener);
    Step();
    EXPECT_EQ(refused, 5);
}

}  // namespace
}  // namespace quillmere::standin
