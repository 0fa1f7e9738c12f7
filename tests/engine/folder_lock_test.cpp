#include "engine/io/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace quillmere::engine {
namespace {

TEST(FolderLock, OneProgramAtATimeHoldsAFolder) {
    // A name of this process's own, since other checkouts may run this test at the same moment.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillmere-lock-test-" + std::to_string(getpid()));
    std::optional<FolderLock> first(std::in_place, folder);
    EXPECT_TRUE(first->Held());
    EXPECT_FALSE(FolderLock(folder).Held()) << "a second copy on the same data";
    first.reset();
    EXPECT_TRUE(FolderLock(folder).Held()) << "free again once the first has ended";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillmere::engine
