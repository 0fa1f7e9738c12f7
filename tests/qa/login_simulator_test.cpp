#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/io/http.h"
#include "engine/scene/world.h"
#include "qa/login_simulator_network.h"
#include "support/engine/world_test.h"
#include "support/services/scripted_server.h"

namespace quillmere::qa {
namespace {

using Simulator = LoginSimulatorNetwork;

Simulator::BaseResponse Answer(const char* body, std::map<std::string, std::string> headers = {}) {
    Simulator::BaseResponse base;
    base.headerDictionary = std::move(headers);
    base.bodyDictionary = std::make_shared<engine::Json>(engine::ParseJson(body));
    base.resultCode = base.bodyDictionary->value("result_code", -1);
    return base;
}

// Missing keys are logged through the platform's logger, which needs a world.
class LoginSimulator : public test::WorldTest {};

TEST_F(LoginSimulator, AnAnswerWithoutAResultCodeIsNoSuccess) {
    const auto response = Simulator::ReadSignIn(Answer(R"({"data": {}})"));
    EXPECT_EQ(response.resultCode, -1);
    EXPECT_FALSE(response.isSuccess());
    EXPECT_EQ(response.did, -1) << "missing keys keep their defaults";
}

TEST_F(LoginSimulator, ASignInTakesItsTokenFromTheHeaderAndItsIdentityFromTheData) {
    const auto response = Simulator::ReadSignIn(Answer(
        R"({"result_code": 0, "data": {"did": 1500000000, "seq": 7, "player_id": 42,
            "idp_user_id": "u", "idp_index": 0, "idp_id": "guest"}})",
        {{"authorization", "token"}}));
    EXPECT_TRUE(response.isSuccess());
    EXPECT_EQ(response.authorization, "token") << "header names are compared without case";
    EXPECT_EQ(response.did, 1'500'000'000);
    EXPECT_EQ(response.playerId, 42);
    EXPECT_EQ(response.idpId, "guest");
}

TEST_F(LoginSimulator, ASignInOfAPlayerReportsTheLastEntrysIdentity) {
    const auto response = Simulator::ReadSignInPlayer(Answer(
        R"({"result_code": 0, "data": [{"seq": 1, "player_id": 10}, {"seq": 2, "player_id": 20}]})"));
    EXPECT_EQ(response.seq, 2);
    EXPECT_EQ(response.playerId, 20);
    EXPECT_EQ(Simulator::ReadSignInPlayer(Answer(R"({"result_code": 0, "data": {}})")).seq, -1)
        << "data that is no list";
}

// Whatever goes wrong on the way, the caller hears of it once, with code -1.
TEST_F(LoginSimulator, ABrokenOrMissingAnswerStillReachesTheHandlerAsAFailure) {
    test::ScriptedServer server;
    server.AnswerPlain("game/auth/signin", "not json");
    server.AnswerPlain("game/auth/signinplayer", "[1, 2]");
    Simulator& simulator = Simulator::Instance();

    struct Case {
        std::string host;
        bool player;
    };
    for (const Case& c :
         {Case{server.Url(), false}, Case{server.Url(), true}, Case{"http://127.0.0.1:1", false}}) {
        simulator.host = c.host;
        int calls = 0;
        int code = 0;
        if (c.player) {
            simulator.requestSignInPlayer("app", 7, "token", [&](const auto& response) {
                ++calls;
                code = response.resultCode;
            });
        } else {
            simulator.requestSignIn("app", "key", [&](const auto& response) {
                ++calls;
                code = response.resultCode;
            });
        }
        EXPECT_TRUE(RunUntil([&] {
            mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::seconds(5));
            return calls > 0;
        })) << c.host;
        Step(2);
        EXPECT_EQ(calls, 1) << c.host;
        EXPECT_EQ(code, -1) << c.host;
    }
}

TEST_F(LoginSimulator, TheBodyGoesAsWritten) {
    test::ScriptedServer server;
    server.AnswerPlain("game/auth/signinplayer", R"({"result_code": 0, "data": []})");
    Simulator& simulator = Simulator::Instance();
    simulator.host = server.Url();
    bool answered = false;
    simulator.requestSignInPlayer("[\"a\"]", 7, "token",
                                  [&](const auto& response) { answered = response.isSuccess(); });
    ASSERT_TRUE(RunUntil([&] {
        mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::seconds(5));
        return answered;
    }));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(engine::ParseJson(server.Requests()[0].body)["appid"], "[\"a\"]")
        << "a text that looks like a list stays a text";
    EXPECT_EQ(server.Requests()[0].authorization, "token");
}

}  // namespace
}  // namespace quillmere::qa
