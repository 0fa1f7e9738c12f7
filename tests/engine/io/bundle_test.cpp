/*
 * Loads small zip archives as bundles and checks what they give, what they refuse and when damage
 * is noticed. Archives are built in memory, sometimes altered byte by byte, and written to the
 * test's folder before Bundle opens them. The checked loads run as tasks while the world is
 * stepped, and HeldStream keeps their disk reads waiting so that the frames can be seen to go on.
 */
#include "engine/io/bundle.h"

#include <atomic>
#include <thread>

#include "engine/io/files.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using test::MakeZip;

class BundleTest : public test::WorldTest {
protected:
    // Each call writes to the same path, so a test has one archive on disk at a time.
    std::filesystem::path Store(const std::string& bytes) {
        WriteFile(TempFolder() / "bundle", bytes);
        return TempFolder() / "bundle";
    }
    std::shared_ptr<Bundle> Load(const std::string& bytes) {
        return Bundle::LoadFromFile(Store(bytes), "sample");
    }

    /// Rewrites the size that both headers of a one-entry archive announce.
    static std::string Announcing(std::string zip, std::uint32_t size) {
        // Zip headers store numbers with the lowest byte first, so copying the integer as it lies
        // in memory suits a little-endian machine.
        const auto* bytes = reinterpret_cast<const char*>(&size);
        // The local header begins the archive and holds the unpacked size at offset 22. The
        // directory's header, found by its signature, holds it at offset 24. Packed size and
        // checksum stay as they were.
        zip.replace(22, 4, bytes, 4);
        return zip.replace(zip.rfind("PK\x01\x02") + 24, 4, bytes, 4);
    }
};

TEST_F(BundleTest, AssetsAreFoundByNameWhileTheBundleIsHeld) {
    auto bundle = Load(MakeZip({{"Tables/Script_1.xml", "<a/>"}, {"empty.txt", ""}}, true));
    ASSERT_TRUE(bundle);
    // Names are listed in lower case with their folder, while Find takes the bare name without
    // folder or extension.
    EXPECT_THAT(bundle->AssetNames(), testing::ElementsAre("tables/script_1.xml", "empty.txt"));
    EXPECT_EQ(Assets::Find<TextAsset>("script_1")->text, "<a/>");
    EXPECT_EQ(bundle->Read("empty.txt"), "");

    bundle.reset();
    EXPECT_FALSE(Assets::Find<TextAsset>("script_1"));
}

TEST_F(BundleTest, AStreamIsReadOnDemandAndNeverCopied) {
    const auto file = Store(MakeZip({{"a.txt", "hi"}, {"big.bytes", std::string(1 << 20, 'x')}}));
    const auto bundle = Bundle::LoadFromStream(std::make_unique<FileStream>(file), "big");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Read("big.bytes"), std::string(1 << 20, 'x'));

    // At 1000 bytes the small first entry is still there, but the megabyte of the second is not.
    // Had the earlier read left a copy in memory, the last line would not throw.
    std::filesystem::resize_file(file, 1000);
    EXPECT_EQ(bundle->Read("a.txt"), "hi");
    EXPECT_THROW(bundle->Read("big.bytes"), IoError);
}

TEST_F(BundleTest, HostileAndBrokenArchivesAreRefused) {
    const std::string zip = MakeZip({{"a.txt", std::string(100000, 'a')}}, true);
    EXPECT_FALSE(Load(""));
    // The record that ends a zip is at least 22 bytes long, so losing 10 bytes breaks it.
    EXPECT_FALSE(Load(zip.substr(0, zip.size() - 10)));
    // Announces about 4 GB for an entry that holds 100000 bytes.
    EXPECT_FALSE(Load(Announcing(zip, 0xf0000000)));
    for (const char* path : {"../a.txt", "/etc/a.txt", "a/../../b.txt", "a\\b.txt"}) {
        EXPECT_FALSE(Load(MakeZip({{path, "x"}}))) << path;
    }
}

TEST_F(BundleTest, AnEntryThatFailsItsSizeOrChecksumIsAnError) {
    // The entry announces 10 bytes but unpacks to 100000. The archive still loads, and the
    // mismatch comes out when the entry is read.
    const std::string bomb = Announcing(MakeZip({{"a.txt", std::string(100000, 'a')}}, true), 10);
    EXPECT_THROW(Load(bomb)->Read("a.txt"), IoError);

    std::string garbled = MakeZip({{"a.txt", "once upon a time"}, {"b.txt", "sound"}});
    garbled[garbled.find("upon")] = 'U';
    const auto bundle = Load(garbled);
    // IsSound() finds the bad checksum without marking the bundle. The mark is set once an asset
    // fails to load, and the sound entry can be read before that.
    EXPECT_FALSE(bundle->IsSound());
    EXPECT_FALSE(bundle->IsDamaged()) << "until a read finds it";
    EXPECT_EQ(bundle->Read("b.txt"), "sound");
    // Unlike Read(), which throws, loading an asset gives null for a damaged entry.
    EXPECT_FALSE(bundle->Load<TextAsset>("a"));
    EXPECT_TRUE(bundle->IsDamaged());
    EXPECT_TRUE(TookError("damaged"));
}

