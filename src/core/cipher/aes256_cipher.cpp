/*
 * Enciphers text bodies with AES-256-CBC under the key and IV from the settings, and opens or
 * writes bundle files through a SeekableAesStream. Bundles use the same settings key as their
 * password but mix in a salt from the file name, so a bundle must be opened under the name it was
 * written with. All of it except BundleSalt needs a current World.
 */
#include "core/cipher/aes256_cipher.h"

#include "core/cipher/crypto.h"
#include "core/cipher/seekable_aes_stream.h"
#include "engine/base/encoding.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

constexpr int kSaltLength = 32;

// Serves reading and writing alike, because applying the same keystream a second time restores the
// bytes.
std::unique_ptr<engine::Stream> Wrap(std::unique_ptr<engine::Stream> file,
                                     std::string_view fileName) {
    return std::make_unique<SeekableAesStream>(std::move(file), AES256Cipher::XMLSecurityKey(),
                                               AES256Cipher::BundleSalt(fileName));
}

}  // namespace

const std::string& AES256Cipher::XMLSecurityKey() {
    return engine::World::Current().Get<engine::Settings>().GetAscii("cipher.body_key", 32);
}

const std::string& AES256Cipher::XMLSecurityIV() {
    return engine::World::Current().Get<engine::Settings>().GetAscii("cipher.body_iv", 16);
}

std::string AES256Cipher::AES_encrypt(std::string_view text) {
    return engine::ToBase64(crypto::EncryptCbc(text, XMLSecurityKey(), XMLSecurityIV()));
}

std::string AES256Cipher::AES_decrypt(std::string_view base64) {
    return crypto::DecryptCbc(crypto::DecodeBase64(base64), XMLSecurityKey(), XMLSecurityIV());
}

// The stream and the name come by value so that they live in the coroutine across its waits.
engine::Task<std::shared_ptr<engine::Bundle>> AES256Cipher::AES_decryptByteAsync(
    std::unique_ptr<engine::Stream> file, std::string fileName, bool check) {
    // Even an unchecked load therefore starts no earlier than the next frame.
    co_await engine::NextFrame();
    if (!check) co_return AES_decryptByte(std::move(file), fileName);
    engine::CheckedBundle checked =
        co_await engine::Bundle::LoadCheckedFromStream(Wrap(std::move(file), fileName), fileName);
    co_return std::move(checked.bundle);
}

std::shared_ptr<engine::Bundle> AES256Cipher::AES_decryptByte(std::unique_ptr<engine::Stream> file,
                                                              std::string_view fileName) {
    return engine::Bundle::LoadFromStream(Wrap(std::move(file), fileName), std::string(fileName));
}

void AES256Cipher::AES_encryptByte(std::span<char> bytes, std::unique_ptr<engine::Stream> file,
                                   std::string_view fileName) {
    const std::unique_ptr<engine::Stream> stream = Wrap(std::move(file), fileName);
    stream->Write(bytes);
    stream->Flush();
}

// Characters past the 32nd do not affect the key, so a change there leaves a file readable.
std::string AES256Cipher::BundleSalt(std::string_view fileName) {
    return engine::Utf16Truncate(fileName, kSaltLength);
}

}  // namespace quillmere::core
