#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/zip_archive.h"
#include "engine/scene/assets.h"
#include "engine/scene/task.h"

namespace quillmere::engine {

class Bundle;
class Stream;

/// What a checked load gives.
struct CheckedBundle {
    /// None unless the bundle opened and every entry read whole.
    std::shared_ptr<Bundle> bundle;
    /// It opened as a bundle, but an entry failed its size or checksum.
    bool damaged = false;
};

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

    /// Opens the bundle and reads every entry through its checksum on a thread of its own, so
    /// that no frame waits for either; only a sound bundle is then loaded, on this thread.
    static Task<CheckedBundle> LoadCheckedFromFile(std::filesystem::path file, std::string name);
    /// The same from a stream, which the checking thread has to itself until it hands it back.
    static Task<CheckedBundle> LoadCheckedFromStream(std::unique_ptr<Stream> stream,
                                                     std::string name);

    /// From now on in this World, a checked load that is waited for finishes within that frame,
    /// as it would without the thread. For drivers and tests, whose frames must not depend on
    /// the speed of the machine.
    static void HoldFramesForChecks(bool hold = true);

    Bundle(ZipArchive archive, std::string name);

    const std::string& Name() const { return mName; }
    /// The paths of all entries, in lower case.
    std::vector<std::string> AssetNames() const;
    std::string Read(const std::string& path) override;

    /// Whether every entry reads whole, read here and now.
    bool IsSound() const;

    /// Damage that came after the check shows only when the entry is read. The file is removed
    /// then, so that the next load downloads it again.
    void RemoveWhenDamaged(std::filesystem::path file) { mDownloadedFile = std::move(file); }
    /// Whether an entry has failed to read: what it holds is then to be fetched again.
    bool IsDamaged() const { return mDamaged; }
    /// Reads every entry through its checksum now; one that fails counts as a failed read.
    bool CheckEntries();

private:
    ZipArchive mArchive;
    std::string mName;
    std::filesystem::path mDownloadedFile;
    bool mDamaged = false;
};

}  // namespace quillmere::engine
