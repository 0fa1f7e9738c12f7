#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere::core {

/// The text cipher and key-name hash of one encrypted store. It needs no World.
class StoreCipher {
public:
    StoreCipher(std::string_view keyPhrase, std::string_view valuePhrase, std::string_view salt);

    std::string StoredKey(std::string_view key) const;
    std::string EncryptBytes(std::string_view bytes) const;
    std::string DecryptBytes(std::string_view bytes) const;

private:
    std::string _saltForKey;
    std::string _keys;
    std::string _iv;
};

/// Each salt makes a key space of its own inside the one preferences store.
enum class StoreSalt { Prefs, Security };

/// Typed values in the preferences store, under hashed names and encrypted with a check behind
/// them. A value that is absent, empty, damaged or of another type reads as the default.
template <StoreSalt Salt>
class EncryptedStore {
public:
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void DeleteKey(std::string_view key);
    /// Clears the whole preferences store: both key spaces and the plain entries.
    static void DeleteAll();
    static void Save();

    static void SetSecurityValue(std::string_view key, std::string_view value);
    /// The value if it passes its check, else the empty text.
    static std::string GetSecurityValue(std::string_view key);

    static std::string MakeHash(std::string_view text);
    /// Text to Base64 and back, without a check. Decryption throws CipherError.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view base64);
    static std::string EncryptBytes(std::string_view bytes);
    static std::string DecryptBytes(std::string_view bytes);

protected:
    static const StoreCipher& Cipher();
};

extern template class EncryptedStore<StoreSalt::Prefs>;
extern template class EncryptedStore<StoreSalt::Security>;

}  // namespace quillmere::core
