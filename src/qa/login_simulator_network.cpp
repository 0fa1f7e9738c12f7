/*
 * Sends two sign-in calls as JSON POST requests and turns the raw answers into typed responses.
 * Each request method builds its body and starts Send, which fetches, checks and parses the answer
 * into a BaseResponse. The callback given to Send then runs the matching Read function and hands
 * the result to the caller's handler. Paths and answer keys come from string tables indexed by
 * enums, so a table and its enum must change together. A field that can't be read keeps its
 * default, and the reading goes on.
 */
#include "qa/login_simulator_network.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/base/json.h"
#include "engine/base/settings.h"
#include "engine/io/http.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "platform/quib/logger.h"

namespace quillmere::qa {

using namespace engine;
using quib::QuibLogger::Log;

QM_COMPONENT(LoginSimulatorNetwork);
QM_COMPONENT(TestDataBtns);

// Indexed by the number of a Path value, so the entries must stay in that enum's order.
const std::vector<std::string> LoginSimulatorNetwork::pathString = {"/game/auth/signin",
                                                                    "/game/auth/signinplayer"};
// In the order of ParameterKey. The request bodies below spell their keys out, so a change here
// doesn't reach them.
const std::vector<std::string> LoginSimulatorNetwork::parameterKeyString = {
    "appid", "authorization", "quib_certification_key", "player_id",
    "did",   "quib_country",  "game_language"};
// In the order of ResponseKey: ResponseKey::seq is 4, and entry 4 is "seq". An entry put in the
// middle of only one of the two would shift each later key.
const std::vector<std::string> LoginSimulatorNetwork::responseKeyString = {
    "result_code", "result_msg",  "Authorization", "data",   "seq",
    "player_id",   "idp_user_id", "idp_index",     "idp_id", "did"};

namespace {

using ResponseKey = LoginSimulatorNetwork::ResponseKey;

// The index isn't checked, so each ResponseKey value needs its entry in the table.
const std::string& Key(ResponseKey key) {
    return LoginSimulatorNetwork::responseKeyString[static_cast<std::size_t>(key)];
}

/// Reads one member into `value`, which keeps its default and logs when it is missing.
template <class T>
void Read(const Json& from, ResponseKey key, T& value) {
    // A JSON null counts as missing. A value of the wrong type makes get throw before the
    // assignment, so a text in place of the number for seq leaves it at -1 and reaches the log
    // line below.
    const auto found = from.find(Key(key));
    if (found != from.end() && !found->is_null()) {
        try {
            value = found->get<T>();
            return;
        } catch (const Json::exception&) {
        }
    }
    Log(fmt::format("Key {} parse failed.", Key(key)));
}

/// Header names are compared without their case.
bool SameLetters(std::string_view a, std::string_view b) {
    // Ranges of different length are unequal. The casts are needed because tolower is undefined
    // for a negative char, which a byte above 127 can be.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A template because the two response types hold these five fields separately, with no shared base
// that has them.
template <class Response>
void ReadIdentity(const Json& data, Response& response) {
    Read(data, ResponseKey::seq, response.seq);
    Read(data, ResponseKey::playerId, response.playerId);
    Read(data, ResponseKey::idpUserId, response.idpUserId);
    Read(data, ResponseKey::idpIndex, response.idpIndex);
    Read(data, ResponseKey::idpId, response.idpId);
}

}  // namespace

LoginSimulatorNetwork& LoginSimulatorNetwork::Instance() {
    if (const auto found = FindComponent<LoginSimulatorNetwork>()) return *found;
    Object& holder = *Object::Create("LoginSimulatorNetwork");
    return *holder.AddComponent<LoginSimulatorNetwork>();
}

void LoginSimulatorNetwork::OnCreate() {
    host = World::Current().Get<Settings>().GetString("sdk.sandbox_host", "");
}

void LoginSimulatorNetwork::requestSignIn(std::string appId, std::string certificationKey,
                                          std::function<void(const SignInResponse&)> handler) {
    // The device number is drawn anew for each call, so repeated sign-ins don't keep one. Its
    // range stays below 2,147,483,647 and so fits a signed 32-bit integer.
    const Json body = {{"appid", appId},
                       {"quib_certification_key", certificationKey},
                       {"did", World::Current().GetRandom().Range(1'000'000'000, 2'000'000'000)}};
    // Send calls its callback without testing it, so the test for an empty handler sits in this
    // wrapper. The request goes out either way.
    StartAsync(
        Send(Path::gameSignIn, body, {}, [handler = std::move(handler)](const BaseResponse& base) {
            if (handler) handler(ReadSignIn(base));
        }));
}

void LoginSimulatorNetwork::requestSignInPlayer(
    std::string appId, std::int64_t playerId, std::string authorization,
    std::function<void(const SignInPlayerResponse&)> handler) {
    // The token travels as a header and stays out of the body.
    const Json body = {{"appid", appId}, {"player_id", playerId}};
    StartAsync(Send(Path::gameSignInPlayer, body, {{"authorization", authorization}},
                    [handler = std::move(handler)](const BaseResponse& base) {
                        if (handler) handler(ReadSignInPlayer(base));
                    }));
}

// The parameters are taken by value because the coroutine outlives the call that starts it:
// references to the caller's locals could dangle once it suspends at the fetch.
Task<> LoginSimulatorNetwork::Send(Path path, Json body,
                                   std::vector<std::pair<std::string, std::string>> headers,
                                   std::function<void(const BaseResponse&)> handler) {
    const std::string url = host + pathString[static_cast<std::size_t>(path)];
    Log(url);
    headers.emplace_back("Content-Type", "application/json");
    headers.emplace_back("ISCRYPT", "0");
    const auto transfer = co_await Http::Fetch(
        {.url = url, .method = "POST", .headers = std::move(headers), .body = DumpJson(body)});

    BaseResponse response;
    // The untouched response goes to the handler here: code -1, no headers and a null body, which
    // the Read functions accept.
    if (!transfer->Succeeded()) {
        Log(fmt::format("request done: {}, error: {}", transfer->IsDone(), transfer->Error()));
        co_return handler(response);
    }
    const auto parsed = TryParseJson(transfer->Body());
    // An answer such as [1, 2] parses but isn't an object, so it ends here too, under the first of
    // the two messages.
    if (!parsed || !parsed->is_object()) {
        Log(parsed ? "responseDictionary is null." : "responseObject is null.");
        co_return handler(response);
    }
    for (const auto& [name, value] : transfer->Headers()) response.headerDictionary[name] = value;
    // Held by a shared pointer, so copying the response into a typed one shares the parsed JSON
    // instead of duplicating it.
    response.bodyDictionary = std::make_shared<Json>(*parsed);
    // An object without a result code keeps -1, so isSuccess is false even though the transfer
    // succeeded.
    Read(*parsed, ResponseKey::resultCode, response.resultCode);
    Read(*parsed, ResponseKey::resultMsg, response.resultMsg);
    // The response lives in this coroutine, so a handler that needs it later must copy it.
    handler(response);
}

LoginSimulatorNetwork::SignInResponse LoginSimulatorNetwork::ReadSignIn(const BaseResponse& base) {
    SignInResponse response;
    // Copies only the base part; the sign-in fields keep their defaults until they are read below.
    static_cast<BaseResponse&>(response) = base;
    // Logged only when a body came, since a failed request has neither and is reported by the body
    // check.
    if (base.headerDictionary.empty() && base.bodyDictionary) {
        Log("SignInResponse headerDictionary is null.");
    }
    // The map compares names with their case, so a direct lookup could miss "authorization"; hence
    // the walk over all headers.
    for (const auto& [name, value] : base.headerDictionary) {
        if (SameLetters(name, Key(ResponseKey::authorization))) response.authorization = value;
    }
    if (!base.bodyDictionary) {
        Log("SignInResponse bodyDictionary is null.");
        return response;
    }
    const auto data = base.bodyDictionary->find(Key(ResponseKey::data));
    // This call expects one object under the data key, where the player call expects an array.
    if (data == base.bodyDictionary->end() || !data->is_object()) {
        Log("SignInResponse dataDictionary is null.");
        return response;
    }
    Read(*data, ResponseKey::did, response.did);
    ReadIdentity(*data, response);
    return response;
}

LoginSimulatorNetwork::SignInPlayerResponse LoginSimulatorNetwork::ReadSignInPlayer(
    const BaseResponse& base) {
    SignInPlayerResponse response;
    static_cast<BaseResponse&>(response) = base;
    if (!base.bodyDictionary) {
        Log("SignInPlayerResponse bodyDictionary is null.");
        return response;
    }
    const auto data = base.bodyDictionary->find(Key(ResponseKey::data));
    if (data == base.bodyDictionary->end() || !data->is_array()) {
        Log("SignInPlayerResponse dataList is null.");
        return response;
    }
    // Each entry is read in turn, so the last one's identity remains.
    for (const Json& entry : *data) {
        // Entries that aren't objects are skipped. A key missing from a later entry leaves the
        // earlier value: seq 1 with player 10, followed by seq 2 alone, gives seq 2 with player
        // 10. An empty array leaves the defaults.
        if (entry.is_object()) ReadIdentity(entry, response);
    }
    return response;
}

void LoginSimulatorNetwork::SignInResponse::debug() const {
    Log(fmt::format("SignInResponse result {} {} did {} seq {} player {} idp {} {} {}", resultCode,
                    resultMsg, did, seq, playerId, idpUserId, idpIndex, idpId));
}

void LoginSimulatorNetwork::SignInPlayerResponse::debug() const {
    Log(fmt::format("SignInPlayerResponse result {} {} seq {} player {} idp {} {} {}", resultCode,
                    resultMsg, seq, playerId, idpUserId, idpIndex, idpId));
}

}  // namespace quillmere::qa
