/*
 * Signs in at the server's sandbox address over plain JSON, without the sealed bodies and the
 * session of `Post`. The token from the first answer's header is handed back in the second call,
 * and a made-up token or a missing certification key must be refused.
 */
#include <httplib.h>

#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerSandbox : public ServerTest {
protected:
    ServerSandbox() { Start(); }

    // The sandbox address starts with the base address, so cutting off that length leaves the path
    // prefix that the client needs. The result is empty when no answer came.
    httplib::Result Send(const std::string& path, const Json& body, httplib::Headers headers = {}) {
        return httplib::Client(mServer->BaseUrl())
            .Post(mServer->SandboxUrl().substr(mServer->BaseUrl().size()) + path, headers,
                  body.dump(), "application/json");
    }
};

TEST_F(ServerSandbox, ASignInGivesATokenThatAlonePassesTheSecondCall) {
    // "certified" is the key that `Start` gives the server in its options.
    const Json signIn = {
        {"appid", "app"}, {"quib_certification_key", "certified"}, {"did", 1'234'567'890}};
    const auto first = Send("/game/auth/signin", signIn);
    ASSERT_TRUE(first);
    const Json answer = Json::parse(first->body);
    EXPECT_EQ(answer["result_code"], 0);
    EXPECT_EQ(answer["data"]["did"], 1'234'567'890);
    const std::string token = first->get_header_value("Authorization");
    ASSERT_FALSE(token.empty());

    const Json player = {{"appid", "app"}, {"player_id", 1'234'567'890}};
    const auto second = Send("/game/auth/signinplayer", player, {{"authorization", token}});
    EXPECT_EQ(Json::parse(second->body)["data"][0]["player_id"], 1'234'567'890);
    // A refusal shows in the body's `result_code`, so the body is parsed here too.
    const auto forged = Send("/game/auth/signinplayer", player, {{"authorization", "guess"}});
    EXPECT_EQ(Json::parse(forged->body)["result_code"], 1);
}

TEST_F(ServerSandbox, ASignInWithoutTheCertificationKeyIsRefused) {
    const auto answer = Send("/game/auth/signin", {{"appid", "app"}, {"did", 1}});
    EXPECT_EQ(Json::parse(answer->body)["result_code"], 1);
    EXPECT_TRUE(answer->get_header_value("Authorization").empty());
}

}  // namespace
}  // namespace quillmere::standin
