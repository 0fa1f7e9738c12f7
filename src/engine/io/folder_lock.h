#pragma once

#include <filesystem>

namespace quillmere::engine {

/// Holds a folder for one running program at a time, for as long as it lives. The lock is the
/// system's, so it ends with the process however that ends.
class FolderLock {
public:
    enum class State {
        Held,
        /// Another program holds the folder.
        HeldElsewhere,
        /// The folder, or the lock's file in it, cannot be made or opened: `Error` says why.
        Unusable,
    };

    /// Makes the folder if need be, and takes it unless another program holds it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Whether another program holds the folder now. Makes and takes nothing, so that a folder
    /// that cannot be used is left for the caller's own check.
    static bool HeldElsewhere(const std::filesystem::path& folder);

    State GetState() const { return mState; }
    bool Held() const { return mState == State::Held; }
    /// The system's error number when the folder is unusable.
    int Error() const { return mError; }

private:
    int mFile = -1;
    State mState = State::Unusable;
    int mError = 0;
};

}  // namespace quillmere::engine
