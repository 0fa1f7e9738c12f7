#pragma once

#include <filesystem>

namespace quillmere::engine {

/// Holds a folder for one running program at a time, for as long as it lives. The lock is the
/// system's, so it ends with the process however that ends.
class FolderLock {
public:
    /// False from `Held` when another program holds the folder, or it cannot be made.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return mFile >= 0 && mHeld; }

private:
    int mFile = -1;
    bool mHeld = false;
};

}  // namespace quillmere::engine
