/*
 * Checks the ciphers and the checksum against fixed results and by round trips. Texts are
 * encrypted and decrypted in memory, while the byte cipher writes a temporary file that is read
 * back either through a seekable stream or as a bundle. A file's keystream depends on the name it
 * was written under, so writer and reader must be given the same one.
 */
#include "core/cipher/aes256_cipher.h"
#include "core/cipher/crc32.h"
#include "core/cipher/crypto.h"
#include "core/cipher/seekable_aes_stream.h"
#include "core/cipher/xml_encrypt.h"
#include "engine/base/encoding.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

// The expected values are those of `openssl` and `crc32` with the keys of config/local.toml.
namespace quillmere::core {
namespace {

using engine::FileStream;

class CipherTest : public test::WorldTest {
protected:
    static constexpr char kName[] = "xml_a_rather_long_title_story_en_with_a_tail";

    // Writes under kName whatever the content, so a reader has to derive its salt from that name
    // too.
    void Encrypt(std::string bytes) {
        AES256Cipher::AES_encryptByte(
            bytes, std::make_unique<FileStream>(mFile, FileStream::Mode::Create), kName);
    }
    std::unique_ptr<FileStream> Open() { return std::make_unique<FileStream>(mFile); }

    const std::filesystem::path mFile = TempFolder() / "file";
};

TEST_F(CipherTest, BodiesAreCbcAndTablesAreEcb) {
    // Padding fills up whole blocks of 16 bytes: the first text has 17 bytes and becomes 32, and
    // the empty one still becomes a full block.
    for (const auto& [plain, cipher] :
         {std::pair{R"({"name":"하늘"})", "BjlqVDO+Qtl6hFfIuscWibFKkiW6IHZCPdlQuXvOvd8="},
          std::pair{"", "/7HcxvrXlngGwJsFd8lVnw=="}}) {
        EXPECT_EQ(AES256Cipher::AES_encrypt(plain), cipher);
        EXPECT_EQ(AES256Cipher::AES_decrypt(cipher), plain);
    }
    const std::string table = R"(<Table id="1"/><Table id="2"/>)";
    EXPECT_EQ(XmlEncrypt::encryptData(table), "FWe2ZRO10eIwrwqVTENRwy55iQckV4p2IMr/JTvysrk=");
    EXPECT_EQ(XmlEncrypt::decryptData(XmlEncrypt::encryptData(table)), table);

    // These fail at different stages: the first is not Base64, the second gives 3 bytes and so no
    // whole block, and the third is one block without valid padding.
    for (const char* broken : {"<html>", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        EXPECT_THROW(AES256Cipher::AES_decrypt(broken), CipherError) << broken;
        EXPECT_THROW(XmlEncrypt::decryptData(broken), CipherError) << broken;
    }
}

TEST_F(CipherTest, TheKeystreamCountsBlocksFromOneUnderTheCutName) {
    // Encrypting zeros leaves the bare keystream in the file. Offset 4096 is the 257th block,
    // where a count from one no longer fits in a single byte.
    Encrypt(std::string(5000, '\0'));
    const std::string keystream = engine::ReadFile(mFile);
    EXPECT_EQ(engine::ToHex(keystream.substr(0, 16)), "de16e7dc4f84e49397e98d4b4a930c10");
    EXPECT_EQ(engine::ToHex(keystream.substr(16, 16)), "4e8cb996d1abbdb7dbfdae2c9ad68caa");
    EXPECT_EQ(engine::ToHex(keystream.substr(4096, 16)), "d9c67e1d60c4a2a4d6120199f9052405");
}

TEST_F(CipherTest, TheStreamReadsTheSameBytesFromAnywhere) {
    std::string plain;
    for (int i = 0; plain.size() < 10000; ++i) plain += std::to_string(i);
    Encrypt(plain);

    SeekableAesStream stream(Open(), AES256Cipher::XMLSecurityKey(),
                             AES256Cipher::BundleSalt(kName));
    // The sizes and offsets fall on and beside block edges, and the offsets jump both forwards and
    // backwards on one stream.
    for (const std::size_t count : {1, 15, 16, 17, 1000, 9000}) {
        for (const std::size_t position : {4095, 0, 9990, 15, 16, 17}) {
            std::string buffer(count + 3, '-');
            stream.Seek(static_cast<std::int64_t>(position));
            const std::size_t read = stream.Read(std::span(buffer).subspan(3));
            // The dashes show that nothing is written outside the bytes read. The text has 10002
            // bytes, so a read of 1000 at 9990 yields 12 and leaves 988 dashes.
            EXPECT_EQ(buffer,
                      "---" + plain.substr(position, count) + std::string(count - read, '-'));
        }
    }
}

TEST_F(CipherTest, AnEncryptedBundleOpensOnlyUnderItsName) {
    Encrypt(test::MakeZip({{"script.xml", "<rows/>"}}));
    // A wrong name yields an empty result and not an exception.
    EXPECT_FALSE(AES256Cipher::AES_decryptByte(Open(), "xml_other"));

    std::shared_ptr<engine::Bundle> bundle;
    engine::Spawn([&]() -> engine::Task<> {
        bundle = co_await AES256Cipher::AES_decryptByteAsync(Open(), kName);
    });
    ASSERT_TRUE(RunUntil([&] { return bundle != nullptr; }));
    EXPECT_EQ(bundle->Read("script.xml"), "<rows/>");
}

TEST_F(CipherTest, CrcTextHasNoLeadingZeros) {
    EXPECT_EQ(Crc32::CountCrc("123456789"), "cbf43926");
    // Padded to eight digits this would be 0012d20a.
    EXPECT_EQ(Crc32::CountCrc("62"), "12d20a");
    EXPECT_EQ(Crc32::CountCrc(""), "0");

    // The file has not been written yet in this test, and a missing file must throw, not count as
    // empty.
    EXPECT_THROW(Crc32::CountCrcOfFile(mFile), engine::IoError);
    std::string lines;
    for (int i = 0; i < 500; ++i) lines += "quill\n";
    engine::WriteFile(mFile, lines);
    EXPECT_EQ(Crc32::CountCrcOfFile(mFile), "64930e17");
}

}  // namespace
}  // namespace quillmere::core
