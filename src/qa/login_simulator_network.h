#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace quillmere::qa {

/// A client of two sign-in calls of the publisher's sandbox authentication service, sent as plain
/// web requests without the platform SDK. Its host is the setting sdk.sandbox_host.
class LoginSimulatorNetwork final : public engine::Component {
public:
    static void Describe(engine::Schema<LoginSimulatorNetwork>&) {}

    enum class Path { gameSignIn, gameSignInPlayer };
    enum class ParameterKey {
        appId,
        authorization,
        quibCertificationKey,
        playerId,
        did,
        quibCountry,
        gameLanguage
    };
    enum class ResponseKey {
        resultCode,
        resultMsg,
        authorization,
        data,
        seq,
        playerId,
        idpUserId,
        idpIndex,
        idpId,
        did
    };

    static const std::vector<std::string> pathString;
    static const std::vector<std::string> parameterKeyString;
    static const std::vector<std::string> responseKeyString;

    struct BaseResponse {
        int resultCode = -1;
        std::string resultMsg;
        std::map<std::string, std::string> headerDictionary;
        /// Null when the answer had none.
        std::shared_ptr<engine::Json> bodyDictionary;

        bool isSuccess() const { return resultCode == 0; }
    };
    struct SignInResponse : BaseResponse {
        std::string authorization;
        std::int64_t did = -1;
        int seq = -1;
        std::int64_t playerId = -1;
        std::string idpUserId;
        int idpIndex = -1;
        std::string idpId;

        /// Writes the result and the identity to the log, never the token.
        void debug() const;
    };
    struct SignInPlayerResponse : BaseResponse {
        int seq = -1;
        std::int64_t playerId = -1;
        std::string idpUserId;
        int idpIndex = -1;
        std::string idpId;

        void debug() const;
    };

    /// The one in the scene, else a new object named after it.
    static LoginSimulatorNetwork& Instance();

    void requestSignIn(std::string appId, std::string certificationKey,
                       std::function<void(const SignInResponse&)> handler);
    void requestSignInPlayer(std::string appId, std::int64_t playerId, std::string authorization,
                             std::function<void(const SignInPlayerResponse&)> handler);

    /// Reads an answer that has come: its result and its headers.
    static SignInResponse ReadSignIn(const BaseResponse& base);
    static SignInPlayerResponse ReadSignInPlayer(const BaseResponse& base);

    /// "", or the sandbox host from the settings.
    std::string host;

private:
    void OnCreate() override;
    /// Sends `body` as JSON, as written, to the path. The handler is always called: with code -1
    /// when the request failed or no JSON object came back.
    engine::Task<> Send(Path path, engine::Json body,
                        std::vector<std::pair<std::string, std::string>> headers,
                        std::function<void(const BaseResponse&)> handler);
};

/// Does nothing; kept for the test scenes that place it.
class TestDataBtns final : public engine::Component {
public:
    static void Describe(engine::Schema<TestDataBtns>&) {}

    void SetToken() {}
    void SetGem() {}
};

}  // namespace quillmere::qa
