/*
 * Drives the client's requests against a scripted server and checks the exact text sent and what
 * follows a failed answer: a timed retry, an error popup, the return to the intro or quitting. A
 * test scripts an answer for a path, sends a request, pumps the world or answers popups, and then
 * looks at the received bodies, the popups shown, the scene and the quit flag. An answer must be
 * scripted before the attempt that should get it, and may be changed between attempts. The last
 * test builds its own worlds, because it compares whole runs.
 */
#include <algorithm>
#include <chrono>
#include <set>

#include "net/wire.h"
#include "net_test.h"

namespace quillmere::test {
namespace {

using namespace net;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;

// Expected both where the player can resend and where an unusable answer leads to the intro, so
// the text alone does not tell the two apart.
const std::string kResendPopup = "error: {network_error_ment}";
const std::string kPath = "auth/check_session";

class NetTransport : public ScriptedNetTest {
protected:
    // Waits for the change to finish as well as for the name, so that the next step does not run
    // in the middle of a scene change.
    bool ReachesIntro() {
        return Pump(
            [] { return Scenes().GetSceneName() == "Scene_Intro" && !Scenes().IsChanging(); });
    }
    // Empties the stack first, so the intro is the only scene. Failures there end differently from
    // those on other scenes.
    static void StandOnIntro() {
        Scenes().SceneClear();
        Scenes().PushScene("Scene_Intro");
    }
};

TEST_F(NetTransport, TheEnvelopeFollowsTheCallersKeys) {
    Await(Network().CheckSession());
    const std::string stamp = "[0-9]{8}:[0-9]{2}:[0-9]{2}:[0-9]{2}";
    // MatchesRegex must match the whole body, so the patterns also fix the order of the keys and
    // rule out extra ones.
    const std::string tail = R"("seq":[0-9]{1,8},"DateTimefff":")" + stamp + R"(\.[0-9]{3}"\})";
    EXPECT_THAT(mServer.Sent(kPath).at(0),
                MatchesRegex(R"(\{"url":")" + mServer.Url() + "/" + kPath +
                             R"(","session_id":"secret-session","DateTime":")" + stamp +
                             R"(","os_type":"aos",)" + tail));

    mServer.Answer("auth/login", "{}", 101);
    EXPECT_EQ(Await(Network().UserLogin({{"id", "7"}})).Code(), 101);
    // The login carries the caller's own keys followed by the tail alone, without the url, session
    // or os_type that the session check sends.
    EXPECT_THAT(mServer.Sent("auth/login").at(0), MatchesRegex(R"(\{"id":"7",)" + tail));
    // Gives a wallet request time to go out, so that finding none means something.
    PumpFor(1);
    EXPECT_THAT(mServer.Sent("usergame/info"), IsEmpty()) << "no wallet without a session";
    EXPECT_THAT(mPopups->shown, IsEmpty());
}

TEST_F(NetTransport, BodiesArePrintableAsciiAndAnswersAreUnescaped) {
    EXPECT_EQ(ToJsonText({{"text", "가\"/\n\x7f😀"},
                          {"none", OptionalText()},
                          {"type", Enums::StoryType::SIDE},
                          {"id", std::int64_t{1} << 40},
                          {"flag", true},
                          {"list", std::vector<std::string>{"A"}}}),
              R"({"text":"\uac00\"/\n\u007f\ud83d\ude00","none":null,"type":"SIDE",)"
              R"("id":1099511627776,"flag":true,"list":["A"]})");
    EXPECT_EQ(wire::Unescape(R"(a\/b\u002B\\\n\ud83d\ude00\u12\)"), "a/b+\\\n😀u12\\");
    EXPECT_EQ(wire::SealRequest("", {}).headers.at(0).second, " text/plain");
}

TEST_F(NetTransport, TheThirdPopupGivesUpAndEveryAttemptWasTheSameRequest) {
    mServer.AnswerPlain(kPath, "", 500);
    int completions = 0;
    const auto call = Network().CheckSession([&](const auto&) { ++completions; });
    PumpFor(2.9f);
    EXPECT_EQ(mServer.Sent(kPath).size(), 1u) << "the retry waits three seconds";
    // Each popup comes after two failed attempts, a send and its automatic retry. Three popups
    // therefore make six requests, and answering the third gives up instead of sending a seventh.
    for (int popup = 0; popup < 3; ++popup) EXPECT_EQ(AnswerPopup(), kResendPopup);

    EXPECT_TRUE(Await(call).IsAbandoned());
    EXPECT_TRUE(ReachesIntro());
    EXPECT_EQ(completions, 1);
    const auto sent = mServer.Sent(kPath);
    // Each attempt repeats the first body exactly, including its seq and time stamps, so a retry
    // is not a new request.
    EXPECT_EQ(sent, std::vector(6, sent.at(0)));
    EXPECT_EQ(mServer.Sent("game/exception").size(), 6u);
}

TEST_F(NetTransport, GivingUpOnTheIntroQuitsAndAnyAnswerRestartsTheCount) {
    StandOnIntro();
    mServer.AnswerPlain(kPath, "", 500);
    const auto call = Network().CheckSession();
    AnswerPopup();
    AnswerPopup();
    Step();
    // Another request's success resets the count. Two popups before it and two after it do not
    // quit; the third one after it does.
    Await(Network().VideoGiftDailyData());
    AnswerPopup();
    AnswerPopup();
    PumpFor(1);
    EXPECT_FALSE(mWorld->IsQuitRequested());
    AnswerPopup();
    EXPECT_TRUE(Await(call).IsAbandoned());
    EXPECT_TRUE(mWorld->IsQuitRequested());
}

TEST_F(NetTransport, EachPopupResendsItsOwnRequestOnce) {
    const std::string other = "video/video_gift_daily";
    for (const auto& path : {kPath, other}) mServer.AnswerPlain(path, "", 500);
    const auto first = Network().CheckSession();
    const auto second = Network().VideoGiftDailyData();
    // Changed while both requests are still failing, so the last resend must pick up the new
    // session instead of the one it was first sent with.
    Store().sessionID = "newer-session";
    PumpFor(7);
    EXPECT_EQ(mPopups->OpenCount(), 1) << "there is only one error popup";

    for (const auto& path : {kPath, other}) mServer.Answer(path, "{}");
    AnswerPopup();
    // Closing the popup still resends: each path ends with three requests, the first, its
    // automatic retry and the one after the popup.
    AnswerPopup(FakePopups::kClose);
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    for (const auto& path : {kPath, other}) {
        EXPECT_EQ(mServer.Sent(path).size(), 3u);
        EXPECT_THAT(mServer.Sent(path).back(), HasSubstr("newer-session"));
    }
}

TEST_F(NetTransport, ALostSessionOrAnUnusableAnswerLeadsToTheIntroOnce) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { mServer.Answer(kPath, "{}", 103); }, "error: {network_error_ment2}"},
        {[&] { mServer.AnswerWith(kPath, R"({"datas":{}})"); }, kResendPopup},
        {[&] { mServer.AnswerWith(kPath, "[1]"); }, kResendPopup},
        {[&] { mServer.AnswerPlain(kPath, "<html>"); }, kResendPopup},
        {[&] { mServer.AnswerPlain(kPath, "AAAAAAAAAAAAAAAAAAAAAA=="); }, kResendPopup},
    };
    for (const auto& [script, popup] : cases) {
        script();
        mPopups->shown.clear();
        const auto first = Network().CheckSession();
        // Two requests fail alike, but only one popup and one scene change may follow, and both
        // callers are abandoned.
        const auto second = Network().CheckSession();
        AnswerPopup();
        EXPECT_TRUE(Await(first).IsAbandoned());
        EXPECT_TRUE(Await(second).IsAbandoned());
        EXPECT_TRUE(ReachesIntro());
        EXPECT_THAT(mPopups->shown, ElementsAre(popup));
        // Leaves the intro again, because the next case would otherwise take the path for failures
        // on the intro.
        Scenes().PushScene("Scene_Main");
    }
    EXPECT_FALSE(mWorld->IsQuitRequested());
}

