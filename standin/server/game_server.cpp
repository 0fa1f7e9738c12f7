/*
 * Looks up the endpoint for a path, runs its handler inside database transactions and wraps the
 * result with a status and the server's time. Endpoints that need a session pass through
 * AnswerInSession, which recognises a request sent again and returns the stored answer; the others
 * go straight to Handle. One mutex covers the service, so handlers never overlap. Announce has to
 * come before the first request, or handlers would see empty addresses.
 */
#include "standin/server/game_server.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quillmere::standin {

namespace {

/// The members that may differ when a player tries the same thing again.
constexpr const char* kIncidentalKeys[] = {"seq",        "DateTime",    "DateTimefff",
                                           "session_id", "playerToken", "logs"};

}  // namespace

// The request must be an object, since erasing by key throws on other values; a key that is absent
// is no error. Json keeps members in the order they arrived, so the same members in another order
// give a different subject.
std::string RequestSubject(const Json& request) {
    Json subject = request;
    for (const char* key : kIncidentalKeys) {
        subject.erase(key);
    }
    return subject.dump();
}

GameServer::GameServer(const LocalServerOptions& options)
    : mClock(options.clock),
      mWarn(options.warn),
      mService{.catalogue = Catalogue(PackedContent(options.contentDir, options.bodyKey), mWarn),
               .store = PlayerStore::OpenOrSetAside(options.dataDir / "players.sqlite", mWarn),
               .dataFiles = {},
               .baseUrl = {},
               .contentUrl = {},
               .development = options.development},
      mEndpoints(Feature::Registered(options.development)) {
    for (const Language language : kLanguages) {
        mService.dataFiles.try_emplace(language, mService.catalogue, language, options.dataDir);
    }
}

// Separate from the constructor because the port is known only once the server has bound it.
void GameServer::Announce(std::string baseUrl, std::string contentUrl) {
    const std::scoped_lock lock(mMutex);
    mService.baseUrl = std::move(baseUrl);
    mService.contentUrl = std::move(contentUrl);
}

Json GameServer::Answer(const std::string& path, const Json& request) {
    const auto found = mEndpoints.find(path);
    if (found == mEndpoints.end()) {
        return BareAnswer(Status::UnknownPath);
    }
    if (!request.is_object()) {
        return BareAnswer(Status::BadParameter);
    }
    const Endpoint& endpoint = found->second;
    // The checks above need no lock: the endpoint table does not change after construction.
    const std::scoped_lock lock(mMutex);
    try {
        // Spans the session lookup, the handler's changes and the remembered answer, so they are
        // committed together. An exception leaves before the Commit.
        auto transaction = mService.store.Begin();
        Json answer = endpoint.access == Endpoint::Access::Session
                          ? AnswerInSession(endpoint, request)
                          : Handle(endpoint, request, std::nullopt);
        transaction.Commit();
        return answer;
    } catch (const std::exception& error) {
        mWarn(fmt::format("{} failed: {}", path, error.what()));
        return BareAnswer(Status::Error);
    }
}

Json GameServer::BareAnswer(Status status) const {
    return {{"status", static_cast<int>(status)}, {"server_time", mClock()}};
}

Json GameServer::AnswerInSession(const Endpoint& endpoint, const Json& request) {
    const Json sessionId = request.value("session_id", Json());
    const auto player =
        sessionId.is_string() ? mService.store.FindBySession(sessionId) : std::nullopt;
    if (!player) {
        return BareAnswer(Status::NoSession);
    }
    const Json seq = request.value("seq", Json());
    if (!seq.is_number_integer()) {
        return BareAnswer(Status::BadParameter);
    }
    const std::string path(endpoint.path);
    // A key may come back with another request: the client draws its keys at random, afresh in
    // each run, so only the same request under the same key is the same request sent again.
    const std::string subject = RequestSubject(request);
    // The handler does not run again for a repeat, so a purchase sent twice is charged once.
    if (auto earlier = mService.store.FindAnswer(*player, seq, path, subject)) {
        // The client sets its clock by every answer.
        (*earlier)["server_time"] = mClock();
        return *earlier;
    }
    Json answer = Handle(endpoint, request, player);
    // A refusal is remembered too, since Handle returns it as an ordinary answer. Other exceptions
    // pass this line by, so the same request can be tried afresh.
    mService.store.RememberAnswer(*player, seq, path, subject, answer);
    return answer;
}

Json GameServer::Handle(const Endpoint& endpoint, const Json& request,
                        std::optional<Player> player) {
    try {
        // Nested in the transaction of Answer. A Refusal skips this Commit but still returns
        // normally, so the outer transaction can commit the remembered refusal without the
        // handler's changes.
        auto changes = mService.store.Begin();
        Call call(mService, request, mClock(), std::move(player));
        call.path = endpoint.path;
        Json datas = endpoint.handle(call);
        call.Finish(datas);
        changes.Commit();

        Json answer = BareAnswer(Status::Ok);
        // Members of the envelope replace a status or time of the same name; "datas" is set last
        // and so wins over both.
        answer.update(call.envelope);
        answer["datas"] = std::move(datas);
        return answer;
    } catch (const Refusal& refusal) {
        return BareAnswer(refusal.status);
    }
}

bool GameServer::DeleteAccount(const std::string& playerId, const std::string& token) {
    const std::scoped_lock lock(mMutex);
    const auto player = mService.store.FindByToken("QUIB:" + playerId, token);
    if (player) {
        mService.store.Delete(*player);
    }
    return player.has_value();
}

void GameServer::AsLatestPlayer(const std::function<void(Call&)>& change) {
    const std::scoped_lock lock(mMutex);
    auto transaction = mService.store.Begin();
    const auto player = mService.store.LatestLogin();
    if (!player) {
        throw std::runtime_error("no player has logged in to the local server yet");
    }
    // Stands in for both the request and the answer's data, as there is no client. Exceptions from
    // the change reach the caller, unlike in Answer, and skip the Commit.
    Json nothing = Json::object();
    Call call(mService, nothing, mClock(), player);
    change(call);
    call.Finish(nothing);
    transaction.Commit();
}

}  // namespace quillmere::standin
