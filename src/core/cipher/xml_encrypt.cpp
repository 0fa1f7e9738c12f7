/*
 * Turns table text into Base64 ciphertext and back, both ways under the same configured key.
 */
#include "core/cipher/xml_encrypt.h"

#include "core/cipher/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/settings.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

// Asks for 32 characters, the 256 bits of the AES key.
const std::string& TableKey() {
    return engine::World::Current().Get<engine::Settings>().GetAscii("cipher.table_key", 32);
}

}  // namespace

std::string XmlEncrypt::encryptData(std::string_view text) {
    return engine::ToBase64(crypto::EncryptEcb(text, TableKey()));
}

std::string XmlEncrypt::decryptData(std::string_view base64) {
    // The Base64 comes off first, since the cipher works on raw bytes.
    return crypto::DecryptEcb(crypto::DecodeBase64(base64), TableKey());
}

}  // namespace quillmere::core
