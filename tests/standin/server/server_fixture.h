#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string_view>

#include "standin/server/crypto.h"
#include "standin/server/json.h"
#include "standin/server/local_server.h"

namespace quillmere::standin {

inline constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kTestIv = "fedcba9876543210";

/// A connection to the loopback port; -1 when none could be made.
int ConnectTo(int port);
/// Reads until the server closes the connection, or the patience runs out, and closes it.
std::string ReadAnswer(int socket, std::chrono::seconds patience = std::chrono::seconds(20));
/// Sends the bytes as they stand on a connection of its own, and reads until the server closes
/// it or the patience runs out: what came back.
std::string SendRaw(int port, std::string_view bytes,
                    std::chrono::seconds patience = std::chrono::seconds(20));
/// The status of an HTTP answer; 0 for none.
int HttpStatusOf(std::string_view answer);
/// A request of `target` with a Host of that port, the headers given and a blank line.
std::string RawRequest(int port, std::string_view target, std::string_view headers = "");

/// A server over HTTP with a small catalogue: the classic title 1 ("inn") with its short 2, and
/// the action title 3 ("sky"). The player starts with 20 gems and one of two story tickets.
class ServerTest : public testing::Test {
protected:
    ServerTest();
    ~ServerTest() override;

    void AddFile(const std::string& path, const std::string& bytes);
    /// Sets a member of service.json; before `Start`.
    void SetServiceSection(const std::string& name, const Json& section);
    void AddBundle(const std::string& url, const std::map<std::string, std::string>& files);
    /// Starts or restarts the server.
    void Start();
    void LogIn(const std::string& id = "7", const std::string& language = "English");

    /// Adds the session and a fresh "seq" unless given. Null when no whole answer came.
    Json Post(const std::string& path, Json request = Json::object());
    /// The "datas" of a request that must succeed.
    Json Ask(const std::string& path, Json request = Json::object());
    int StatusOf(const std::string& path, Json request = Json::object());
    std::optional<std::string> Get(const std::string& path);
    /// Fetches an announced data file and checks its CRC.
    Json Download(const Json& announcement);

    std::filesystem::path mRoot;
    Json mManifest = Json::object();
    Json mService;
    std::atomic<std::int64_t> mNow = 1'700'000'000;
    std::vector<std::string> mWarnings;
    /// Whether `Start` makes a server for development, which serves the cheats.
    bool mDevelopment = false;
    std::optional<LocalServer> mServer;
    Json mSession;
    int mSeq = 0;
};

}  // namespace quillmere::standin