TEST_F(NetTransport, OnTheIntroAnUnusableAnswerIsAskedForOnceMoreThenAsThePlayerSays) {
    StandOnIntro();
    mServer.AnswerPlain(kPath, "<html>");
    const auto call = Network().CheckSession();
    PumpFor(2.9f);
    EXPECT_EQ(mServer.Sent(kPath).size(), 1u) << "the retry waits three seconds";
    ASSERT_TRUE(Pump([&] { return mPopups->OpenCount() > 0; }));
    // Well past the three-second retry, so a second automatic attempt would show up in the count.
    PumpFor(10);
    EXPECT_EQ(mServer.Sent(kPath).size(), 2u) << "then the window waits for the player";
    EXPECT_THAT(mPopups->shown, ElementsAre(kResendPopup));

    // Scripted before the popup is answered, so that the third attempt is the one that succeeds.
    mServer.Answer(kPath, "{}");
    mPopups->Answer(FakePopups::kYes);
    EXPECT_TRUE(Await(call));
    const auto sent = mServer.Sent(kPath);
    EXPECT_EQ(sent, std::vector(3, sent.at(0))) << "the same request each time";
    EXPECT_FALSE(mWorld->IsQuitRequested());
}

TEST_F(NetTransport, OnTheIntroALostSessionQuits) {
    StandOnIntro();

    // The same code sends the player back to the intro from elsewhere. Here there is no intro to
    // return to, so the popup has another text and the game quits.
    mServer.Answer(kPath, "{}", 103);
    const auto call = Network().CheckSession();
    EXPECT_EQ(AnswerPopup(), "error: {network_error_session_ment}");
    EXPECT_TRUE(Await(call).IsAbandoned());
    EXPECT_TRUE(mWorld->IsQuitRequested());
}

