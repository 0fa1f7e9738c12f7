#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/cipher/aes256_cipher.h"
#include "core/cipher/seekable_aes_stream.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/stream.h"
#include "engine/scene/world.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"

/// Damage to the stored bundles, made as a disk would make it.
namespace quillmere::test {

namespace damage_detail {

/// What the player's copy holds: an encrypted bundle is deciphered, byte for byte in place.
inline std::string PlainBytes(const std::filesystem::path& file, bool encrypted) {
    if (!encrypted) return engine::ReadFile(file);
    const std::string name = file.filename().string();
    core::SeekableAesStream stream(std::make_unique<engine::FileStream>(file),
                                   core::AES256Cipher::XMLSecurityKey(),
                                   core::AES256Cipher::BundleSalt(name));
    std::string bytes(static_cast<std::size_t>(stream.Length()), '\0');
    stream.Read(bytes);
    return bytes;
}

}  // namespace damage_detail

/// The stored name of a bundle that comes in both languages: "xml_lantern_house_story_en".
inline std::string InPlayersLanguage(const std::string& bundle) {
    return bundle + (session::CacheDataManager::Instance().isGlobal() ? "_en" : "_ko");
}

/// Changes a byte inside the stored bytes of one entry of the stored bundle `bundleName` (its last
/// segment, "classic" or "xml_lantern_house_story_en"), in place: the archive's index stays sound.
/// The cipher of an encrypted bundle works byte by byte, so a changed byte there changes the one
/// byte below it.
inline void DamageStoredEntry(const std::string& bundleName, const std::string& entry) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    const fs::path plainRoot = engine::World::Current().Get<engine::Folders>().Root() / "bundles";
    if (fs::exists(plainRoot / bundleName)) {
        for (const auto& file : fs::recursive_directory_iterator(plainRoot / bundleName)) {
            if (file.path().extension() == ".bundle") candidates.push_back(file.path());
        }
    }
    const fs::path encrypted = session::AssetManager::cacheDirectory() / bundleName;
    if (fs::is_regular_file(encrypted)) candidates.push_back(encrypted);

    for (const fs::path& file : candidates) {
        const std::string bytes = damage_detail::PlainBytes(file, file == encrypted);
        const std::size_t name = bytes.find(entry);
        ASSERT_NE(name, std::string::npos) << entry;
        // The local header: 30 bytes, then the name and the extra field, then the data.
        const std::size_t header = name - 30;
        ASSERT_EQ(bytes.substr(header, 4), "PK\x03\x04");
        const auto word = [&](std::size_t at) {
            return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                               << 8;
        };
        const std::size_t data = name + word(header + 26) + word(header + 28);
        std::fstream stored(file, std::ios::in | std::ios::out | std::ios::binary);
        stored.seekg(static_cast<std::streamoff>(data + 4));
        const char was = static_cast<char>(stored.get());
        stored.seekp(static_cast<std::streamoff>(data + 4));
        stored.put(static_cast<char>(was ^ 0x5a));
        return;
    }
    FAIL() << "no stored " << bundleName;
}

}  // namespace quillmere::test
