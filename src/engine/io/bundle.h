#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/zip_archive.h"
#include "engine/scene/assets.h"
#include "engine/scene/task.h"

namespace quillmere::engine {

class Stream;

/// Downloaded assets: a ZIP whose entries are inflated when they are first asked for. A loaded
/// bundle is part of every `Assets` search; letting go of it unloads it. Every way of loading
/// gives none, with a warning, for what is not a sound bundle.
class Bundle final : public AssetSource {
public:
    /// Reads only the index, and keeps the file open.
    static std::shared_ptr<Bundle> LoadFromFile(const std::filesystem::path& file,
                                                std::string name);
    /// Reads only the index, and keeps the stream.
    static std::shared_ptr<Bundle> LoadFromStream(std::unique_ptr<Stream> stream, std::string name);

    Bundle(ZipArchive archive, std::string name);

    const std::string& Name() const { return mName; }
    /// The paths of all entries, in lower case.
    std::vector<std::string> AssetNames() const;
    std::string Read(const std::string& path) override;

    /// Damage inside an entry shows only when it is read. The file is removed then, so that the
    /// next load downloads it again.
    void RemoveWhenDamaged(std::filesystem::path file) { mDownloadedFile = std::move(file); }

private:
    ZipArchive mArchive;
    std::string mName;
    std::filesystem::path mDownloadedFile;
};

}  // namespace quillmere::engine
