/*
 * Keeps typed values in the preferences under hashed names and as encrypted text. A setter turns
 * its value into text, and SetSecurityValue appends a digest, encrypts both together and stores
 * them as Base64. A getter goes back the same way and gives the caller's default when the entry is
 * missing, fails its check or does not parse. Both variants of the store write to the same
 * Preferences and differ in the salt behind their names and keys.
 */
#include "core/prefs/encrypted_store.h"

#include <fmt/format.h>

#include <cmath>

#include "core/cipher/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/numbers.h"
#include "engine/base/settings.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

using engine::Preferences;

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;
// An MD5 digest written in hex: 16 bytes make 32 characters.
constexpr std::size_t _hashLen = 32;
constexpr std::size_t kPhraseLength = 32;
constexpr std::size_t kSaltSize = 8;
// Stored entries depend on this count as they do on the phrases and salts; after a change, old
// entries are no longer found under their names.
constexpr int kIterations = 1000;

/// A World service, so that the keys are derived once in a run.
template <StoreSalt Salt>
struct ConfiguredCipher : StoreCipher {
    // Lets the service be made without arguments, from the settings of the current World.
    ConfiguredCipher() : ConfiguredCipher(engine::World::Current().Get<engine::Settings>()) {}

    // Both variants share the two phrases; the salt alone separates their names, keys and IVs.
    explicit ConfiguredCipher(const engine::Settings& settings)
        : StoreCipher(
              settings.GetHexDigits("prefs.key_phrase", kPhraseLength),
              settings.GetHexDigits("prefs.value_phrase", kPhraseLength),
              settings.GetBytes(Salt == StoreSalt::Prefs ? "prefs.salt" : "prefs.security_salt",
                                kSaltSize)) {}
};

// Keeps seven significant digits, so 1234567.8 is stored as "1234568" and a float may come back
// slightly changed. NaN and the infinities are spelled out, since fmt would write "NAN" and "INF".
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.7G}", value);
}

}  // namespace

StoreCipher::StoreCipher(std::string_view keyPhrase, std::string_view valuePhrase,
                         std::string_view salt)
    : _saltForKey(engine::ToBase64(crypto::Pbkdf2Sha1(keyPhrase, salt, kIterations, kBlockSize))) {
    // One derivation yields 48 bytes: the first 32 become the key and the last 16 the IV. The IV
    // is thus never stored beside a value.
    const std::string stream =
        crypto::Pbkdf2Sha1(valuePhrase, salt, kIterations, kKeySize + kBlockSize);
    _keys = stream.substr(0, kKeySize);
    _iv = stream.substr(kKeySize);
}

// The hash cannot be turned back into the name; an entry is found by hashing the same name again.
std::string StoreCipher::StoredKey(std::string_view key) const {
    return crypto::Md5Hex(std::string(key) + _saltForKey);
}

std::string StoreCipher::EncryptBytes(std::string_view bytes) const {
    return crypto::EncryptCbc(bytes, _keys, _iv);
}

std::string StoreCipher::DecryptBytes(std::string_view bytes) const {
    return crypto::DecryptCbc(bytes, _keys, _iv);
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::SetString(std::string_view key, std::string_view value) {
    SetSecurityValue(key, value);
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::SetBool(std::string_view key, bool value) {
    SetSecurityValue(key, value ? "True" : "False");
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::SetInt(std::string_view key, int value) {
    SetSecurityValue(key, std::to_string(value));
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::SetLong(std::string_view key, std::int64_t value) {
    SetSecurityValue(key, std::to_string(value));
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::SetFloat(std::string_view key, float value) {
    SetSecurityValue(key, FloatText(value));
}

// A stored empty string looks like a missing one: after SetString(key, ""), a default of "x" is
// what comes back.
template <StoreSalt Salt>
std::string EncryptedStore<Salt>::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = GetSecurityValue(key);
    return value.empty() ? std::string(defaultValue) : value;
}

template <StoreSalt Salt>
bool EncryptedStore<Salt>::GetBool(std::string_view key, bool defaultValue) {
    // A missing or rejected entry arrives here as empty text, and whatever does not parse gives
    // the default.
    return engine::TryParseBool(GetSecurityValue(key)).value_or(defaultValue);
}

template <StoreSalt Salt>
int EncryptedStore<Salt>::GetInt(std::string_view key, int defaultValue) {
    return engine::TryParseInt(GetSecurityValue(key)).value_or(defaultValue);
}

template <StoreSalt Salt>
std::int64_t EncryptedStore<Salt>::GetLong(std::string_view key, std::int64_t defaultValue) {
    return engine::TryParseLong(GetSecurityValue(key)).value_or(defaultValue);
}

template <StoreSalt Salt>
float EncryptedStore<Salt>::GetFloat(std::string_view key, float defaultValue) {
    return engine::TryParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::DeleteKey(std::string_view key) {
    Preferences::Current().DeleteKey(Cipher().StoredKey(key));
}

// Clears the whole of Preferences, the other variant's entries included.
template <StoreSalt Salt>
void EncryptedStore<Salt>::DeleteAll() {
    Preferences::Current().DeleteAll();
}

template <StoreSalt Salt>
void EncryptedStore<Salt>::Save() {
    Preferences::Current().Save();
}

// The digest covers the plain text and is encrypted with it: "True" becomes 4 + 32 = 36 characters
// before encryption.
template <StoreSalt Salt>
void EncryptedStore<Salt>::SetSecurityValue(std::string_view key, std::string_view value) {
    Preferences::Current().SetString(Cipher().StoredKey(key),
                                     Encrypt(std::string(value) + MakeHash(value)));
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::GetSecurityValue(std::string_view key) {
    const std::string stored = Preferences::Current().GetString(Cipher().StoredKey(key));
    if (stored.empty()) return {};
    try {
        const std::string text = Decrypt(stored);
        // Without this, the unsigned subtraction below would wrap around for a short text.
        if (text.size() < _hashLen) return {};
        std::string value = text.substr(0, text.size() - _hashLen);
        // Decrypting with another key can yield garbage without an error, so the digest decides
        // whether the value counts.
        return text.ends_with(MakeHash(value)) ? value : std::string();
    } catch (const CipherError&) {
        // Only CipherError ends as an empty value; other exceptions reach the caller.
        return {};
    }
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::MakeHash(std::string_view text) {
    return crypto::Md5Hex(text);
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::Encrypt(std::string_view text) {
    return engine::ToBase64(EncryptBytes(text));
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::Decrypt(std::string_view base64) {
    return DecryptBytes(crypto::DecodeBase64(base64));
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::EncryptBytes(std::string_view bytes) {
    return Cipher().EncryptBytes(bytes);
}

template <StoreSalt Salt>
std::string EncryptedStore<Salt>::DecryptBytes(std::string_view bytes) {
    return Cipher().DecryptBytes(bytes);
}

template <StoreSalt Salt>
const StoreCipher& EncryptedStore<Salt>::Cipher() {
    // Each Salt names a service type of its own, so the two variants never share a cipher.
    return engine::World::Current().Get<ConfiguredCipher<Salt>>();
}

// The member templates are defined in this source file, so only the variants instantiated here can
// be linked elsewhere; a new StoreSalt needs its own line.
template class EncryptedStore<StoreSalt::Prefs>;
template class EncryptedStore<StoreSalt::Security>;

}  // namespace quillmere::core
