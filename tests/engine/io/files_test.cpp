/*
 * Tests safe file names, whole-file replacement and the preference store, mostly by breaking
 * something and looking at what is left on disk. Files are written through WriteFile or
 * AtomicFile, then read back and their folder counted, so that a forgotten temporary file shows.
 * Preferences are read through a second PreferenceStore opened on the same file, which sees what
 * was stored rather than what the first one holds in memory. Several tests rely on a store writing
 * its changes when it is destroyed, so the inner scopes matter.
 */
#include "engine/io/files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <latch>
#include <thread>

#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "support/engine/full_disk.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using FilesTest = test::WorldTest;
using PreferencesTest = test::WorldTest;

TEST_F(FilesTest, OnlyPlainNamesMayBeJoinedToAFolder) {
    // A name may begin with two dots, as the last one does; only the exact names for a folder and
    // its parent are refused.
    for (const char* name : {"title_1.json", "한글.png", "..a"}) EXPECT_TRUE(IsSafeFileName(name));
    for (const char* name : {"", ".", "..", "../a", "a/b", "a\\b", "/etc", "a\n"}) {
        EXPECT_THROW(FileIn("data", name), IoError) << name;
    }
    // The length is given so that the zero byte stays in the view. Without it the name would end
    // at "a", which is an ordinary name.
    EXPECT_FALSE(IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, WhatAKilledRunLeftHalfWrittenGoesAtTheNextStart) {
    const auto folder = mWorld->Get<Folders>().Data() / "title";
    WriteFile(folder / "art", "whole");
    WriteFile(folder / "art.0.partial", "half");
    // The start of a world clears partial files, also in folders below Data(), and leaves the
    // finished file next to them.
    RestartWorld();
    EXPECT_TRUE(FileExists(folder / "art"));
    EXPECT_FALSE(FileExists(folder / "art.0.partial"));
}

TEST_F(FilesTest, AnUnfinishedWriteLeavesTheOldFileAndNothingElse) {
    const auto file = TempFolder() / "new" / "file";
    WriteFile(file, "old");
    {
        // Never completed, so it is given up at the end of the scope. By then another writer has
        // replaced the file, and that newer content must survive.
        AtomicFile abandoned(file);
        abandoned.Append("half");
        EXPECT_EQ(ReadFile(file), "old");
        WriteFile(file, "other writer");
    }
    EXPECT_EQ(ReadFile(file), "other writer");
    // A single entry in the folder means that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(FilesTest, WritersOfOneFileAtOnceEachReplaceItWhole) {
    const auto file = TempFolder() / "shots" / "shared.png";
    constexpr int kWriters = 8;
    constexpr int kRounds = 300;
    // Holds the threads until all eight are ready, so that their 2400 writes overlap as much as
    // possible.
    std::latch start(kWriters);
    std::atomic<int> failures = 0;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            // Each writer has a letter of its own, so a file mixed from two writers would hold two
            // different letters.
            const std::string bytes(4096, static_cast<char>('a' + writer));
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                try {
                    WriteFile(file, bytes);
                } catch (const IoError&) {
                    ++failures;
                }
            }
        });
    }
    // Destroying a jthread joins it, so the count and the file are final from here on.
    writers.clear();
    EXPECT_EQ(failures, 0);
    const std::string last = ReadFile(file);
    ASSERT_EQ(last.size(), 4096u);
    EXPECT_EQ(std::ranges::count(last, last.front()), 4096) << "one writer's bytes, whole";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(PreferencesTest, ChangesReachTheDiskByTheEndOfTheFrame) {
    Preferences& preferences = Preferences::Current();
    preferences.SetString("gone", "1");
    // Puts the key on disk first, so that its absence below proves the deletion got there too.
    // Nothing after this is saved by hand; the step does it.
    preferences.Save();
    preferences.DeleteAll();
    // Quotes and SQL in a key must be stored as plain text, and come back under exactly the same
    // key.
    preferences.SetString("'; DROP TABLE preferences; --", "값");
    preferences.SetString("empty", "");
    Step();

    const PreferenceStore disk(mWorld->Get<Folders>().Root() / "preferences.db");
    EXPECT_FALSE(disk.HasKey("gone"));
    EXPECT_TRUE(disk.HasKey("empty"));
    EXPECT_EQ(disk.GetString("'; DROP TABLE preferences; --"), "값");
}

