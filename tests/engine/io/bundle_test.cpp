#include "engine/io/bundle.h"

#include "engine/io/files.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using test::MakeZip;

class BundleTest : public test::WorldTest {
protected:
    std::filesystem::path Store(const std::string& bytes) {
        WriteFile(TempFolder() / "bundle", bytes);
        return TempFolder() / "bundle";
    }
    std::shared_ptr<Bundle> Load(const std::string& bytes) {
        return Bundle::LoadFromFile(Store(bytes), "sample");
    }

    /// Rewrites the size that both headers of a one-entry archive announce.
    static std::string Announcing(std::string zip, std::uint32_t size) {
        const auto* bytes = reinterpret_cast<const char*>(&size);
        zip.replace(22, 4, bytes, 4);
        return zip.replace(zip.rfind("PK\x01\x02") + 24, 4, bytes, 4);
    }
};

TEST_F(BundleTest, AssetsAreFoundByNameWhileTheBundleIsHeld) {
    auto bundle = Load(MakeZip({{"Tables/Script_1.xml", "<a/>"}, {"empty.txt", ""}}, true));
    ASSERT_TRUE(bundle);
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

    std::filesystem::resize_file(file, 1000);
    EXPECT_EQ(bundle->Read("a.txt"), "hi");
    EXPECT_THROW(bundle->Read("big.bytes"), IoError);
}

TEST_F(BundleTest, HostileAndBrokenArchivesAreRefused) {
    const std::string zip = MakeZip({{"a.txt", std::string(100000, 'a')}}, true);
    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(Load(zip.substr(0, zip.size() - 10)));
    EXPECT_FALSE(Load(Announcing(zip, 0xf0000000)));
    for (const char* path : {"../a.txt", "/etc/a.txt", "a/../../b.txt", "a\\b.txt"}) {
        EXPECT_FALSE(Load(MakeZip({{path, "x"}}))) << path;
    }
}

TEST_F(BundleTest, AnEntryThatFailsItsSizeOrChecksumIsAnError) {
    const std::string bomb = Announcing(MakeZip({{"a.txt", std::string(100000, 'a')}}, true), 10);
    EXPECT_THROW(Load(bomb)->Read("a.txt"), IoError);

    std::string garbled = MakeZip({{"a.txt", "once upon a time"}, {"b.txt", "sound"}});
    garbled[garbled.find("upon")] = 'U';
    const auto bundle = Load(garbled);
    EXPECT_FALSE(bundle->IsSound());
    EXPECT_FALSE(bundle->IsDamaged()) << "until a read finds it";
    EXPECT_EQ(bundle->Read("b.txt"), "sound");
    EXPECT_FALSE(bundle->Load<TextAsset>("a"));
    EXPECT_TRUE(bundle->IsDamaged());
    EXPECT_TRUE(TookError("damaged"));
}

}  // namespace
}  // namespace quillmere::engine
