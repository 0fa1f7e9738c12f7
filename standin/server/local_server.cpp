/*
 * Runs the local HTTP server: the door reads a request whole, a worker passes it to the router,
 * and ServeOrFail either applies an ordered fault or lets Serve choose the service by method and
 * path. Game requests are opened with the body cipher, answered by GameServer and sealed again;
 * the publisher and sandbox calls use plain JSON, and content comes from files. Workers run side
 * by side, so the state they share is atomic or has its own mutex. The public methods at the end
 * forward to Impl, and those that change a player run through AsLatestPlayer.
 */
#include "standin/server/local_server.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include "standin/server/crypto.h"
#include "standin/server/door.h"
#include "standin/server/faults.h"
#include "standin/server/game_server.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

using httplib::Request;
using httplib::Response;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kContentPath = "/content/";
constexpr std::string_view kTimeZonePath = "/publisher/time_zone";
constexpr std::string_view kAccountDeletePath = "/publisher/account_delete";
// The publisher's sandbox authentication, which only the developer tools' sign-in simulator uses.
constexpr std::string_view kSandboxPath = "/sandbox";
constexpr std::string_view kSandboxSignInPath = "/sandbox/game/auth/signin";
constexpr std::string_view kSandboxSignInPlayerPath = "/sandbox/game/auth/signinplayer";
constexpr const char* kBinary = "application/octet-stream";
// Given to both the door and the router, so that neither turns away a body the other accepts.
constexpr std::size_t kLargestRequest = 1 << 20;
/// Longer than the client waits for any answer.
constexpr std::chrono::minutes kLongestStall(5);

// Afterwards the clock, `warn` and `ended` can all be called, as GameServer and the door need.
// `ended` falls back on `warn`, so it has to be filled in after it. The data folder must exist
// before it is held and the database is opened in it.
LocalServerOptions Completed(LocalServerOptions options) {
    if (!options.clock) {
        options.clock = [] { return std::int64_t{std::time(nullptr)}; };
    }
    if (!options.warn) {
        options.warn = [](const std::string& text) { fmt::print(stderr, "server: {}\n", text); };
    }
    if (!options.ended) options.ended = options.warn;
    std::filesystem::create_directories(options.dataDir);
    return options;
}

/// Also refuses a symbolic link that leads out of the folder.
std::optional<std::string> ReadFileBelow(const std::filesystem::path& folder,
                                         const std::string& path) {
    std::error_code error;
    const auto root = std::filesystem::canonical(folder, error);
    // System calls end a path at a NUL byte, so the file opened would not be the one named.
    if (error || path.find('\0') != path.npos) {
        return std::nullopt;
    }
    // Resolves ".." and links before the comparison, and fails for a file that does not exist. An
    // absolute path replaces the root in the join, and is then refused by the check below unless
    // it leads back into the folder.
    const auto file = std::filesystem::canonical(root / path, error);
    // Compares whole path components: with the root /data/a, the file /data/ab/x differs at "ab"
    // and is refused, though its text begins with the root's.
    if (error || std::ranges::mismatch(root, file).in1 != root.end()) {
        return std::nullopt;
    }
    return ReadWholeFile(file);
}

