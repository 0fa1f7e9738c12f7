/*
 * Tests the bridge that turns service calls into JSON requests and routes the native side's
 * answers back to handlers by number. A scripted native layer records the requests, and a test
 * replies with Answer, or with Deliver for raw text. The tests cover request layout, handler
 * lifetime, malformed answers, the scene check before set-up and work queued from other threads.
 * The last two tests need no bridge and check how a result is read and which codes it knows.
 */
#include "engine/scene/scenes.h"
#include "platform/quib/analytics.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/configuration.h"
#include "platform/quib/main_thread_dispatcher.h"
#include "platform/quib/promotion.h"
#include "support/services/scripted_native.h"

namespace quillmere::quib {
namespace {

using ::testing::ElementsAre;

class QuibBridge : public test::ScriptedNativeTest {
protected:
    QuibBridge() { QUIBOrlixPlugin::InitPlugin(); }

    // Takes any arguments and only counts, for tests where the number of calls matters and not
    // their content.
    auto Counter() {
        return [this](const auto&...) { ++mCalls; };
    }

    int mCalls = 0;
};

TEST_F(QuibBridge, RequestsHaveTheHeadInOrderAndIdsCountAcrossServices) {
    Analytics::sendEvent("cu_start");
    EXPECT_EQ(engine::DumpJson(LastRequest()),
              R"({"targetObject":"QUIBOrlixPlugin","class":"Analytics","method":"sendEvent",)"
              R"("platform":"Orlix","eventName":"cu_start"})");
    // sendEvent carried no handler and used up no number, so this is 0. The engagement listener
    // then takes 1 and showPromotion 2.
    AuthV4::showTerms(Counter());
    EXPECT_EQ(LastRequest()["handler"], 0);
    Promotion::setEngagementListener(Counter());
    Promotion::showPromotion(PromotionType::BANNER, false, Counter());
    EXPECT_THAT(engine::DumpJson(LastRequest()),
                testing::EndsWith(R"("handler":2,"promotionType":"BANNER","isForced":false})"));
}

TEST_F(QuibBridge, AOneShotHandlerRunsOnceAndAPersistentOneEachTime) {
    AuthV4::showTerms(Counter());
    Answer();
    Answer();
    EXPECT_EQ(mCalls, 1);

    // The count goes on from 1: two answers to a listener that stays registered make 3.
    AuthV4::setProviderChangedListener(Counter());
    Answer();
    Answer();
    EXPECT_EQ(mCalls, 3);

    // Setting a listener again drops the earlier one. The two plain answers reach the new one, 3 +
    // 2 = 5, and a handler of -1 reaches nobody.
    Promotion::setEngagementListener([](const auto&...) { FAIL() << "was replaced"; });
    Promotion::setEngagementListener(Counter());
    Answer();
    Answer();
    Answer(R"({"handler":-1})");
    EXPECT_EQ(mCalls, 5);
}

TEST_F(QuibBridge, AViewHearsEachOfItsOwnEventsOnce) {
    std::vector<std::string> heard;
    const auto listener = [&](const ResultAPI&, PromotionEventType event) {
        heard.push_back(ToText(event));
    };
    // Sends more events than one view knows. GOBACK and the empty name belong to neither view
    // below, and the two spellings of close yield a single CLOSE between them.
    const auto sendAll = [&] {
        heard.clear();
        for (const char* event :
             {"OPEN", "START_PLAYBACK", "GOBACK", "EXIT", "close", "CLOSE", ""}) {
            Answer(fmt::format(R"({{"promotionEventType":"{}"}})", event));
        }
    };
    Promotion::showPromotion(PromotionType::NEWS, true, listener);
    sendAll();
    EXPECT_THAT(heard, ElementsAre("OPEN", "START_PLAYBACK", "CLOSE"));
    Promotion::showExit(listener);
    sendAll();
    EXPECT_THAT(heard, ElementsAre("OPEN", "EXIT", "CLOSE"));
}

TEST_F(QuibBridge, BadAnswersAreDroppedQuietlyAndHarmNothing) {
    AuthV4::showTerms(Counter());
    // Empty text, a non-object, cut-off JSON and 100,000 open brackets, whose depth could exhaust
    // the stack of a recursive parser.
    for (const std::string& text : {std::string(), std::string("[1]"), std::string("{\"class\":"),
                                    std::string(100'000, '[')}) {
        Deliver(text);
    }
    Answer(R"({"handler":99})");
    EXPECT_FALSE(WasLogged("SDK:"));
    // 4294967296 is 2^32, which would become 0, a valid handler number, if it were cut to 32 bits.
    // A number given as text and a class in the wrong case must miss as well.
    Answer(R"({"handler":4294967296})");
    Answer(R"({"handler":"0"})");
    Answer(R"({"class":"authv4"})");
    EXPECT_EQ(mCalls, 0);
    // None of the bad answers used the handler up, so the proper one still finds it.
    Answer();
    EXPECT_EQ(mCalls, 1);

    // An unknown method uses the handler up.
    AuthV4::showTerms(Counter());
    Answer(R"({"method":"somethingElse"})");
    Answer();
    EXPECT_EQ(mCalls, 1);

    // An unreadable immediate answer gives the getter's default of 15.
    mNative->synchronousAnswer = "not JSON";
    EXPECT_EQ(Configuration::getHttpReadTimeout(), 15);
}

TEST_F(QuibBridge, SetUpIsRefusedUntilASceneHasLoaded) {
    ResultAPI result;
    // The refusal reaches the callback before setup returns, and nothing is sent.
    AuthV4::setup([&](const ResultAPI& given, const auto&...) { result = given; });
    EXPECT_EQ(result.errorCode, ResultAPI::ErrorCode::DEVELOPER_ERROR);
    EXPECT_TRUE(TookError("must be called after scene is loaded"));
    EXPECT_TRUE(mNative->requests.empty());

    AddAsset("scenes/First.xml", "<Object/>");
    engine::Scenes::Current().LoadNow("First");
    AuthV4::setup(Counter());
    EXPECT_EQ(Sent(), "AuthV4.setup {}");
}

TEST_F(QuibBridge, TheDispatcherRunsOtherThreadsWorkOnTheMainThread) {
    const auto dispatcher =
        engine::Object::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    std::thread::id ranOn;
    std::future<bool> done;
    std::future<bool> failed;
    // Joined before Step, so both jobs are waiting when the main thread gets to them. The first
    // queues another job from inside itself, which must neither deadlock nor wait for a second
    // Step.
    std::thread([&, &queue = *dispatcher] {
        done =
            queue.EnqueueAsync([&] { queue.Enqueue([&] { ranOn = std::this_thread::get_id(); }); });
        failed = queue.EnqueueAsync([] { throw std::runtime_error("no"); });
    }).join();
    Step();
    ASSERT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(done.get());
    // The exception travels in the future and is rethrown here; it does not escape from the
    // dispatcher.
    EXPECT_THROW(failed.get(), std::runtime_error);
}

TEST(QuibResult, IsReadLenientlyAndSucceedsWhenEitherCodeIsNotNegative) {
    const struct {
        const char* json;
        bool success;
        const char* text;
    } cases[] = {
        {"{}", true, "SUCCESS, Code = Success, msg = SUCCESS"},
        {R"({"errorCode":-5,"code":-1200055,"errorMessage":"x","latencyMs":12})", false,
         "NETWORK, Code = AuthV4NetworkError, msg = x, latencyMs = 12"},
        {R"({"errorCode":-5})", true, "NETWORK, Code = Success, msg = SUCCESS"},
        {R"({"code":-11000004})", true, "SUCCESS, Code = ChatResponseError, msg = SUCCESS"},
        {R"({"errorCode":77,"code":-123})", false, "UNKNOWN, Code = CommonUnknown, msg = SUCCESS"},
        {"null", false, "UNKNOWN, Code = CommonUnknown, msg = The answer carries no result."},
    };
    // A missing code counts as 0, which is success: errorCode -5 alone succeeds because code is 0,
    // while -5 with -1200055 fails. An unlisted 77 turns into UNKNOWN and fails despite being
    // positive. The latency is printed only when it was given.
    for (const auto& [json, success, text] : cases) {
        const ResultAPI result(JsonValue::Parse(json));
        EXPECT_EQ(result.isSuccess(), success) << json;
        EXPECT_EQ(result.toString(), fmt::format("ResultAPI {{ errorCode = {} }}\n", text));
    }
}

TEST(QuibResult, KeepsOnlyTheCodesThatItKnows) {
    using ErrorCode = ResultAPI::ErrorCode;
    // -10 lies in the middle of the table, but names nothing.
    EXPECT_EQ(ResultAPI(-10, "x").errorCode, ErrorCode::UNKNOWN);
    // The neighbour of the gap still maps to its own name, so the gap shifts nothing.
    EXPECT_EQ(ResultAPI(-11, "x").errorCode, ErrorCode::CONFLICT_PLAYER);
    EXPECT_EQ(ResultAPI(-10, "x").errorMessage, "x");
    EXPECT_TRUE(ResultAPI(-17, "").needExit());
    EXPECT_FALSE(ResultAPI(-16, "").needExit());
}

}  // namespace
}  // namespace quillmere::quib