/// A file that gives nothing until it is let go, as a slow disk would.
class HeldStream final : public Stream {
public:
    // Keeps a reference to the flag, which must therefore outlive the stream.
    HeldStream(std::filesystem::path file, const std::atomic<bool>& held)
        : mFile(std::move(file)), mHeld(held) {}

    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    std::int64_t Length() const override { return mFile.Length(); }
    void SetLength(std::int64_t) override {}
    std::int64_t Position() const override { return mFile.Position(); }
    void Seek(std::int64_t position) override { mFile.Seek(position); }
    // Only reading waits. Length and position are answered at once, even while the stream is held.
    std::size_t Read(std::span<char> buffer) override {
        while (mHeld) std::this_thread::yield();
        return mFile.Read(buffer);
    }
    void Write(std::span<char>) override {}
    void Flush() override {}

private:
    FileStream mFile;
    const std::atomic<bool>& mHeld;
};

TEST_F(BundleTest, ACheckedLoadReadsEveryEntryWhileTheFramesGoOn) {
    std::string garbled = MakeZip({{"a.txt", "once upon a time"}, {"b.txt", "sound"}});
    garbled[garbled.find("upon")] = 'U';
    // Damage far beyond the start of an entry that is read a piece at a time.
    const std::string large = std::string(300'000, 'x') + "the end";
    std::string garbledAtEnd = MakeZip({{"a.txt", large}});
    garbledAtEnd[garbledAtEnd.find("the end")] = 'T';
    const struct {
        std::string bytes;
        bool loads;
        bool damaged;
    } cases[] = {{MakeZip({{"a.txt", "once upon a time"}}), true, false},
                 {MakeZip({{"a.txt", large}, {"b.txt", ""}}), true, false},
                 {garbled, false, true},
                 {garbledAtEnd, false, true},
                 // Long enough to be searched for an archive's end: a shorter file is refused by
                 // its length alone, before the disk gives anything.
                 {"not an archive" + std::string(100, ' '), false, false}};
    for (const auto& expected : cases) {
        Bundle::HoldFramesForChecks(false);
        const auto file = Store(expected.bytes);
        // Declared before checked and task, which are destroyed first, so the flag outlives
        // whatever they own.
        std::atomic<bool> held = true;
        std::optional<CheckedBundle> checked;
        const TaskHandle task = Spawn([&]() -> Task<> {
            checked = co_await Bundle::LoadCheckedFromStream(
                std::make_unique<HeldStream>(file, held), "sample");
        });
        // A step that waited for the check would never return here, since the stream is held until
        // after the loop.
        for (int frame = 0; frame < 5; ++frame) mWorld->Step(kFrame);
        EXPECT_FALSE(checked) << "the frames do not wait for the disk";

        held = false;
        // Steps that hold the frames for the check.
        const std::string which = expected.bytes.substr(0, 40);
        ASSERT_TRUE(RunUntil([&] { return checked.has_value(); })) << which;
        EXPECT_EQ(checked->bundle != nullptr, expected.loads) << which;
        // This tells an archive with bad bytes from a file that is no archive: both give no
        // bundle, but only the first counts as damaged.
        EXPECT_EQ(checked->damaged, expected.damaged) << which;
        // The bundle of the case before went with its checked, so an asset found here can only
        // come from this one.
        EXPECT_EQ(Assets::Find<TextAsset>("a") != nullptr, expected.loads) << which;
    }
    EXPECT_TRUE(WasLogged("The bundle sample is damaged"));
}

TEST_F(BundleTest, ACheckThatIsLeftUnfinishedLoadsNothing) {
    const auto file = Store(MakeZip({{"a.txt", std::string(1 << 20, 'a')}}));
    std::optional<CheckedBundle> checked;
    const TaskHandle task =
        Spawn([&]() -> Task<> { checked = co_await Bundle::LoadCheckedFromFile(file, "sample"); });
    // Stopped before the test steps a single frame, so the steps below would show a result that
    // arrived all the same.
    task.Stop();
    Step(3);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(Assets::Find<TextAsset>("a"));
}

}  // namespace
}  // namespace quillmere::engine
