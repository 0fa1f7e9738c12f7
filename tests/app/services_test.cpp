// The game as it is configured, against the server inside its process and against a separate one.
#include "net/network_manager.h"
#include "support/screens/launch.h"
#include "support/screens/program.h"
#include "support/screens/server_process.h"

namespace quillmere::app {
namespace {

void ReachLobbyAndDeleteAccount(drive::Driver& driver) {
    EXPECT_EQ(test::AgreeUntilLobby(driver), 0);
    const auto deleted = net::NetworkManager::Instance().PlayerDelete();
    // The driver keeps the game running while the answer is on its way; Get is called only once it
    // is ready.
    driver.WaitUntil([&] { return deleted.IsReady(); }, "the deletion");
    EXPECT_TRUE(deleted.Get());
}

TEST(GameServices, TheLocalServerIsAllFour) {
    drive::Driver driver;
    ReachLobbyAndDeleteAccount(driver);
}

TEST(GameServices, SettingsLeadToASeparateServer) {
    // Declared before the driver, so it is destroyed after it and the game never outlives its
    // server.
    const test::ServerProcess server;
    ASSERT_TRUE(server.url.starts_with("http://127.0.0.1:"));
    drive::DriverOptions options;
    options.overrides = {"service.global=" + server.url, "service.korean=" + server.url,
                         "service.time_zone=" + server.url + "/publisher/time_zone",
                         "service.account_delete=" + server.url + "/publisher/account_delete"};
    drive::Driver driver(options);
    ReachLobbyAndDeleteAccount(driver);
    EXPECT_THROW(driver.Server(), drive::Failure) << "none was started in this process";
}

TEST(GameServices, ASecondServerOnOneDataFolderRefusesItAtStart) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / fmt::format("quillmere-servers-{}", getpid());
    {
        // The inner block ends this server before its folder is removed.
        const test::ServerProcess first(folder);
        EXPECT_FALSE(first.url.empty());
        // Port 0 lets the system pick a free port, so the two servers can clash over the folder
        // alone. A second server that stayed up would end with timeout's 124, not 1.
        const auto second = test::RunProgram(
            fmt::format("timeout 20 quillmere-server --port 0 --data-dir '{}' --config '{}'",
                        folder.string(), Options::DefaultConfig().string()));
        EXPECT_EQ(second.status, 1);
        EXPECT_THAT(second.output, testing::HasSubstr("another server is using the data folder"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillmere::app
