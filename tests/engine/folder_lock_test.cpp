/*
 * Checks that a FolderLock is exclusive while it lives, and that a folder that cannot be made is
 * reported as Unusable with its errno and not as held elsewhere. The tests work on real folders
 * under the temporary directory and remove them at the end.
 */
#include "engine/io/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "engine/io/files.h"

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

// A name of this process's own, since other checkouts may run these tests at the same moment.
fs::path FolderOfThisProcess(const std::string& name) {
    return fs::temp_directory_path() / ("quillmere-lock-test-" + name + std::to_string(getpid()));
}

TEST(FolderLock, OneProgramAtATimeHoldsAFolder) {
    const auto folder = FolderOfThisProcess("held");
    // The optional lets the test end this lock midway with reset. A second lock object in the same
    // process plays the other program.
    std::optional<FolderLock> first(std::in_place, folder);
    EXPECT_TRUE(first->Held());
    EXPECT_TRUE(FolderLock::HeldElsewhere(folder));
    const FolderLock second(folder);
    EXPECT_EQ(second.GetState(), FolderLock::State::HeldElsewhere)
        << "a second copy on the same data";
    first.reset();
    EXPECT_FALSE(FolderLock::HeldElsewhere(folder));
    EXPECT_TRUE(FolderLock(folder).Held()) << "free again once the first has ended";
    fs::remove_all(folder);
}

TEST(FolderLock, AFolderThatCannotBeMadeIsNotTakenForOneHeldElsewhere) {
    const auto root = FolderOfThisProcess("unusable");
    fs::create_directories(root);
    WriteFile(root / "file", "a file");
    // One path leads through a plain file. The other has a name of 256 characters, one over the
    // usual limit of 255.
    const std::pair<fs::path, int> cases[] = {
        {root / "file" / "data", ENOTDIR},
        {root / std::string(256, 'n'), ENAMETOOLONG},
    };
    for (const auto& [folder, error] : cases) {
        const FolderLock lock(folder);
        EXPECT_EQ(lock.GetState(), FolderLock::State::Unusable) << folder;
        EXPECT_EQ(lock.Error(), error) << folder;
        EXPECT_FALSE(FolderLock::HeldElsewhere(folder)) << folder;
    }
    EXPECT_FALSE(FolderLock::HeldElsewhere(root / "nowhere"));
    EXPECT_FALSE(fs::exists(root / "nowhere")) << "looking makes nothing";
    fs::remove_all(root);
}

}  // namespace
}  // namespace quillmere::engine
