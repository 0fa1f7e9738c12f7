/*
 * Enciphers a stream by XORing each byte with an AES keystream that depends only on the key and
 * the byte's position, so access can begin at any offset. The constructor derives the key from
 * password and salt, and Read and Write share Cipher, since the same XOR works both ways.
 */
#include "core/cipher/seekable_aes_stream.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>

#include "core/cipher/crypto.h"

namespace quillmere::core {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;
constexpr int kDerivationRounds = 100;
// The processor encrypts many blocks at once far faster than one by one.
constexpr std::size_t kBlocksPerBatch = 256;

struct CounterBlock {
    std::int64_t number;
    std::int64_t zero;
};
// The struct is fed to AES as raw bytes, so its size and byte order are part of the file format.
static_assert(sizeof(CounterBlock) == kBlockSize && std::endian::native == std::endian::little);

/// PBKDF1 with SHA-1, extended past one digest by a decimal counter in front of the last round.
std::string DeriveKey(std::string_view password, std::string_view salt) {
    std::string base = std::string(password).append(salt);
    // This runs 99 rounds; the hash in the return line is the hundredth.
    for (int round = 1; round < kDerivationRounds; ++round) base = crypto::Sha1(base);
    // Two digests of 20 bytes make 40, of which the key takes the first 20 and 12 of the second.
    return (crypto::Sha1(base) + crypto::Sha1("1" + base)).substr(0, kKeySize);
}

}  // namespace

SeekableAesStream::SeekableAesStream(std::unique_ptr<engine::Stream> baseStream,
                                     std::string_view password, std::string_view salt)
    : SeekableAesStream(*baseStream, password, salt) {
    // Moving the pointer leaves the stream where it is, so the reference bound by the other
    // constructor stays valid.
    mOwnedBase = std::move(baseStream);
}

SeekableAesStream::SeekableAesStream(engine::Stream& baseStream, std::string_view password,
                                     std::string_view salt)
    : mBase(baseStream), encryptor(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free) {
    const std::string key = DeriveKey(password, salt);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!encryptor ||
        !EVP_EncryptInit_ex(encryptor.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr)) {
        throw CipherError("AES is not available");
    }
}

std::size_t SeekableAesStream::Read(std::span<char> buffer) {
    // Taken before the read, which moves the position on; the keystream must match where the bytes
    // began.
    const std::int64_t position = Position();
    const std::size_t count = mBase.Read(buffer);
    Cipher(buffer.first(count), position);
    return count;
}

void SeekableAesStream::Write(std::span<char> buffer) {
    Cipher(buffer, Position());
    mBase.Write(buffer);
}

void SeekableAesStream::Cipher(std::span<char> buffer, std::int64_t position) {
    // Block numbers start at 1: position 20 lies in block 2 with 4 bytes to skip.
    std::int64_t nextBlock = position / static_cast<std::int64_t>(kBlockSize) + 1;
    std::size_t skip = static_cast<std::size_t>(position) % kBlockSize;
    CounterBlock blocks[kBlocksPerBatch];
    auto* keystream = reinterpret_cast<unsigned char*>(blocks);

    while (!buffer.empty()) {
        // A batch covers 4096 bytes less the skip. From position 20, 5000 bytes go as 4092 in 256
        // blocks, then 908 in 57.
        const std::size_t count = std::min(buffer.size(), sizeof(blocks) - skip);
        const std::size_t blockCount = (skip + count + kBlockSize - 1) / kBlockSize;
        for (std::size_t i = 0; i < blockCount; ++i) blocks[i] = {nextBlock++, 0};

        int length = static_cast<int>(blockCount * kBlockSize);
        // Encrypts the counters in place, so they are rebuilt for each batch. Whole blocks come
        // out at once, and no final call is needed.
        if (!EVP_EncryptUpdate(encryptor.get(), keystream, &length, keystream, length)) {
            throw CipherError("AES failed");
        }
        auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
        for (std::size_t i = 0; i < count; ++i) bytes[i] ^= keystream[skip + i];

        buffer = buffer.subspan(count);
        // Later batches begin on a block boundary.
        skip = 0;
    }
}

}  // namespace quillmere::core
