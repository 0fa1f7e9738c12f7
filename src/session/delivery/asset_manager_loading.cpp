/*
 * Fetches asset bundles one after another and puts them into the pool. A list runs as a coroutine:
 * each address is reserved, then loaded in one of two ways, through the engine's cache for
 * ordinary bundles or by download, stored file and deciphering for encrypted ones. A record in the
 * preferences tells which version of a bundle is stored. A failure ends the list and goes to the
 * callback or to a retry popup, and damaged bundles are dropped and fetched again over the same
 * route.
 */
#include <set>

#include "core/cipher/aes256_cipher.h"
#include "core/constants.h"
#include "core/debug.h"
#include "core/ports/popup_port.h"
#include "core/ports/ports.h"
#include "core/prefs/prefs.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/io/bundle_cache.h"
#include "engine/io/files.h"
#include "records/content/resource_data.h"
#include "session/delivery/addresses.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::session {
namespace {

using core::Prefs;
using engine::BundleCache;
using engine::Task;

constexpr double kBundleTimeout = 60;
constexpr double kEncryptedTimeout = 180;
constexpr double kStallSeconds = 5;
// The number of tries in all, not of repeats. Only a stall leads to another try; any other failure
// ends the download at once.
constexpr int kAttemptsWhenStalled = 3;

std::string VersionKey(const std::string& path) {
    return "version/" + path;
}

/// Records which version of a bundle is stored.
void WriteCacheInfo(const std::string& path, int version) {
    Prefs::SetInt(VersionKey(path), version);
}

// The last segment becomes a local file name, so it must have passed IsSafeFileName first.
// assetBundleRequestRoutine checks it before anything is fetched.
std::filesystem::path EncryptedFileOf(const std::string& path) {
    return engine::FileIn(AssetManager::cacheDirectory(), LastSegment(path));
}

void deleteCachedFile(const std::string& path) {
    const std::filesystem::path file = EncryptedFileOf(path);
    // A folder in the file's place would stop every download of it.
    if (!engine::RemoveFile(file)) engine::RemoveFolder(file);
    Prefs::DeleteKey(VersionKey(path));
}

void LogDownloadFailure(const std::string& path, const std::string& reason) {
    Debug::LogWarningFormat(
        "### [Asset] bundle download failed - bundlePath : {0}, filePath : {1}/{2} ({3})", path,
        AssetManager::cacheDirectory().string(), LastSegment(path), reason);
}

}  // namespace

std::filesystem::path AssetManager::cacheDirectory() {
    return Constants::LocalFilePath("data");
}

bool AssetManager::isEncrytedFile(std::string_view path) {
    // The separator has to stand right before the prefix: a/xml_b matches, while a/my_xml_b and a
    // plain xml_b do not.
    return engine::Contains(path, "/xml_") || engine::Contains(path, "\\xml_");
}

bool AssetManager::isCachedFile(const std::string& path, int version) {
    // Without a record the look-up gives -1, which differs from any version of 0 or more.
    if (Prefs::GetInt(VersionKey(path), -1) != version) return false;
    if (!isEncrytedFile(path)) return BundleCache::IsVersionCached(path, version);
    return engine::IsSafeFileName(LastSegment(path)) && engine::FileExists(EncryptedFileOf(path));
}

namespace {

bool NeedsNoDownload(const records::AssetBundleData& bundle) {
    const std::string path = Constants::AssetBundlePath(bundle.url);
    // True for an encrypted bundle says only that it is left out of the count, not that it is
    // stored.
    return AssetManager::isEncrytedFile(path) || BundleCache::IsVersionCached(path, bundle.version);
}

}  // namespace

// The download question and its total ask the engine's cache alone: a version record can be gone
// (preferences made anew after damage keep no record, and the cache keeps its bundles) while the
// bundle is still held at its version, and loading it then fetches nothing.
bool AssetManager::isCachedFileArray(const records::List<records::AssetBundleData>& bundles) {
    return std::ranges::all_of(bundles,
                               [](const auto& bundle) { return NeedsNoDownload(*bundle); });
}

std::int64_t AssetManager::DownloadSize(const records::List<records::AssetBundleData>& bundles) {
    std::set<std::string> counted;
    std::int64_t size = 0;
    for (const auto& bundle : bundles) {
        if (NeedsNoDownload(*bundle)) continue;
        // An address listed twice counts once: 300 bytes, the same address again, and 200 for
        // another make 500.
        if (counted.insert(Constants::AssetBundlePath(bundle->url)).second) size += bundle->size;
    }
    return size;
}

void AssetManager::TitleDataSize(int seqTitle, const std::string& path, std::int64_t bytes) {
    if (isEncrytedFile(path)) return;
    std::vector<std::string> names = DataManager::GetResDeleteData(seqTitle);
    const std::string name = LastSegment(path);
    // The name is listed once, while the bytes add up over the calls: 500 noted before and 200 now
    // give 700.
    if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    const std::int64_t earlier = DataManager::GetResDeleteDataSize(std::to_string(seqTitle));
    DataManager::SetResDeleteDataSize(seqTitle, earlier + bytes);
    DataManager::SetResDeleteData(seqTitle, names);
}

