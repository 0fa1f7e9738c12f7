/*
 * Keeps downloaded bundles on disk and answers requests from there when it can. Request tries the
 * stored file first, discards one that does not open, and otherwise downloads, checks and only
 * then clears away the address's other versions. Paths are worked out from address and version
 * alone, so no index has to be kept in step with the files.
 */
#include "engine/io/bundle_cache.h"

#include <fmt/format.h>

#include <vector>

#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

/// FNV-1a: stored file names depend on it, so it cannot be the standard library's hash.
std::string Fingerprint(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    // The bytes must be unsigned: a negative char would be sign-extended and change the hash of
    // non-ASCII text.
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3;
    return fmt::format("{:016x}", hash);
}

std::string_view NameOf(std::string_view address) {
    // Without a slash, `rfind` gives npos, which wraps to 0 here, so the whole address is the
    // name.
    return address.substr(address.rfind('/') + 1);
}

fs::path CacheRoot() {
    return World::Current().Get<Folders>().Root() / "bundles";
}

fs::path FolderOfName(std::string_view name) {
    return CacheRoot() / (IsSafeFileName(name) ? std::string(name) : Fingerprint(name));
}

// Version 3 of "packs/intro" lies in bundles/intro/, then a folder named by the address's
// fingerprint, as 3.bundle. That middle folder keeps apart addresses that end in the same name.
fs::path FileOf(std::string_view address, int version) {
    return FolderOfName(NameOf(address)) / Fingerprint(address) / fmt::format("{}.bundle", version);
}

void RemoveOtherVersions(const fs::path& kept) {
    std::error_code ignored;
    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(kept.parent_path(), ignored)) {
        if (entry.path() != kept && entry.path().extension() == ".bundle") others.push_back(entry);
    }
    // Removal waits until the listing is over, so that the folder does not change while it is
    // being walked.
    for (const fs::path& file : others) RemoveFile(file);
}

std::shared_ptr<Bundle> OpenOrDiscard(const fs::path& file, std::string_view address) {
    std::shared_ptr<Bundle> bundle = Bundle::LoadFromFile(file, std::string(NameOf(address)));
    if (bundle) {
        bundle->RemoveWhenDamaged(file);
    } else {
        RemoveFile(file);
    }
    return bundle;
}

}  // namespace

Task<BundleAnswer> BundleCache::Request(std::string address, int version, double timeout) {
    const fs::path file = FileOf(address, version);
    // A folder in the file's place would stop every download of it.
    RemoveFolder(file);
    // A stored copy has only its index read here; a damaged entry shows later, when it is read.
    if (FileExists(file)) {
        if (auto bundle = OpenOrDiscard(file, address)) co_return BundleAnswer{std::move(bundle)};
    }

    const auto transfer = co_await Http::Fetch({.url = address, .timeout = timeout, .file = file});
    if (!transfer->Succeeded()) {
        co_return BundleAnswer{.result = transfer->Result(),
                               .error = transfer->Error(),
                               .storageFailed = transfer->StorageFailed()};
    }
    // Every entry is read once as it is stored, so that damage shows now, not in a story; the
    // frames go on meanwhile.
    CheckedBundle checked =
        co_await Bundle::LoadCheckedFromFile(file, std::string(NameOf(address)));
    if (!checked.bundle) {
        RemoveFile(file);
        co_return BundleAnswer{
            .result = HttpResult::ConnectionError,
            .error = checked.damaged ? "The download is damaged" : "The download is not a bundle"};
    }
    checked.bundle->RemoveWhenDamaged(file);
    // This comes after the check, so a failed download leaves the older versions in place.
    RemoveOtherVersions(file);
    co_return BundleAnswer{.bundle = std::move(checked.bundle),
                           .downloadedBytes = transfer->DownloadedBytes()};
}

// Tells only that the file is there, not that it would open.
bool BundleCache::IsVersionCached(std::string_view address, int version) {
    return FileExists(FileOf(address, version));
}

bool BundleCache::ClearAllCachedVersions(std::string_view name) {
    return RemoveFolder(FolderOfName(name));
}

void BundleCache::Clear() {
    RemoveFolder(CacheRoot());
}

}  // namespace quillmere::engine
