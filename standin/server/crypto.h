#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::standin {

/// Request and answer bodies: Base64 of AES-256-CBC with PKCS#7 padding.
class BodyCipher {
public:
    /// Throws std::runtime_error unless the key has 32 bytes and the IV 16.
    BodyCipher(std::string key, std::string iv);

    std::string Seal(std::string_view plain) const;
    std::optional<std::string> Open(std::string_view body) const;

private:
    std::string mKey;
    std::string mIv;
};

/// Enciphers or deciphers a whole bundle file; the operation is its own inverse.
void ApplyBundleKeystream(std::string& bytes, std::string_view password, std::string_view fileName);

/// Lower-case hexadecimal without leading zeros, as the client compares it.
std::string CrcText(std::string_view bytes);
/// What is stored in place of a session id or a token.
std::string SecretDigest(std::string_view secret);
std::string NewSessionId();

}  // namespace quillmere::standin
