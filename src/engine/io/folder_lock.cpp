/*
 * Keeps a folder to one program at a time through a non-blocking `flock` on a file inside it. The
 * constructor keeps the descriptor that carries the lock, and the destructor gives the lock up by
 * closing it.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace quillmere::engine {
namespace {

constexpr const char* kLockName = "running.lock";

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        mError = error.value();
        return;
    }
    mFile = open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mFile < 0) {
        mError = errno;
        return;
    }
    if (flock(mFile, LOCK_EX | LOCK_NB) == 0) {
        mState = State::Held;
    } else if (errno == EWOULDBLOCK) {
        mState = State::HeldElsewhere;
    } else {
        mError = errno;
    }
}

FolderLock::~FolderLock() {
    if (mFile >= 0) close(mFile);
}

bool FolderLock::HeldElsewhere(const std::filesystem::path& folder) {
    const int file = open((folder / kLockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    // A lock that is free is taken here for a moment; the close below gives it up again.
    const bool held = flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(file);
    return held;
}

}  // namespace quillmere::engine
