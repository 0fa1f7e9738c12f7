#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "standin/server/content/wording.h"

namespace quillmere::standin {

struct PackedFile {
    std::int64_t size = 0;
    std::string crc;
    int version = 0;
};

/// The folder that the pack tool writes, known through its manifest. A bundle is named by its
/// "url": its path below the platform folder.
class PackedContent {
public:
    /// A folder without a manifest holds nothing.
    PackedContent(std::filesystem::path root, std::string bundlePassword);

    const std::filesystem::path& Root() const { return mRoot; }
    const std::map<std::string, PackedFile>& Files() const { return mFiles; }

    /// The path of the picture `stem`, in the language's own version if it has one; else empty.
    std::string Picture(const std::string& stem, Language language) const;
    /// The bundles directly or deeper in `folder` that are not meant for another language.
    std::vector<std::string> Bundles(const std::string& folder, Language language) const;
    /// A bundle as the client's lists describe it.
    Json BundleRecord(const std::string& url) const;
    /// The bundle's XML files by lower-case asset name. Throws if it cannot be opened.
    std::map<std::string, std::string> ReadTables(const std::string& url) const;

private:
    std::filesystem::path mRoot;
    std::string mBundlePassword;
    std::map<std::string, PackedFile> mFiles;
};

}  // namespace quillmere::standin
