/*
 * Checks how the login simulator turns server answers into sign-in results, without any network.
 * Answer builds a response from a JSON text and optional headers, and the static readers take
 * their fields from it.
 */
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "qa/login_simulator_network.h"
#include "support/engine/world_test.h"

namespace quillmere::qa {
namespace {

using Simulator = LoginSimulatorNetwork;

Simulator::BaseResponse Answer(const char* body, std::map<std::string, std::string> headers = {}) {
    Simulator::BaseResponse base;
    base.headerDictionary = std::move(headers);
    base.bodyDictionary = std::make_shared<engine::Json>(engine::ParseJson(body));
    // A body without a result code gets -1 here, which the readers pass on as a failure; with 0
    // instead, an incomplete answer would look like a success.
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
    // Here the data is a list, and later entries replace earlier ones: seq goes from 1 to 2 and
    // the player from 10 to 20. An object in its place leaves seq at -1, even with result code 0.
    const auto response = Simulator::ReadSignInPlayer(Answer(
        R"({"result_code": 0, "data": [{"seq": 1, "player_id": 10}, {"seq": 2, "player_id": 20}]})"));
    EXPECT_EQ(response.seq, 2);
    EXPECT_EQ(response.playerId, 20);
    EXPECT_EQ(Simulator::ReadSignInPlayer(Answer(R"({"result_code": 0, "data": {}})")).seq, -1)
        << "data that is no list";
}

}  // namespace
}  // namespace quillmere::qa
