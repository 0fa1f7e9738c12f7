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

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/task.h"
#include "engine/scene/world.h"

extern char** environ;

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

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

/// Whether the program's end says that it opened the address; false with a warning.
bool Opened(const std::string& program, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    LogWarning(WIFEXITED(status)
                   ? Format("{0} could not open the address: it ended with status {1}", program,
                            WEXITSTATUS(status))
                   : Format("{0} could not open the address: it was stopped by signal {1}", program,
                            WTERMSIG(status)));
    return false;
}

/// Looks for the program's end once a frame, and collects it, so that it does not linger among
/// the processes. `done` hears of the end, or of the patience running out, whichever comes first.
Task<> Watch(pid_t child, std::string program, double patience, std::function<void(bool)> done) {
    const double giveUp = GetTime().realNow + patience;
    for (;;) {
        co_await NextFrame();
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            const bool opened = Opened(program, status);
            if (done) done(opened);
            co_return;
        }
        if (ended < 0 && errno != EINTR) {
            // Its end is not ours to know.
            if (done) done(true);
            co_return;
        }
        if (done && GetTime().realNow >= giveUp) std::exchange(done, nullptr)(true);
    }
}

Task<> Refuse(std::function<void(bool)> done) {
    co_await NextFrame();
    done(false);
}

}  // namespace

void SystemOpener::operator()(const std::string& url, std::function<void(bool)> done) const {
    if (!done) done = [](bool) {};
    const std::optional<fs::path> found = FindProgram(program, SearchPathOr(searchPath));
    if (!found) {
        LogWarning(Format("Nothing here opens addresses: {0} was not found", program));
        Spawn(Refuse(std::move(done)));
        return;
    }
    std::string file = found->string();
    std::string argument = url;
    char* arguments[] = {file.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawn(&child, file.c_str(), nullptr, nullptr, arguments, environ)) {
        LogWarning(Format("{0} could not be started: {1}", program,
                          std::generic_category().message(error)));
        Spawn(Refuse(std::move(done)));
        return;
    }
    Spawn(Watch(child, program, patience, std::move(done)));
}

}  // namespace quillmere::engine
