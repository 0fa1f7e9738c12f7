/*
 * Wraps OpenSSL's AES-256, digest and key derivation calls so that bytes go in and out as strings
 * and failures surface as CipherError. The four cipher functions differ only in mode, direction
 * and IV, and all run through RunAes. No state is kept between calls.
 */
#include "core/cipher/crypto.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "engine/base/encoding.h"

namespace quillmere::core::crypto {
namespace {

constexpr std::size_t kBlockSize = 16;

// The values go straight to EVP_CipherInit_ex, where 1 encrypts and 0 decrypts, so they must not
// change.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int. Stopping at half the maximum leaves room for the padding
// block that encryption adds.
int SizeOf(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<int>::max() / 2) throw CipherError("Input is too long");
    return static_cast<int>(bytes.size());
}

std::string RunAes(const EVP_CIPHER* mode, Direction direction, std::string_view input,
                   std::string_view key, std::string_view iv) {
    // ECB has an IV length of 0, so the empty IV from the ECB functions passes this check.
    if (SizeOf(key) != EVP_CIPHER_key_length(mode) || SizeOf(iv) != EVP_CIPHER_iv_length(mode)) {
        throw CipherError("The key or the IV has the wrong length");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes of input become 32; the extra block makes room for
    // that.
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // The order matters: the final call writes behind the bytes that the update counted in body.
    // Encrypting 20 bytes gives body 16 and tail 16; decrypting those 32 gives body 16 and tail 4,
    // and the resize cuts the output to 20.
    const bool ok = context &&
                    EVP_CipherInit_ex(context.get(), mode, nullptr, In(key), In(iv),
                                      static_cast<int>(direction)) &&
                    EVP_CipherUpdate(context.get(), Out(output), &body, In(input), SizeOf(input)) &&
                    EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail);
    if (!ok) throw CipherError("The data is damaged or was encrypted with another key");
    output.resize(static_cast<std::size_t>(body + tail));
    return output;
}

// Returns raw bytes, 16 for MD5 and 20 for SHA-1; Md5Hex turns its own into text, while Sha1 does
// not.
std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(static_cast<std::size_t>(EVP_MD_size(algorithm)), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, algorithm, nullptr)) {
        throw CipherError("The digest is not available");
    }
    return digest;
}

}  // namespace

std::string DecodeBase64(std::string_view text) {
    std::optional<std::string> bytes = engine::FromBase64(text);
    if (!bytes) throw CipherError("The text is not Base64");
    return std::move(*bytes);
}

std::string EncryptCbc(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes(EVP_aes_256_cbc(), Direction::Encrypt, plain, key, iv);
}

std::string DecryptCbc(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(EVP_aes_256_cbc(), Direction::Decrypt, cipher, key, iv);
}

std::string EncryptEcb(std::string_view plain, std::string_view key) {
    return RunAes(EVP_aes_256_ecb(), Direction::Encrypt, plain, key, {});
}

std::string DecryptEcb(std::string_view cipher, std::string_view key) {
    return RunAes(EVP_aes_256_ecb(), Direction::Decrypt, cipher, key, {});
}

std::string Md5Hex(std::string_view bytes) {
    return engine::ToHex(Digest(EVP_md5(), bytes));
}

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

// The result has exactly the requested length, and zero bytes in it are data, not an end mark.
std::string Pbkdf2Sha1(std::string_view phrase, std::string_view salt, int iterations,
                       std::size_t length) {
    std::string output(length, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(phrase.data(), SizeOf(phrase), In(salt), SizeOf(salt), iterations,
                                SizeOf(output), Out(output))) {
        throw CipherError("The key derivation failed");
    }
    return output;
}

}  // namespace quillmere::core::crypto