TEST_F(PreferencesTest, AKillLeavesTheOldValuesOrTheNew) {
    const auto file = TempFolder() / "store.db";
    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it does not go on to run the rest of the test;
            // only the kill ends it.
            PreferenceStore store(file);
            for (int count = store.GetInt("count") + 1;; ++count) {
                store.SetInt("count", count);
                // The count follows 20000 filler bytes. As both values go into one Save(), they
                // must agree in whatever state the kill leaves.
                store.SetString("save", std::string(20000, 'x') + std::to_string(count));
                store.Save();
            }
        }
        // Waits from 1 ms in the first round to 34 ms in the last, so that the kills fall at
        // different moments of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + round * 3));
        kill(writer, SIGKILL);
        // Killing only sends the signal. Waiting makes sure the child has gone before the file is
        // opened.
        waitpid(writer, nullptr, 0);

        const PreferenceStore store(file);
        const int count = store.GetInt("count");
        // The exchange gives the count of the round before and stores the new one, so a saved
        // count may never go back.
        EXPECT_GE(count, std::exchange(previous, count));
        // A count of 0 means that the child was killed before its first save, and substr would
        // throw on the missing text.
        if (count > 0) EXPECT_EQ(store.GetString("save").substr(20000), std::to_string(count));
    }
    EXPECT_FALSE(WasLogged("damaged"));
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAside) {
    const auto file = TempFolder() / "store.db";
    // The temporary store ends with this statement and writes its value then. The 9000 bytes make
    // the file longer than the 6000 that are kept of it below.
    PreferenceStore(file).SetString("key", std::string(9000, 'v'));
    const std::string sound = ReadFile(file);

    // The second damaged file finds the first name taken and must get a numbered one, so that both
    // stay available.
    const std::pair<std::string, const char*> damages[] = {
        {std::string(5000, '?'), "store.db.damaged"},
        {sound.substr(0, 6000), "store.db.2.damaged"},
    };
    for (const auto& [damaged, aside] : damages) {
        WriteFile(file, damaged);
        PreferenceStore(file).SetInt("fresh", 7);
        EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 7);
        EXPECT_EQ(ReadFile(TempFolder() / aside), damaged);
    }
    EXPECT_EQ(ReadFile(TempFolder() / "store.db.damaged"), damages[0].first)
        << "never written over";
}

/// Points the file's list of free pages at a page beyond its end. The table still reads whole, but
/// a write that needs a new page finds the damage.
void DamageFreePages(const std::filesystem::path& file) {
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 100U);
    // The text is followed by a zero byte in the file, so only its 15 letters are compared.
    ASSERT_EQ(bytes.substr(0, 15), "SQLite format 3");
    const auto bigEndian = [&](std::size_t at, std::uint32_t value) {
        // SQLite stores header numbers with the highest byte first: the shifts are 24, 16, 8 and
        // 0, so 0x7fff0000 is written as 7f ff 00 00.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    bigEndian(32, 0x7fff0000);  // the first page of the list
    bigEndian(36, 1);           // how many pages it holds
    WriteFile(file, bytes);
}

