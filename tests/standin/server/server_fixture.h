#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>

#include "standin/server/crypto.h"
#include "standin/server/json.h"
#include "standin/server/local_server.h"

namespace quillmere::standin {

inline constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kTestIv = "fedcba9876543210";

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
