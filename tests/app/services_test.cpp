// The game as it is configured, against the server inside its process and against a separate one.
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/host/host.h"
#include "net/network_manager.h"
#include "support/screens/launch.h"

namespace quillmere::app {
namespace {

/// `quillmere-server` on a free port, with a data folder of its own.
class ServerProcess {
public:
    ServerProcess() {
        const std::string command =
            fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}' --config '{}'",
                        (engine::Host::ProgramFolder() / "quillmere-server").string(),
                        mDataDir.string(), Options::DefaultConfig().string());
        mOutput = popen(command.c_str(), "r");
        char address[64] = "";
        if (std::fscanf(mOutput, "%d listening on %63s", &mProcess, address) == 2) url = address;
    }
    ~ServerProcess() {
        if (!url.empty()) kill(mProcess, SIGTERM);
        EXPECT_EQ(pclose(mOutput), 0);
        std::filesystem::remove_all(mDataDir);
    }

    /// Empty when it did not start.
    std::string url;

private:
    std::filesystem::path mDataDir =
        std::filesystem::temp_directory_path() / fmt::format("quillmere-server-{}", getpid());
    std::FILE* mOutput = nullptr;
    pid_t mProcess = 0;
};

void ReachLobbyAndDeleteAccount(drive::Driver& driver) {
    EXPECT_EQ(test::AgreeUntilLobby(driver), 0);
    const auto deleted = net::NetworkManager::Instance().PlayerDelete();
    driver.WaitUntil([&] { return deleted.IsReady(); }, "the deletion");
    EXPECT_TRUE(deleted.Get());
}

TEST(GameServices, TheLocalServerIsAllFour) {
    drive::Driver driver;
    ReachLobbyAndDeleteAccount(driver);
}

TEST(GameServices, SettingsLeadToASeparateServer) {
    const ServerProcess server;
    ASSERT_TRUE(server.url.starts_with("http://127.0.0.1:"));
    drive::DriverOptions options;
    options.overrides = {"service.global=" + server.url, "service.korean=" + server.url,
                         "service.time_zone=" + server.url + "/publisher/time_zone",
                         "service.account_delete=" + server.url + "/publisher/account_delete"};
    drive::Driver driver(options);
    ReachLobbyAndDeleteAccount(driver);
    EXPECT_THROW(driver.Server(), drive::Failure) << "none was started in this process";
}

}  // namespace
}  // namespace quillmere::app
