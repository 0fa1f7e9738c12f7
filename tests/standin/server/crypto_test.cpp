/*
 * Compares the body cipher, the bundle keystream and the checksum text with fixed results.
 */
#include "standin/server/crypto.h"

#include "server_fixture.h"

namespace quillmere::standin {
namespace {

using namespace std::string_literals;

// The expected values come from the openssl command and Python's hashlib.

TEST(ServerCrypto, BodiesAreAesCbcInBase64) {
    const BodyCipher cipher(kTestKey, kTestIv);
    EXPECT_EQ(cipher.Seal(R"({"status":1})"), "xRIIEOic8jykMsDeqBttLw==");
    EXPECT_EQ(cipher.Open("xRIIEOic8jykMsDeqBttLw=="), R"({"status":1})");
    // Damaged text must give nullopt and not throw; the last one differs from the good text in its
    // first character only.
    for (const char* damaged : {"", "AAAA", "not base64!", "yRIIEOic8jykMsDeqBttLw=="}) {
        EXPECT_EQ(cipher.Open(damaged), std::nullopt) << damaged;
    }
    // A key of the wrong length is refused at once, when the cipher is made.
    EXPECT_THROW(BodyCipher("short", kTestIv), std::runtime_error);
}

TEST(ServerCrypto, BundleKeystreamAndCrcMatchOtherTools) {
    std::string zeros(20, '\0');
    ApplyBundleKeystream(zeros, kTestKey, "xml_a_name_longer_than_thirty_two_characters");
    EXPECT_EQ(zeros,
              "\x0d\x7b\x62\x13\x13\x02\xc0\x89\x1b\xea\x40\x87\x66\xc4\x5b\x3e\x94\xa4\x35\x88"s);
    EXPECT_EQ(CrcText("123456789"), "cbf43926");
    // The checksum is written without leading zeros.
    EXPECT_EQ(CrcText(""), "0");
}

}  // namespace
}  // namespace quillmere::standin