TEST_F(PreferencesTest, AStoreThatOpensButFailsAWriteIsMadeAgainFromWhatItHeld) {
    const auto file = TempFolder() / "store.db";
    {
        PreferenceStore store(file);
        store.SetString("position", "chapter 3");
        store.SetString("cache_clear", "0");
    }
    DamageFreePages(file);
    // Kept to show later that the file set aside is the damaged one, byte for byte.
    const std::string damaged = ReadFile(file);

    std::vector<PreferenceStore::CannotSave> told;
    {
        PreferenceStore store(file);
        store.SetOnCannotSave([&](PreferenceStore::CannotSave why) { told.push_back(why); });
        EXPECT_EQ(store.GetString("position"), "chapter 3") << "it opens and reads";
        EXPECT_FALSE(std::filesystem::exists(TempFolder() / "store.db.damaged"));

        store.SetString("position", "chapter 4");
        store.SetString("diary", std::string(20000, 'd'));  // needs pages of its own
        // This save meets the damage: the old file is set aside and a new one is made from the
        // values it held and the changes. The next save goes to the new file and reports nothing.
        store.Save();
        EXPECT_EQ(ReadFile(TempFolder() / "store.db.damaged"), damaged);
        store.SetString("position", "chapter 5");
        store.Save();
    }
    EXPECT_THAT(told, testing::ElementsAre(PreferenceStore::CannotSave::Damaged))
        << "the player is told once";
    EXPECT_TRUE(WasLogged("damaged"));
    const PreferenceStore remade(file);
    EXPECT_EQ(remade.GetString("position"), "chapter 5");
    EXPECT_EQ(remade.GetString("cache_clear"), "0") << "what only the old file held is kept";
    EXPECT_EQ(remade.GetString("diary").size(), 20000U);
}

TEST_F(PreferencesTest, AFolderInThePlaceOfTheStoreIsSetAside) {
    const auto file = TempFolder() / "store.db";
    // The inner folder gives it contents, which must move along with it.
    std::filesystem::create_directories(file / "inside");
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.WasSetAside());
        store.SetInt("fresh", 7);
    }
    const PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.WasSetAside());
    EXPECT_EQ(reopened.GetInt("fresh"), 7);
    EXPECT_TRUE(std::filesystem::is_directory(TempFolder() / "store.db.damaged" / "inside"));
}

}  // namespace
}  // namespace quillmere::engine

namespace quillmere::engine {
namespace {

TEST_F(PreferencesTest, AFullDiskCostsNoStoredValueAndTheChangesWaitForRoom) {
    const auto file = TempFolder() / "store.db";
    {
        PreferenceStore store(file);
        store.SetString("cache_clear", "0");
        store.SetString("position", "chapter 3");
    }
    int toldCannotSave = 0;
    {
        // Comes before the store, so that the store already has to open and read its file without
        // room to write.
        const test::FullDisk full;
        PreferenceStore store(file);
        EXPECT_EQ(store.GetString("cache_clear"), "0") << "read, though it cannot be written";
        EXPECT_EQ(store.GetString("position"), "chapter 3");
        store.SetOnCannotSave([&](PreferenceStore::CannotSave why) {
            EXPECT_EQ(why, PreferenceStore::CannotSave::NoRoom);
            ++toldCannotSave;
        });
        store.SetString("position", "chapter 4");
        store.Save();
        store.SetString("position", "chapter 5");
        // Fails like the one before, yet the callback must not run again.
        store.Save();
        EXPECT_EQ(store.GetString("position"), "chapter 5");
        EXPECT_TRUE(TookError("changes are kept until they can be saved"));
        EXPECT_EQ(toldCannotSave, 1) << "the player is told once";
        // The room comes back while the store still lives.
        full.Free();
        // Nothing has been set since the failed saves, so this can only write the changes that
        // were kept back.
        store.Save();
    }
    // Lack of room must not be taken for damage, which would move the sound file away.
    EXPECT_FALSE(std::filesystem::exists(TempFolder() / "store.db.damaged"));
    EXPECT_EQ(PreferenceStore(file).GetString("position"), "chapter 5");
    EXPECT_EQ(PreferenceStore(file).GetString("cache_clear"), "0");
}

}  // namespace
}  // namespace quillmere::engine
