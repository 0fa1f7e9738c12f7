// The game on an https service, from the sign-in through the lobby into a story, and what it does
// when that service sends a request back to plain http.
#include <gmock/gmock.h>

#include "engine/io/http.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "standin/server/local_server.h"
#include "support/services/tls_front.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/story.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {
namespace {

drive::DriverOptions Through(const TlsFront& front) {
    drive::DriverOptions options;
    options.overrides = {"service.global=" + front.Url(), "service.korean=" + front.Url()};
    return options;
}

class HttpsRoad : public testing::Test {
protected:
    HttpsRoad() : mDriver(Through(mFront)) {
        engine::World::Current().Get<engine::Http>().TrustOnly(mFront.Certificate());
        mFront.PassTo(mDriver.Server().BaseUrl());
    }

    bool Refused() const {
        return Says(ui::TextTranslator::Translate("{network_address_refused}"));
    }
    /// Answers what the start and a download ask on the way, until `done`.
    void AgreeUntil(const std::function<bool()>& done, std::string_view what) {
        mDriver.WaitUntil(
            [&] {
                for (const drive::Target& button :
                     {kQuestionYes, kGuestSignIn, kConsentYes, kConsentResultOk, kDownloadYes}) {
                    if (Shows(button)) mDriver.Tap(button);
                }
                return done();
            },
            what);
    }
    void AwaitRefusal() {
        AgreeUntil([&] { return Refused(); }, "the refusal of plain http");
    }

    TlsFront mFront;
    drive::Driver mDriver;
};

TEST_F(HttpsRoad, TheGameServerAndTheContentAreReachedOnlyThroughHttps) {
    AgreeUntilLobby(mDriver);
    EnterStory(mDriver, kLanternHouse);
    AwaitRowFinished(mDriver);

    for (const std::string path : {"auth/check_version", "auth/login", "usergame/info",
                                   "usergame/chapter_start", "content/"}) {
        EXPECT_GT(mFront.Asked(path), 0) << path;
        EXPECT_EQ(mDriver.Server().RequestCount(path), mFront.Asked(path))
            << path << " was asked of the plain server too";
    }
}

/// Where on the road the service turns to plain http, and what the player asks for there.
struct Downgrade {
    std::string name;
    std::string path;
    std::function<void(drive::Driver&)> reach;
    /// Gives whether the player has come through, once the service is mended.
    std::function<std::function<bool()>()> ask;
};

void PrintTo(const Downgrade& downgrade, std::ostream* out) {
    *out << downgrade.name;
}

const Downgrade kDowngrades[] = {
    {"SignIn", "auth/check_version", [](auto&) {},
     [] { return std::function<bool()>([] { return IsOnScene("Scene_Main"); }); }},
    {"Lobby", "usergame/giftlist", ReachQuietLobby,
     [] {
         const auto gifts = net::NetworkManager::Instance().GiftListData();
         return std::function<bool()>([gifts] { return gifts.IsReady() && gifts.Get(); });
     }},
    {"Story", "usergame/chapter_start", ReachQuietLobby,
     [] {
         lobby::TitleStartManager::Instance().PlayInfoData(kLanternHouse, true,
                                                           Enums::MoveType::Story);
         return std::function<bool()>([] { return IsOnScene("Scene_Story"); });
     }},
};

class TurnedToPlainHttp : public HttpsRoad, public testing::WithParamInterface<Downgrade> {};

TEST_P(TurnedToPlainHttp, TheGameSaysSoSendsNothingInTheClearAndGoesOnOnceMended) {
    const Downgrade& downgrade = GetParam();
    downgrade.reach(mDriver);
    const int before = mDriver.Server().RequestCount(downgrade.path);
    mFront.RedirectToPlain(downgrade.path);
    const auto through = downgrade.ask();

    AwaitRefusal();
    EXPECT_GT(mFront.Redirects(), 0);
    EXPECT_EQ(mDriver.Server().RequestCount(downgrade.path), before);

    // Asking again meets the same redirect, and says the same.
    mDriver.Tap(kErrorOk);
    mDriver.WaitUntil([&] { return !Refused(); }, "the message to close");
    AwaitRefusal();
    EXPECT_EQ(mDriver.Server().RequestCount(downgrade.path), before);

    mFront.RedirectToPlain("");
    mDriver.Tap(kErrorOk);
    AgreeUntil(through, "the way on");
    EXPECT_GT(mDriver.Server().RequestCount(downgrade.path), before);
}

INSTANTIATE_TEST_SUITE_P(Road, TurnedToPlainHttp, testing::ValuesIn(kDowngrades),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillmere::test
