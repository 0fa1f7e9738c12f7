/*
 * Keeps two servers off one data folder with an exclusive flock on a file inside it. The lock
 * counts and not the file's presence, so one left by an earlier run stops nobody. A lock held
 * elsewhere throws, while other failures only warn.
 */
#include "standin/server/state/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace quillmere::standin {

FolderHold::FolderHold(const std::filesystem::path& folder,
                       const std::function<void(const std::string&)>& warn) {
    const auto file = folder / "running.lock";
    mFile = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // One that is there already can be held without the right to write it.
    if (mFile < 0) mFile = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (mFile < 0) {
        warn(fmt::format("cannot hold the data folder ({}: {})", file.string(),
                         std::strerror(errno)));
        return;
    }
    if (flock(mFile, LOCK_EX | LOCK_NB) == 0) return;
    // Saved first, as close may change errno.
    const int error = errno;
    // The destructor does not run when a constructor throws.
    close(mFile);
    mFile = -1;
    if (error == EWOULDBLOCK) {
        throw FolderInUse(
            fmt::format("another server is using the data folder {}", folder.string()));
    }
    warn(fmt::format("cannot hold the data folder ({}: {})", file.string(), std::strerror(error)));
}

FolderHold::~FolderHold() {
    if (mFile >= 0) close(mFile);
}

}  // namespace quillmere::standin
