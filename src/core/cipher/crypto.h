#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere::core {

/// A text is not Base64 or does not decrypt.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The primitives that the game's ciphers are made of. Bytes travel as strings.
namespace crypto {

/// Throws CipherError.
std::string DecodeBase64(std::string_view text);

/// AES-256 with PKCS#7 padding. Decryption throws CipherError.
std::string EncryptCbc(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptCbc(std::string_view cipher, std::string_view key, std::string_view iv);
std::string EncryptEcb(std::string_view plain, std::string_view key);
std::string DecryptEcb(std::string_view cipher, std::string_view key);

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Pbkdf2Sha1(std::string_view phrase, std::string_view salt, int iterations,
                       std::size_t length);

}  // namespace crypto
}  // namespace quillmere::core
