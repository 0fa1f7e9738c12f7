#pragma once

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillmere::test {

/// The user whom the rights of a file hold back, since they hold nobody back from root.
inline const passwd* UserWithoutRights() {
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

/// Gives the folder, and all in it, to that user, who may then change its rights.
inline void GiveAway(const std::filesystem::path& folder) {
    const passwd* user = UserWithoutRights();
    if (!user) return;
    const auto give = [&](const std::filesystem::path& path) {
        if (lchown(path.c_str(), user->pw_uid, user->pw_gid) != 0) {
            ADD_FAILURE() << "cannot give " << path << " away";
        }
    };
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        give(entry.path());
    }
}

/// While it lives, this process, with all its threads, acts as a user whom the rights of files
/// hold back; root is taken up again at its end. A process that is not root is already one.
class WithoutRights {
public:
    WithoutRights() {
        const passwd* user = UserWithoutRights();
        if (!user) {
            mHeldBack = geteuid() != 0;
            return;
        }
        mHeldBack = setegid(user->pw_gid) == 0 && seteuid(user->pw_uid) == 0;
        mWasRoot = true;
    }
    ~WithoutRights() {
        if (!mWasRoot) return;
        if (seteuid(0) != 0 || setegid(0) != 0) ADD_FAILURE() << "cannot be root again";
    }
    WithoutRights(const WithoutRights&) = delete;
    WithoutRights& operator=(const WithoutRights&) = delete;

    /// False where root cannot leave its rights behind: no user nobody.
    bool HeldBack() const { return mHeldBack; }

private:
    bool mWasRoot = false;
    bool mHeldBack = false;
};

}  // namespace quillmere::test