void AssetManager::assetBundleRequest(std::string path, int version, int, OnBundles callback) {
    // Title 0 makes RunList skip TitleDataSize, whatever title the caller passed.
    assetBundleRequestArray({std::move(path)}, {version}, 0, std::move(callback));
}

void AssetManager::assetBundleRequestArray(std::vector<std::string> paths,
                                           std::vector<int> versions, int seqTitle,
                                           OnBundles callback) {
    // Checked before anything is stored, so a mismatch leaves the earlier list in place for a
    // retry.
    if (paths.size() != versions.size()) throw std::invalid_argument("a bundle lacks its version");
    // Kept for OfferRetry, and set ahead of the empty check, so an empty list also clears what a
    // retry would load.
    mPaths = paths;
    mVersions = versions;
    mSeq_title = seqTitle;
    if (paths.empty()) return;
    mDownloadRoutine =
        StartAsync(RunList(std::move(paths), std::move(versions), seqTitle, std::move(callback)));
}

// The parameters are taken by value, since the coroutine can outlive the call that starts it.
// mStorageFailed is cleared first, so that an earlier list's full disk does not colour the message
// for this one.
Task<> AssetManager::RunList(std::vector<std::string> paths, std::vector<int> versions,
                             int seqTitle, OnBundles callback) {
    const int count = static_cast<int>(paths.size());
    std::int64_t total = 0;
    mStorageFailed = false;
    for (int i = 0; i < count; ++i) {
        const Outcome bytes = co_await assetBundleRequestRoutine(paths[i], versions[i]);
        if (!bytes) {
            // Those that did arrive stay loaded, and a later list may leave them out.
            mapAndCache();
            callback ? callback(false, 0) : OfferRetry();
            co_return;
        }
        total += *bytes;
        // Zero bytes means that nothing was downloaded for the title, as with a bundle already in
        // the pool.
        if (seqTitle > 0 && *bytes > 0) TitleDataSize(seqTitle, paths[i], *bytes);
        // The index counts from 0, so a list of three reports 0, 1 and 2.
        if (const auto hook = downloadCountProgress) hook(1, i, count);
    }
    // Names are mapped before the hook and the callback run, so both can already look up the new
    // assets.
    mapAndCache();
    // A copy, since the hook usually clears itself.
    if (const auto hook = downloadComplete) hook();
    if (callback) callback(true, static_cast<int>(total));
}

void AssetManager::OfferRetry() {
    if (mPaths.empty()) return;
    // The list is read when the popup is answered, not when it opens. The new request has no
    // callback, so a second failure offers the retry again.
    core::Port<core::PopupPort>().OpenErrorMesPopup(
        FailureText(),
        Guard([this](int) { assetBundleRequestArray(mPaths, mVersions, mSeq_title); }));
}

std::string AssetManager::FailureText() const {
    return ui::TextTranslator::Translate(mStorageFailed ? "{storage_no_room_download}"
                                                        : "{Text_mes_10}");
}

Task<AssetManager::Outcome> AssetManager::assetBundleRequestRoutine(std::string path, int version) {
    if (!engine::IsSafeFileName(LastSegment(path))) {
        Debug::LogWarning("### [Asset] filename is null - Path : " + path);
        co_await engine::NextFrame();
        co_return std::nullopt;
    }
    // Stored bundles open one a frame.
    if (isCachedFile(path, version)) co_await engine::NextFrame();
    // Another list may be fetching the same bundle, and may yet fail.
    while (!mReservations[path].expired()) co_await engine::NextFrame();
    // The list waited for may have loaded the bundle, which then costs no download.
    if (mAssetBundlePool.contains(path)) co_return 0;

    // The reservation lives in this coroutine's frame, so it expires on success, on failure and
    // when the task is destroyed. No co_await stands between the end of the wait above and this
    // entry, which keeps another coroutine on the same thread from taking the address in between.
    // The requests below are awaited here, which holds the frame until the bundle is in.
    const auto reservation = std::make_shared<bool>();
    mReservations[path] = reservation;
    // RefetchDamaged asks for this version when the bundle has to be fetched again.
    mVersions_of[path] = version;
    if (isEncrytedFile(path)) co_return co_await RequestEncrypted(path, version);
    co_return co_await AssetBundleRequest(path, version);
}

Task<AssetManager::Outcome> AssetManager::AssetBundleRequest(std::string path, int version) {
    engine::BundleAnswer answer = co_await BundleCache::Request(path, version, kBundleTimeout);
    if (!answer.bundle) {
        mStorageFailed = answer.storageFailed;
        LogDownloadFailure(path, answer.error);
        co_return std::nullopt;
    }
    mAssetBundlePool[path] = std::move(answer.bundle);
    WriteCacheInfo(path, version);
    co_return answer.downloadedBytes;
}

