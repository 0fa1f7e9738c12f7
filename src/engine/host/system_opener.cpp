#include "engine/host/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/base/format.h"
#include "engine/base/log.h"

extern char** environ;

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

constexpr auto kPollInterval = std::chrono::milliseconds(5);

/// Empty folders of the list are skipped: to the shell they mean the working folder, which is no
/// place to take a program from.
std::optional<fs::path> FindProgram(std::string_view program, std::string_view searchPath) {
    if (program.find('/') != std::string_view::npos) {
        if (access(std::string(program).c_str(), X_OK) == 0) return fs::path(program);
        return std::nullopt;
    }
    for (std::size_t start = 0; start <= searchPath.size();) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string_view folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        const fs::path candidate = fs::path(folder) / program;
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string SearchPathOr(const std::string& given) {
    if (!given.empty()) return given;
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

/// The status that the program ended with, or none while it runs on.
std::optional<int> AwaitEnd(pid_t child, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return std::nullopt;  // its end is not ours to know
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    // Someone must still collect its end, or it would linger among the processes.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return std::nullopt;
}

}  // namespace

bool SystemOpener::operator()(const std::string& url) const {
    const std::optional<fs::path> found = FindProgram(program, SearchPathOr(searchPath));
    if (!found) {
        LogWarning(Format("Nothing here opens addresses: {0} was not found", program));
        return false;
    }
    std::string file = found->string();
    std::string argument = url;
    char* arguments[] = {file.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawn(&child, file.c_str(), nullptr, nullptr, arguments, environ)) {
        LogWarning(Format("{0} could not be started: {1}", program,
                          std::generic_category().message(error)));
        return false;
    }
    const std::optional<int> status = AwaitEnd(child, patience);
    if (!status) return true;
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return true;
    LogWarning(WIFEXITED(*status)
                   ? Format("{0} could not open the address: it ended with status {1}", program,
                            WEXITSTATUS(*status))
                   : Format("{0} could not open the address: it was stopped by signal {1}", program,
                            WTERMSIG(*status)));
    return false;
}

}  // namespace quillmere::engine