/// Promises a body and closes the connection in its place.
void HangUp(Response& response) {
    // Drops the status, headers and body that an earlier Serve may have set. The length of 1 goes
    // out in the headers, and the provider then fails before it sends that byte.
    response = Response();
    response.set_content_provider(
        1, kBinary, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

/// The exchange that this thread serves, which a fault may leave unanswered.
thread_local Exchange* tServing = nullptr;

/// A request that the door has read whole, as the router reads it, and the way back.
class ExchangeStream final : public httplib::Stream {
public:
    // The unread text is a view into the exchange's own request, so the exchange must outlive the
    // stream.
    explicit ExchangeStream(Exchange& exchange)
        : mExchange(exchange), mUnread(exchange.Request()) {}

    bool is_readable() const override { return !mUnread.empty(); }
    bool is_writable() const override { return true; }
    // Returns 0 once the request is used up, which the router takes for the end of the input.
    ssize_t read(char* to, std::size_t size) override {
        const std::size_t count = std::min(size, mUnread.size());
        std::copy_n(mUnread.data(), count, to);
        mUnread.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }
    // Reports the full size or an error, never a part, because Write sends everything or fails.
    ssize_t write(const char* from, std::size_t size) override {
        return mExchange.Write({from, size}) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(getsockname, ip, port);
    }
    socket_t socket() const override { return mExchange.Socket(); }

private:
    // getpeername and getsockname have the same signature, so one body serves both. When the call
    // fails, the address is empty and the port 0.
    void Address(int (*of)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        char text[INET_ADDRSTRLEN] = "";
        if (of(mExchange.Socket(), reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        }
        ip = text;
        port = ntohs(address.sin_port);
    }

    Exchange& mExchange;
    std::string_view mUnread;
};

/// Routes a request that the door has read whole, and writes its answer.
class Router final : public httplib::Server {
public:
    // The exchange is published to this thread for the length of the call, so that a fault handler
    // deeper down can reach it. Passing true asks the router to close the connection after the
    // answer: each connection carries one request.
    void Serve(Exchange& exchange) {
        tServing = &exchange;
        ExchangeStream stream(exchange);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        tServing = nullptr;
    }
};

}  // namespace

class LocalServer::Impl {
public:
    // The members are built in the order of their declaration: completed options first, then the
    // hold on the folder, then the game with its database. The door comes last, because its
    // workers may call in as soon as it exists.
    explicit Impl(LocalServerOptions options)
        : mOptions(Completed(std::move(options))),
          mHold(mOptions.dataDir, mOptions.warn),
          mCipher(mOptions.bodyKey, mOptions.bodyIv),
          mGame(mOptions) {
        Configure();
        const Listener listener = Bind();
        // Url reads the port that Bind has just set.
        mGame.Announce(Url(""), Url(kContentPath));
        mDoor.emplace(
            listener, DoorLimits{.bodyBytes = kLargestRequest},
            [this](Exchange& exchange) { mHttp.Serve(exchange); }, mOptions.warn, mOptions.ended);
    }

    ~Impl() {
        {
            const std::scoped_lock lock(mStopMutex);
            // Set under the mutex, so that a stall which has just tested the flag cannot miss the
            // signal and sleep on.
            mStopping = true;
        }
        mStopSignal.notify_all();
        // Stalled workers are woken first and can finish as the door goes. It is destroyed here,
        // while the members its workers use are still alive.
        mDoor.reset();
    }

    int Port() const { return mPort; }
    std::string Url(std::string_view path) const {
        return fmt::format("http://{}:{}{}", kLoopback, mPort, path);
    }
    GameServer& Game() { return mGame; }
    FaultPlan& Faults() { return mFaults; }
    // Reads and resets in one step, so a stall that begins meanwhile is counted for the next call.
    int TakeNewStalls() { return mNewStalls.exchange(0); }
    int SlowAnswersDue() const { return mSlowAnswersDue; }

private:
    // One handler takes all paths of both methods; Serve does the real routing, after the faults
    // have had their turn.
    void Configure() {
        mHttp.set_payload_max_length(kLargestRequest);
        const auto serve = [this](const Request& request, Response& response) {
            ServeOrFail(request, response);
        };
        mHttp.Get(".*", serve).Post(".*", serve);
    }

    // Prefers the port of the previous run, so that addresses stay the same across starts. With
    // 41000 in the file and no port in the options, it tries 41000 and then any free port. With
    // 5000 in the options it tries only 5000, and throws if that is taken.
    Listener Bind() {
        const auto portFile = mOptions.dataDir / "port";
        // A file that is missing or holds no number counts as 0, which means that no port was
        // kept.
        const int kept = ParseNumber(ReadWholeFile(portFile).value_or("")).value_or(0);
        const int wanted = mOptions.port != 0 ? mOptions.port : kept;
        Listener listener = wanted > 0 ? ListenOnLoopback(wanted) : Listener();
        if (listener.socket < 0 && mOptions.port == 0) listener = ListenOnLoopback(0);
        if (listener.socket < 0) {
            throw std::runtime_error(fmt::format("cannot listen on port {}", mOptions.port));
        }
        mPort = listener.port;
        if (mPort == kept) return listener;
        // Only a convenience for the next start: a full disk does not stop the server.
        try {
            ReplaceFile(portFile, std::to_string(mPort));
        } catch (const std::runtime_error& error) {
            if (mOptions.warn) mOptions.warn(error.what());
        }
        return listener;
    }

    void ServeOrFail(const Request& request, Response& response) {
        // Runs for every request that reaches the router, so those that a fault strikes are
        // counted too.
        const auto fault = mFaults.OnRequest(request.path, SubjectOf(request));
        if (!fault) {
            return Serve(request, response);
        }
        switch (fault->kind) {
            case Fault::Kind::Drop: return HangUp(response);
            case Fault::Kind::Timeout:
                // Held by the door, so that it keeps no worker.
                ++mNewStalls;
                // Only marks the exchange: the router still writes its answer after this returns,
                // and the exchange drops it.
                return tServing->HoldUnanswered(kLongestStall);
            case Fault::Kind::Slow:
                ++mSlowAnswersDue;
                // Unlike a timeout, this keeps the worker asleep. The count of answers due falls
                // before Serve begins, not once the answer is sent.
                Stall(std::chrono::seconds(fault->status));
                --mSlowAnswersDue;
                return Serve(request, response);
            // The request takes full effect before its answer is thrown away, so a client that
            // sends it again meets a server that has already acted.
            case Fault::Kind::LoseAnswer: Serve(request, response); return HangUp(response);
            case Fault::Kind::Http500: response.status = 500; return;
            case Fault::Kind::Garbage:
                return response.set_content("<not what was asked for>", kBinary);
            case Fault::Kind::Status: return ServeStatus(request, fault->status, response);
        }
    }

    Json BodyOf(const Request& request) const {
        // A body that the cipher cannot open ends as a discarded value, not an exception, and
        // GameServer answers it with BadParameter.
        return ParseRequestJson(mCipher.Open(request.body).value_or(""));
    }

    std::string SubjectOf(const Request& request) const {
        const Json body = BodyOf(request);
        // RequestSubject needs an object. Requests without one share an empty subject, so "*"
        // tells them apart by path alone.
        return body.is_object() ? RequestSubject(body) : "";
    }

    /// Holds the request for that long, in real time, or until the server stops.
    void Stall(std::chrono::seconds length) {
        // Counted before the wait, so that a test can see the stall while it lasts.
        ++mNewStalls;
        std::unique_lock lock(mStopMutex);
        // Returns at once when the server is already stopping, since the condition is tested
        // before the first sleep.
        mStopSignal.wait_for(lock, length, [this] { return mStopping; });
    }

    /// Each service has its own place for a status.
    void ServeStatus(const Request& request, int status, Response& response) const {
        if (request.path.starts_with(kContentPath)) {
            // Content has only the HTTP status to fail with, so a number that is no HTTP error
            // becomes 500: 404 stays 404, while 7 turns into 500. The other services carry the
            // number inside an answer that succeeds as HTTP.
            response.status = status >= 400 && status <= 599 ? status : 500;
        } else if (request.path == kTimeZonePath || request.path == kAccountDeletePath) {
            SendPlain({{"result_code", status}}, response);
        } else {
            SendSealed(mGame.BareAnswer(static_cast<Status>(status)), response);
        }
    }

    void Serve(const Request& request, Response& response) {
        // The paths with a POST handler of their own must be tested before the general POST
        // branch, which hands whatever is left to the game.
        if (request.method == "POST" && request.path == kAccountDeletePath) {
            SendPlain({{"result_code", DeleteAccount(request) ? 0 : 1}}, response);
        } else if (request.method == "POST" && request.path == kSandboxSignInPath) {
            SandboxSignIn(request, response);
        } else if (request.method == "POST" && request.path == kSandboxSignInPlayerPath) {
            SandboxSignInPlayer(request, response);
        } else if (request.method == "POST") {
            // Endpoints are named without the leading slash: "/a/b" is looked up as "a/b". The
            // test for an empty path matters because substr(1) would throw on it.
            const std::string path = request.path.substr(request.path.empty() ? 0 : 1);
            SendSealed(mGame.Answer(path, BodyOf(request)), response);
        } else if (request.path == kTimeZonePath) {
            SendPlain({{"result_code", 0}, {"timezone", {{"country_code", mOptions.country}}}},
                      response);
        } else if (request.path.starts_with(kContentPath)) {
            SendFile(request.path.substr(kContentPath.size()), response);
        } else {
            response.status = 404;
        }
    }

    bool DeleteAccount(const Request& request) {
        const Json body = ParseRequestJson(request.body);
        if (!body.is_object()) {
            return false;
        }
        const Json id = body.value("player_id", Json());
        // Without a configured key, any caller passes. Otherwise a missing member reads as null,
        // which equals no string.
        const bool certified =
            mOptions.certificationKey.empty() ||
            body.value("quib_certification_key", Json()) == mOptions.certificationKey;
        if (!certified) {
            return false;
        }
        // A deletion asked for again, after its answer was lost, gets the first answer again.
        const std::pair account{id.is_string() ? id.get<std::string>() : id.dump(),
                                request.get_header_value("Authorization")};
        // Held across both the deletion and the note of it, so that a repeat arriving at the same
        // moment waits and then finds the entry. GameServer takes its own mutex inside this one;
        // taking them the other way round could deadlock.
        const std::scoped_lock lock(mDeletedMutex);
        if (mGame.DeleteAccount(account.first, account.second)) {
            mDeleted.insert(account);
            return true;
        }
        return mDeleted.contains(account);
    }

    /// A sandbox identity for each device number; the token proves it to the second call.
    struct SandboxPlayer {
        std::int64_t did = 0;
        Json Identity() const {
            // The remainder keeps the number within an int: device 12345678 gets 345678. Two
            // devices can therefore share it, while their player ids stay distinct.
            return {{"seq", static_cast<int>(did % 1'000'000)},
                    {"player_id", did},
                    {"idp_user_id", fmt::format("sandbox-{}", did)},
                    {"idp_index", 0},
                    {"idp_id", "guest"}};
        }
    };

    void SandboxSignIn(const Request& request, Response& response) {
        const Json body = ParseRequestJson(request.body);
        // Checks the types before `did` is read below: on a constant object, the index operator
        // must not be used with a missing key.
        const bool usable = body.is_object() && body.value("appid", Json()).is_string() &&
                            body.value("did", Json()).is_number_integer();
        const bool certified =
            mOptions.certificationKey.empty() ||
            (usable && body.value("quib_certification_key", Json()) == mOptions.certificationKey);
        if (!usable || !certified) {
            return SendPlain({{"result_code", 1}, {"result_msg", "INVALID_REQUEST"}}, response);
        }
        const SandboxPlayer player{body["did"].get<std::int64_t>()};
        const std::string token = RandomToken();
        {
            const std::scoped_lock lock(mSandboxMutex);
            // Each sign-in adds a token and removes none, so an earlier token for the same device
            // keeps working until the server is destroyed.
            mSandboxTokens[token] = player;
        }
        response.set_header("Authorization", token);
        Json data = player.Identity();
        // The second call's identity leaves this member out.
        data["did"] = player.did;
        SendPlain({{"result_code", 0}, {"result_msg", "SUCCESS"}, {"data", data}}, response);
    }

    void SandboxSignInPlayer(const Request& request, Response& response) {
        std::optional<SandboxPlayer> player;
        {
            // The player is copied out, so the lock is not held while the body is parsed and
            // answered.
            const std::scoped_lock lock(mSandboxMutex);
            // The router compares header names without regard to case, so this finds the header
            // that the first call names "Authorization".
            const auto found = mSandboxTokens.find(request.get_header_value("authorization"));
            if (found != mSandboxTokens.end()) player = found->second;
        }
        const Json body = ParseRequestJson(request.body);
        // The id must be the number that the token was issued for; the same digits sent as a
        // string do not compare equal.
        if (!player || !body.is_object() || body.value("player_id", Json()) != player->did) {
            return SendPlain({{"result_code", 1}, {"result_msg", "UNAUTHORIZED"}}, response);
        }
        // Here "data" is a list holding one identity, where the first call sends a bare object.
        SendPlain({{"result_code", 0}, {"result_msg", "SUCCESS"}, {"data", {player->Identity()}}},
                  response);
    }

    static std::string RandomToken() {
        std::random_device source;
        // Four draws, each padded to eight hex digits, make a token of 32 characters.
        return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
    }

    void SendFile(const std::string& path, Response& response) const {
        // Files that the server makes itself lie in the data folder, the rest in the content
        // folder. Each is confined to its own root, and a refused path gets the same 404 as a
        // missing file.
        const auto bytes = path.starts_with(DataFiles::kFolder)
                               ? ReadFileBelow(mOptions.dataDir / DataFiles::kFolder,
                                               path.substr(DataFiles::kFolder.size()))
                               : ReadFileBelow(mOptions.contentDir, path);
        if (bytes) {
            response.set_content(*bytes, kBinary);
        } else {
            response.status = 404;
        }
    }

    void SendSealed(const Json& answer, Response& response) const {
        response.set_content(mCipher.Seal(answer.dump()), "text/plain");
    }

    static void SendPlain(const Json& answer, Response& response) {
        response.set_content(answer.dump(), "application/json");
    }

    // The order of these members matters, as each is built from those above it.
    const LocalServerOptions mOptions;
    // Before the database is opened.
    const FolderHold mHold;
    const BodyCipher mCipher;
    GameServer mGame;
    FaultPlan mFaults;
    Router mHttp;
    // Written in Bind, before the door's threads exist, and only read afterwards, so it needs no
    // lock.
    int mPort = 0;
    std::atomic<int> mNewStalls = 0;
    std::atomic<int> mSlowAnswersDue = 0;
    std::mutex mStopMutex;
    std::condition_variable mStopSignal;
    bool mStopping = false;
    std::mutex mSandboxMutex;
    std::map<std::string, SandboxPlayer> mSandboxTokens;
    /// The accounts deleted since the start, by player id and token.
    std::mutex mDeletedMutex;
    std::set<std::pair<std::string, std::string>> mDeleted;
    // Optional because it can start only after the port is bound, and so that the destructor can
    // end it ahead of the other members.
    std::optional<Door> mDoor;
};

LocalServer::LocalServer(LocalServerOptions options)
    : mImpl(std::make_unique<Impl>(std::move(options))) {}

LocalServer::~LocalServer() = default;

int LocalServer::Port() const {
    return mImpl->Port();
}

std::string LocalServer::BaseUrl() const {
    return mImpl->Url("");
}

std::string LocalServer::ContentUrl() const {
    return mImpl->Url(kContentPath);
}

std::string LocalServer::TimeZoneUrl() const {
    return mImpl->Url(kTimeZonePath);
}

std::string LocalServer::SandboxUrl() const {
    return mImpl->Url(kSandboxPath);
}

std::string LocalServer::AccountDeleteUrl() const {
    return mImpl->Url(kAccountDeletePath);
}

void LocalServer::AddFault(std::string_view path, std::string_view kind, int count) {
    // An unknown kind throws while it is parsed, before anything is queued.
    mImpl->Faults().Add(path, Fault::Parse(kind), count);
}

void LocalServer::ClearFaults() {
    mImpl->Faults().Clear();
}

int LocalServer::RequestCount(std::string_view path) const {
    return mImpl->Faults().RequestCount(path);
}

int LocalServer::SlowAnswersDue() const {
    return mImpl->SlowAnswersDue();
}

int LocalServer::TakeNewStalls() {
    return mImpl->TakeNewStalls();
}

// Throws when no player has logged in, as do the setters below.
int LocalServer::Gems() const {
    int gems = 0;
    mImpl->Game().AsLatestPlayer([&](Call& call) { gems = call.GetWallet().Count(kGem); });
    return gems;
}

void LocalServer::SetGems(int gems) {
    mImpl->Game().AsLatestPlayer([&](Call& call) {
        // Adds the difference to the balance: from 80 gems, a target of 50 adds -30. A negative
        // target counts as 0.
        Wallet& wallet = call.GetWallet();
        // Filed in the gem history as the developer's own grants are.
        wallet.Add(kGem, std::max(gems, 0) - wallet.Count(kGem), "cheat/gem_obtain");
    });
}

void LocalServer::SetDressTickets(int tickets) {
    mImpl->Game().AsLatestPlayer([&](Call& call) {
        Wallet& wallet = call.GetWallet();
        wallet.Add(kDressTicket, std::max(tickets, 0) - wallet.Count(kDressTicket));
    });
}

void LocalServer::SetChapter(int titleId, int chapter, bool finishedBefore) {
    mImpl->Game().AsLatestPlayer([&](Call& call) {
        const Title* title = call.service.catalogue.FindTitle(titleId);
        // Chapters are numbered from 1. The throw leaves AsLatestPlayer before its Commit.
        if (!title || chapter < 1 || chapter > title->ChapterCount()) {
            throw std::runtime_error(fmt::format("title {} has no chapter {}", titleId, chapter));
        }
        Progress& progress = call.ProgressIn(*title);
        progress.chapter = chapter;
        // Moving back does not lower this: going from chapter 9 to 3 leaves the furthest at 9.
        progress.furthestChapter = std::max(progress.furthestChapter, chapter);
        progress.trail.clear();
        progress.replayFactors.clear();
        // Only the target chapter's count is set; the other chapters keep theirs.
        progress.chapters[chapter].endCount = finishedBefore ? 1 : 0;
    });
}

}  // namespace quillmere::standin
