#pragma once

#include <mutex>

#include "standin/server/calls/call.h"
#include "standin/server/local_server.h"

namespace quillmere::standin {

/// What a request asks, without the members that differ when a player tries the same thing again
/// (its key, its clocks, its session and its sign-in token).
std::string RequestSubject(const Json& request);

/// The game server without its HTTP and its cipher: a request object in, an answer object out.
/// Requests are served one at a time, each in one transaction. Thread-safe.
class GameServer {
public:
    /// `options` must have a clock and a `warn`.
    explicit GameServer(const LocalServerOptions& options);

    /// The addresses that the start-up answers hand to the client.
    void Announce(std::string baseUrl, std::string contentUrl);

    Json Answer(const std::string& path, const Json& request);
    /// An answer that holds only this status.
    Json BareAnswer(Status status) const;
    /// False unless `token` is that of the account's latest login.
    bool DeleteAccount(const std::string& playerId, const std::string& token);
    /// Runs `change` as a request of the player who logged in last; throws if there is none.
    void AsLatestPlayer(const std::function<void(Call&)>& change);

private:
    Json AnswerInSession(const Endpoint& endpoint, const Json& request);
    Json Handle(const Endpoint& endpoint, const Json& request, std::optional<Player> player);

    ServerClock mClock;
    Warn mWarn;
    std::mutex mMutex;
    Service mService;
    std::map<std::string_view, Endpoint> mEndpoints;
};

}  // namespace quillmere::standin
