#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillmere::engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    mFile = open((folder / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mFile >= 0) mHeld = flock(mFile, LOCK_EX | LOCK_NB) == 0;
}

FolderLock::~FolderLock() {
    if (mFile >= 0) close(mFile);
}

}  // namespace quillmere::engine
