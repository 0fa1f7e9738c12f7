#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "engine/host/host.h"

namespace quillmere::test {

/// `quillmere-server` on a free port, with the data folder given or else one of its own, which it
/// removes when it ends.
class ServerProcess {
public:
    explicit ServerProcess(std::filesystem::path dataDir = {}) : mDataDir(std::move(dataDir)) {
        if (mDataDir.empty()) {
            mDataDir = mOwnDataDir = std::filesystem::temp_directory_path() /
                                     fmt::format("quillmere-server-{}", getpid());
        }
        const std::string command =
            fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}' --config '{}'",
                        (engine::Host::ProgramFolder() / "quillmere-server").string(),
                        mDataDir.string(), app::Options::DefaultConfig().string());
        mOutput = popen(command.c_str(), "r");
        char address[64] = "";
        if (std::fscanf(mOutput, "%d listening on %63s", &mProcess, address) == 2) url = address;
    }
    ~ServerProcess() {
        if (!url.empty()) kill(mProcess, SIGTERM);
        EXPECT_EQ(pclose(mOutput), 0);
        if (!mOwnDataDir.empty()) std::filesystem::remove_all(mOwnDataDir);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Empty when it did not start.
    std::string url;

private:
    std::filesystem::path mDataDir;
    std::filesystem::path mOwnDataDir;
    std::FILE* mOutput = nullptr;
    pid_t mProcess = 0;
};

}  // namespace quillmere::test
