#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/task.h"

namespace quillmere::engine {
class Bundle;
class Stream;
}  // namespace quillmere::engine

namespace quillmere::core {

/// The cipher of the game server's bodies, and the way into encrypted bundle files.
class AES256Cipher {
public:
    /// The settings cipher.body_key and cipher.body_iv.
    static const std::string& XMLSecurityKey();
    static const std::string& XMLSecurityIV();

    /// Base64 of AES-256-CBC.
    static std::string AES_encrypt(std::string_view text);
    /// Throws CipherError.
    static std::string AES_decrypt(std::string_view base64);

    /// Opens an encrypted bundle, which keeps the file and deciphers an entry when it is read.
    /// Yields none when the file is not a bundle under this name's key. With `check`, every entry
    /// is first deciphered and read through its checksum on a thread of its own, and a damaged
    /// one yields none as well.
    static engine::Task<std::shared_ptr<engine::Bundle>> AES_decryptByteAsync(
        std::unique_ptr<engine::Stream> file, std::string fileName, bool check = false);
    static std::shared_ptr<engine::Bundle> AES_decryptByte(std::unique_ptr<engine::Stream> file,
                                                           std::string_view fileName);
    /// Enciphers the bytes in place, writes them and closes the file.
    static void AES_encryptByte(std::span<char> bytes, std::unique_ptr<engine::Stream> file,
                                std::string_view fileName);

    /// The salt of a bundle file's key: the first 32 characters of its name. With this and a
    /// SeekableAesStream a tool can write bundles without a World.
    static std::string BundleSalt(std::string_view fileName);
};

}  // namespace quillmere::core
