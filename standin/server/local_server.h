#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "standin/server/state/data_folder.h"

namespace quillmere::standin {

/// Unix seconds. Called from the server's own threads.
using ServerClock = std::function<std::int64_t()>;

struct LocalServerOptions {
    /// 0 picks a free port, preferring the one this data folder had last time:
    /// the client caches bundles by their address.
    int port = 0;
    std::filesystem::path dataDir;     ///< Player database and derived data files; made if missing.
    std::filesystem::path contentDir;  ///< The packed content, with its manifest.json.
    std::string bodyKey;               ///< 32 characters; also the password of encrypted bundles.
    std::string bodyIv;                ///< 16 characters.
    std::string certificationKey;      ///< When set, account deletion must present it.
    std::string country = "US";        ///< What the time-zone service answers.
    ServerClock clock;                 ///< Empty: the system clock.
    /// Also serves the developer panel's cheats, which no other server knows.
    bool development = false;
    /// Told of content that cannot be used and of internal errors, from any
    /// thread. Empty: stderr.
    std::function<void(const std::string&)> warn;
    /// Told, from the server's own thread, why it stopped listening, should it ever stop before
    /// it is destroyed. Empty: `warn`.
    std::function<void(const std::string&)> ended;
};

/// The game server, the content server and the publisher's services on one
/// loopback port. It answers from construction to destruction, and every member
/// may be called from any thread.
class LocalServer {
public:
    /// Throws std::runtime_error when the port, the data folder or the options
    /// cannot be used: FolderInUse when another server serves the data folder,
    /// FolderPathTooLong when the folder's path is too long for the player database.
    explicit LocalServer(LocalServerOptions options);
    ~LocalServer();

    int Port() const;
    std::string BaseUrl() const;     ///< "http://127.0.0.1:PORT": the global and Korean service.
    std::string ContentUrl() const;  ///< Ends in "/".
    std::string TimeZoneUrl() const;
    std::string AccountDeleteUrl() const;
    /// The host of the publisher's sandbox authentication, for the sign-in simulator.
    std::string SandboxUrl() const;

    /// Makes the next `count` requests to `path` fail. `path` is the end of an address
    /// ("usergame/choice", "item_goods_management.json", "common/classic"), a folder ("content/"),
    /// or "*" for the first `count` attempts at every request. `kind` is "drop", "timeout",
    /// "http500", "garbage", "status:N" or "lose-answer"; anything else throws
    /// std::invalid_argument.
    void AddFault(std::string_view path, std::string_view kind, int count = 1);
    void ClearFaults();
    /// How many requests have reached `path`, which is matched as for a fault.
    int RequestCount(std::string_view path) const;
    /// How many requests "timeout" or "slow" has begun to hold since this was last asked.
    int TakeNewStalls();
    /// How many requests "slow" holds now: they are answered after their seconds of real time.
    int SlowAnswersDue() const;

    // These act on the player who logged in last, and throw std::runtime_error if
    // nobody has.
    int Gems() const;
    void SetGems(int gems);
    /// The dress tickets that are good in every title.
    void SetDressTickets(int tickets);
    /// Puts the player before a chapter. A chapter that was finished before can
    /// be skipped.
    void SetChapter(int titleId, int chapter, bool finishedBefore);

private:
    class Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace quillmere::standin