TEST_F(NetTransport, ALoginErrorQuits) {
    mServer.Answer(kPath, "{}", 109);
    const auto call = Network().CheckSession();
    EXPECT_EQ(AnswerPopup(), "error: {Login_Error_Mes}");
    EXPECT_TRUE(Await(call).IsAbandoned());
    EXPECT_TRUE(mWorld->IsQuitRequested());
}

TEST_F(NetTransport, ASelfSignedServerIsRefused) {
    ScriptedServer impostor(ScriptedServer::Scheme::SelfSignedHttps);
    Constants::ServerUrl::SERVER_BASE_URL = impostor.Url();
    Network().CheckSession();
    EXPECT_TRUE(Pump([&] { return mPopups->OpenCount() > 0; }));
    EXPECT_THAT(mPopups->shown, ElementsAre(kResendPopup));
    EXPECT_TRUE(WasLogged("certificate"));
    // The refusal comes during the connection, before any request text has been sent to that
    // server.
    EXPECT_THAT(impostor.Requests(), IsEmpty());
}

TEST_F(NetTransport, NeitherTheLogNorTheFailureReportHoldsASecret) {
    // Fails first, so that a failure report is written while the login's body holds the token.
    mServer.AnswerPlain("auth/login", "secret-page", 500);
    const auto login = Network().UserLogin({{"playerToken", "secret-token"}, {"id", "player-77"}});
    Pump([&] { return mPopups->OpenCount() > 0; });
    mServer.Answer("auth/login", R"({"seq_user":5,"user_info":{"migration_yn":"Y"}})", 718,
                   R"("session_id":"secret-id")");
    AnswerPopup();
    EXPECT_TRUE(Await(login));
    EXPECT_EQ(Store().sessionID, "secret-id");

    // The count is text here, which ends in an error for this path, so the error handling meets a
    // secret value as well.
    mServer.Answer("game/shop", R"({"user_product_purchase_list":[{"count":"secret-value"}]})");
    Network().ShopData();
    AnswerPopup();
    EXPECT_TRUE(TookError("game/shop"));

    const std::string report = mServer.Sent("game/exception").at(0);
    // The report blanks the token but keeps the player's id, while the log may hold neither. The
    // request itself must still carry the token, as checked below.
    EXPECT_THAT(report, HasSubstr(R"([Body] : {\"playerToken\":\"\",\"id\":\"player-77\")"));
    EXPECT_THAT(report, HasSubstr(R"("session_id":null)"));
    EXPECT_THAT(mServer.Sent("auth/login").back(), HasSubstr("secret-token"));
    EXPECT_THAT(mLog, Each(Not(AnyOf(HasSubstr("secret"), HasSubstr("player-77")))));
}

// The server answers a key that it has seen with its first answer, in a later session too, so two
// runs whose random sources were seeded alike must not draw the same keys.
TEST(NetRequestKeys, TwoRunsSeededAlikeDrawKeysOfTheirOwn) {
    const auto keysOfARunStartedAt = [](std::chrono::system_clock::time_point start) {
        // The seed is the same for each run and the clock stands still at `start`, so the start
        // time is the only thing that can make two runs differ.
        engine::World world({.seed = 7, .wallClock = [start] { return start; }});
        std::set<std::int64_t> keys;
        for (int i = 0; i < 20; ++i) {
            Params data;
            wire::AddEnvelope(data, "http://localhost/x");
            keys.insert(std::get<std::int64_t>(FindParam(data, "seq")->value));
        }
        return keys;
    };
    const auto start = std::chrono::system_clock::from_time_t(1'700'000'000);
    const auto first = keysOfARunStartedAt(start);
    // A set drops duplicates, so a size of 20 means that no key was drawn twice within the run.
    EXPECT_EQ(first.size(), 20U);
    EXPECT_EQ(keysOfARunStartedAt(start), first) << "a run is repeatable";
    std::vector<std::int64_t> shared;
    // set_intersection needs sorted input, which a std::set gives when iterated. The second run
    // starts 90 seconds later and must share no key with the first.
    std::ranges::set_intersection(first, keysOfARunStartedAt(start + std::chrono::seconds(90)),
                                  std::back_inserter(shared));
    EXPECT_THAT(shared, IsEmpty());
}

}  // namespace
}  // namespace quillmere::test