// Encrypted bundles count towards no download size.
Task<AssetManager::Outcome> AssetManager::RequestEncrypted(std::string path, int version) {
    // A stored copy that cannot be read does not end the request: load deletes it with its record,
    // and the download below starts afresh.
    if (isCachedFile(path, version) && co_await load(path, false)) co_return 0;
    if (!co_await download(path)) co_return std::nullopt;
    // Recorded ahead of the load, which removes the record along with the file if the fresh copy
    // cannot be read.
    WriteCacheInfo(path, version);
    if (!co_await load(path, true)) co_return std::nullopt;
    co_return 0;
}

Task<bool> AssetManager::download(std::string path) {
    // The old version record goes before the transfer starts, so a transfer cut short leaves
    // nothing that isCachedFile would take as stored.
    deleteCachedFile(path);
    for (int attempt = 0; attempt < kAttemptsWhenStalled; ++attempt) {
        const auto transfer = engine::Http::Send({.url = path,
                                                  .timeout = kEncryptedTimeout,
                                                  .stallTimeout = kStallSeconds,
                                                  .file = EncryptedFileOf(path)});
        do {
            co_await engine::EndOfFrame();
            const float progress = transfer->Progress();
            Debug::LogFormat("Progress - {0:F2}%", 100 * progress);
            // At a progress of 0.25 the log says 25.00% and the hook gets 0.25; the hook hears
            // nothing while the progress is still 0.
            if (const auto hook = downloadProgress; hook && progress > 0) hook(progress, 1, 1);
        } while (!transfer->IsDone());

        // A stall starts the transfer anew. After the third the loop ends and the download fails,
        // with mStorageFailed left as it was.
        if (transfer->Stalled()) continue;
        mStorageFailed = transfer->StorageFailed();
        if (!transfer->Succeeded()) LogDownloadFailure(path, transfer->Error());
        co_return transfer->Succeeded();
    }
    LogDownloadFailure(path, "it keeps stalling");
    co_return false;
}

Task<bool> AssetManager::load(std::string path, bool check) {
    const std::filesystem::path file = EncryptedFileOf(path);
    std::shared_ptr<engine::Bundle> bundle;
    try {
        // A fresh download is read whole once, deciphered as it goes.
        bundle = co_await core::AES256Cipher::AES_decryptByteAsync(
            std::make_unique<engine::FileStream>(file), LastSegment(path), check);
    } catch (const engine::IoError& error) {
        Debug::LogWarning(error.what());
    }
    // An IoError caught above also ends here. Deleting the file and its record makes the next
    // request download the bundle.
    if (!bundle) {
        Debug::LogWarning("### [Asset] bundle read failed - " + file.string());
        deleteCachedFile(path);
        co_return false;
    }
    bundle->RemoveWhenDamaged(file);
    mAssetBundlePool[path] = std::move(bundle);
    co_return true;
}

bool AssetManager::HasDamagedBundles() const {
    // A bundle awaiting its refetch is no longer in the pool, so mToRefetch keeps the answer true
    // until it is back.
    return !mToRefetch.empty() || std::ranges::any_of(mAssetBundlePool, [](const auto& entry) {
        return entry.second->IsDamaged();
    });
}

bool AssetManager::CheckEncryptedBundles() {
    for (const auto& [path, bundle] : mAssetBundlePool) {
        // Ordinary bundles are not read here, yet damage already noted in one still counts in the
        // result.
        if (isEncrytedFile(path)) bundle->CheckEntries();
    }
    return HasDamagedBundles();
}

Task<bool> AssetManager::RefetchDamaged() {
    // The paths are gathered first, so that nothing is erased from the pool while it is being
    // walked.
    std::vector<std::string> damaged;
    for (const auto& [path, bundle] : mAssetBundlePool) {
        if (bundle->IsDamaged()) damaged.push_back(path);
    }
    for (const std::string& path : damaged) {
        Debug::LogWarning("### [Asset] bundle damaged, fetched again - " + path);
        // Its stored file went when the damage was found; the copy in the pool goes now.
        mAssetBundlePool.erase(path);
        // Without its version record the bundle no longer counts as stored, which sends
        // RequestEncrypted straight to the download.
        if (isEncrytedFile(path)) deleteCachedFile(path);
        if (std::ranges::count(mToRefetch, path) == 0) mToRefetch.push_back(path);
    }
    // What could not be fetched stays listed for the next attempt.
    while (!mToRefetch.empty()) {
        // A copy, because the list can change during the wait below and the value is still needed
        // to erase the entry.
        const std::string path = mToRefetch.front();
        const auto version = mVersions_of.find(path);
        const Outcome fetched = co_await assetBundleRequestRoutine(
            path, version == mVersions_of.end() ? 0 : version->second);
        if (!fetched) {
            // Also needed on failure: names owned by a dropped bundle pass to a loaded one that
            // has them, and bundles fetched so far get theirs.
            mapAndCache();
            co_return false;
        }
        std::erase(mToRefetch, path);
    }
    mapAndCache();
    co_return true;
}

void AssetManager::Terminate(const std::optional<std::vector<std::string>>& pathsToUnload) {
    // Stopped before unloading, so that the list cannot put bundles back afterwards. Without a
    // value the pool is left alone, while an empty list still clears the record for a retry.
    mDownloadRoutine.Stop();
    if (pathsToUnload) unloadPool(*pathsToUnload);
}

}  // namespace quillmere::session
