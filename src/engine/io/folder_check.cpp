#include "engine/io/folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

/// About what one save of every stored file at once needs, journals included.
constexpr std::size_t kRoomNeeded = 512 * 1024;
constexpr std::string_view kRoomProbe = ".room-check";

FolderCheck Failed(int error, const fs::path& path) {
    return {FolderProblemOf(error), fmt::format("{}: {}", path.string(), std::strerror(error))};
}

/// SQLite refuses a longer name, keeping room after it for its journal's, and says only that it
/// cannot open the file. It counts the name with its links followed.
FolderCheck CheckDatabaseName(const fs::path& file) {
    constexpr std::size_t kJournalSuffix = std::string_view("-journal").size();
    std::error_code error;
    fs::path full = fs::weakly_canonical(file, error);
    if (error) full = fs::absolute(file, error);
    if (full.native().size() + kJournalSuffix <=
        static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname)) {
        return {};
    }
    return {FolderProblem::PathTooLong,
            fmt::format("{}: the name is too long for a database", file.string())};
}

FolderCheck CheckRights(const fs::path& path, bool isFolder) {
    const int wanted = R_OK | W_OK | (isFolder ? X_OK : 0);
    if (faccessat(AT_FDCWD, path.c_str(), wanted, AT_EACCESS) != 0) return Failed(errno, path);
    return {};
}

FolderCheck CheckRoom(const fs::path& folder) {
    const fs::path probe = folder / kRoomProbe;
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return Failed(errno, probe);
    const std::string block(64 * 1024, '\0');
    int error = 0;
    for (std::size_t written = 0; written < kRoomNeeded && error == 0;) {
        const ssize_t step = write(file, block.data(), block.size());
        if (step < 0) {
            if (errno != EINTR) error = errno;
        } else {
            written += static_cast<std::size_t>(step);
        }
    }
    // Some file systems tell of a full disk only when the blocks are really written.
    if (error == 0 && fsync(file) != 0) error = errno;
    close(file);
    unlink(probe.c_str());
    return error == 0 ? FolderCheck{} : Failed(error, probe);
}

}  // namespace

FolderProblem FolderProblemOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return FolderProblem::NoRoom;
        case EACCES:
        case EPERM:
        case EROFS:
        // A file stands where a folder of the path belongs.
        case ENOTDIR:
        case EEXIST: return FolderProblem::NotWritable;
        case ENAMETOOLONG: return FolderProblem::PathTooLong;
        default: return FolderProblem::Damaged;
    }
}

FolderCheck CheckFolder(const fs::path& folder, std::initializer_list<fs::path> databases) {
    for (const fs::path& database : databases) {
        if (auto name = CheckDatabaseName(database); name.problem != FolderProblem::None) {
            return name;
        }
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(error.value(), folder);
    if (auto rights = CheckRights(folder, true); rights.problem != FolderProblem::None) {
        return rights;
    }
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error) break;
        if (!fs::is_directory(status) && !fs::is_regular_file(status)) continue;
        auto rights = CheckRights(it->path(), fs::is_directory(status));
        if (rights.problem != FolderProblem::None) return rights;
    }
    if (error) return Failed(error.value(), folder);
    return CheckRoom(folder);
}

}  // namespace quillmere::engine
