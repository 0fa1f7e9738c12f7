#pragma once

#include <sys/resource.h>

#include <csignal>

namespace quillmere::test {

/// No file of this process may grow while it lives, or until `Free`: a full disk, as far as the
/// game can tell.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mBefore);
        rlimit none = mBefore;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// The room comes back.
    void Free() const { setrlimit(RLIMIT_FSIZE, &mBefore); }

private:
    rlimit mBefore{};
};

}  // namespace quillmere::test
