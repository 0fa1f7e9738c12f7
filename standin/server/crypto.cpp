#include "standin/server/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace quillmere::standin {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kKeySize = 32;

enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, Direction direction,
                                     std::string_view key, std::string_view iv,
                                     std::string_view input) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), Bytes(iv),
                          static_cast<int>(direction)) != 1 ||
        EVP_CipherUpdate(context.get(), Buffer(output), &body, Bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Buffer(output) + body, &tail) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(body + tail));
    return output;
}

std::string Digest(const EVP_MD* kind, std::string_view input) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    EVP_Digest(input.data(), input.size(), Buffer(digest), &size, kind, nullptr);
    digest.resize(size);
    return digest;
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char byte : bytes) {
        hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    }
    return hex;
}

/// PBKDF1 with SHA-1 and 100 rounds, stretched to 32 bytes by a counter prefix.
std::string BundleKey(std::string_view password, std::string_view fileName) {
    std::string base = std::string(password).append(fileName.substr(0, kKeySize));
    for (int round = 0; round < 99; ++round) {
        base = Digest(EVP_sha1(), base);
    }
    return (Digest(EVP_sha1(), base) + Digest(EVP_sha1(), "1" + base)).substr(0, kKeySize);
}

}  // namespace

BodyCipher::BodyCipher(std::string key, std::string iv) : mKey(std::move(key)), mIv(std::move(iv)) {
    if (mKey.size() != kKeySize || mIv.size() != kBlockSize) {
        throw std::runtime_error("cipher.body_key needs 32 characters and cipher.body_iv 16");
    }
}

std::string BodyCipher::Seal(std::string_view plain) const {
    const auto sealed = RunCipher(EVP_aes_256_cbc(), Direction::Encrypt, mKey, mIv, plain).value();
    std::string text((sealed.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(Buffer(text), Bytes(sealed), static_cast<int>(sealed.size()))));
    return text;
}

std::optional<std::string> BodyCipher::Open(std::string_view body) const {
    std::string sealed(body.size(), '\0');
    const int size = EVP_DecodeBlock(Buffer(sealed), Bytes(body), static_cast<int>(body.size()));
    if (size <= 0) {
        return std::nullopt;
    }
    // The decoder counts each "=" as a byte; whole cipher blocks are what was sent.
    sealed.resize(static_cast<std::size_t>(size) / kBlockSize * kBlockSize);
    return RunCipher(EVP_aes_256_cbc(), Direction::Decrypt, mKey, mIv, sealed);
}

void ApplyBundleKeystream(std::string& bytes, std::string_view password,
                          std::string_view fileName) {
    const std::size_t blocks = (bytes.size() + kBlockSize - 1) / kBlockSize;
    std::string counters(blocks * kBlockSize, '\0');
    for (std::uint64_t block = 0; block < blocks; ++block) {
        for (std::size_t byte = 0; byte < sizeof block; ++byte) {
            counters[block * kBlockSize + byte] = static_cast<char>((block + 1) >> (8 * byte));
        }
    }
    const std::string key = BundleKey(password, fileName);
    const auto stream = RunCipher(EVP_aes_256_ecb(), Direction::Encrypt, key, {}, counters).value();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= stream[i];
    }
}

std::string CrcText(std::string_view bytes) {
    return fmt::format("{:x}", crc32_z(0, Bytes(bytes), bytes.size()));
}

std::string SecretDigest(std::string_view secret) {
    return Hex(Digest(EVP_sha256(), secret));
}

std::string NewSessionId() {
    std::string bytes(kBlockSize, '\0');
    if (RAND_bytes(Buffer(bytes), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system gave no random bytes");
    }
    return Hex(bytes);
}

}  // namespace quillmere::standin
