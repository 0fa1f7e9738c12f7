#pragma once

#include <string>
#include <string_view>

namespace quillmere::core {

/// The cipher of stored XML tables: Base64 of AES-256-ECB under the setting cipher.table_key.
class XmlEncrypt {
public:
    static std::string encryptData(std::string_view text);
    /// Throws CipherError.
    static std::string decryptData(std::string_view base64);
};

}  // namespace quillmere::core
