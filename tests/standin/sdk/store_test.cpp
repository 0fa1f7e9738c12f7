/*
 * Checks that accounts outlive the store that made them, and that a file which cannot be used is
 * moved aside rather than lost. A Store reads its file when it is built and writes it on Save, so
 * another Store on the same path plays the next run.
 */
#include "standin/sdk/store.h"

#include "engine/io/files.h"
#include "support/engine/world_test.h"

namespace quillmere::standin::native {
namespace {

class SdkStore : public test::WorldTest {
protected:
    std::filesystem::path File() { return TempFolder() / "sdk_accounts.json"; }
};

TEST_F(SdkStore, AccountsAreKeptAcrossRuns) {
    std::int64_t guest = 0;
    {
        Store store(File());
        guest = store.Guest().id;
        store.lastPlayerId = guest;
        store.Save();
    }
    // The first store is gone by now, so the file alone can carry the guest over.
    Store again(File());
    EXPECT_EQ(again.Guest().id, guest);
    EXPECT_EQ(again.lastPlayerId, guest);
}

TEST_F(SdkStore, ADamagedFileIsSetAsideAndNeverWrittenOver) {
    // The order matters: copies from earlier passes stay in the folder, so the names count up from
    // .damaged to .2.damaged and .3.damaged.
    const std::pair<std::string, const char*> damages[] = {
        {"{\"players\": [{\"id\": 2", ".damaged"},
        {"null", ".2.damaged"},
        {"{\"players\": []}", ".3.damaged"},
    };
    for (const auto& [damage, aside] : damages) {
        engine::WriteFile(File(), damage);
        Store store(File());
        EXPECT_EQ(store.lastPlayerId, 0) << damage;
        // On a path, += appends text without a separator, which gives sdk_accounts.json.damaged
        // beside the original.
        EXPECT_EQ(engine::TryReadFile(std::filesystem::path(File()) += aside), damage)
            << "the accounts in it may still be recovered";
        EXPECT_EQ(engine::TryReadFile(std::filesystem::path(File()) += ".damaged"),
                  damages[0].first)
            << "an earlier copy is never written over";
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_TRUE(WasLogged("kept in"));
        store.Guest();
        store.Save();
        EXPECT_TRUE(std::filesystem::exists(File())) << "a new store starts beside it";
        std::filesystem::remove(File());
    }
}

}  // namespace
}  // namespace quillmere::standin::native
