#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/call_back_manager.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/assets.h"

namespace quillmere::engine {
class Bundle;
class SkeletonData;
class Sprite;
}  // namespace quillmere::engine
namespace quillmere::records {
struct AssetBundleData;
}

namespace quillmere::session {

/// Downloads asset bundles, keeps the loaded ones in a pool, and answers look-ups by asset name.
/// Ordinary bundles are stored by the engine's cache; encrypted ones ("xml_") are stored here.
class AssetManager final : public core::Singleton<AssetManager> {
public:
    using OnBundles = std::function<void(bool success, int downloadedBytes)>;

    static void Describe(engine::Schema<AssetManager>&) {}

    // Whoever sets a hook clears it again.
    /// The progress of an encrypted bundle's download.
    CallBackManager::OnDownLoadProgress downloadProgress;
    /// After each bundle of a list.
    CallBackManager::OnDownLoadCountProgress downloadCountProgress;
    /// A whole list has been loaded.
    CallBackManager::OnDownLoadNotification downloadComplete;

    // ---- Loading

    /// Loads the bundles one by one and calls back exactly once. The first failure ends the list
    /// with (false, 0) and without `downloadComplete`; offering a retry is then up to the caller.
    /// Without a callback the manager offers it. An empty list starts and reports nothing.
    void assetBundleRequestArray(std::vector<std::string> paths, std::vector<int> versions,
                                 int seqTitle, OnBundles callback = {});
    /// One bundle, which is not recorded under any title.
    void assetBundleRequest(std::string path, int version, int seqTitle, OnBundles callback = {});

    /// Whether all ordinary bundles of the list are stored; encrypted ones are not looked at.
    static bool isCachedFileArray(
        const std::vector<std::shared_ptr<records::AssetBundleData>>& bundles);
    static bool isCachedFile(const std::string& path, int version);
    static bool isEncrytedFile(std::string_view path);
    /// The bytes that loading the list would download, encrypted bundles aside.
    static std::int64_t DownloadSize(
        const std::vector<std::shared_ptr<records::AssetBundleData>>& bundles);
    /// Where the encrypted bundles are stored.
    static std::filesystem::path cacheDirectory();
    /// Whether the bundle is loaded.
    bool isAssetCached(const records::AssetBundleData& bundle) const;

    /// Whether a loaded bundle has failed to read an entry since it was stored.
    bool HasDamagedBundles() const;
    /// Reads the loaded encrypted bundles whole, which are not checked when they come from the
    /// disk, and marks those that fail as damaged. Whether any is damaged.
    bool CheckEncryptedBundles();
    /// Unloads the damaged bundles and fetches them again; false when one could not be.
    engine::Task<bool> RefetchDamaged();

    // ---- Look-ups: by bare name in any case. What is missing is logged and given as none.

    template <class T>
    std::shared_ptr<T> getObject(std::string_view name, std::string_view bundlePath = {}) {
        std::shared_ptr<T> asset = findObject<T>(name, bundlePath);
        if (!asset) LogNotFound(name);
        return asset;
    }
    /// `getObject` for a caller that has somewhere else to look: nothing is logged.
    template <class T>
    std::shared_ptr<T> findObject(std::string_view name, std::string_view bundlePath = {}) {
        engine::AssetSource* bundle = BundleOf(name, T::kExtensions, bundlePath);
        return bundle ? bundle->Load<T>(name) : nullptr;
    }
    /// Every `T` of the bundle that holds the name, sorted by path.
    template <class T>
    std::vector<std::shared_ptr<T>> getAllObject(std::string_view name,
                                                 std::string_view bundlePath = {}) {
        std::vector<std::shared_ptr<T>> assets;
        if (engine::AssetSource* bundle = BundleOf(name, T::kExtensions, bundlePath)) {
            assets = bundle->LoadAll<T>();
        }
        if (assets.empty()) LogNotFound(name);
        return assets;
    }
    /// From the bundles by name, or else the built-in asset at `resourcePath` + `name`.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& resourcePath, const std::string& name,
                                 bool fromBundles) {
        if (fromBundles) return getObject<T>(name);
        return engine::Assets::Current().BuiltIn().Load<T>(resourcePath + name);
    }
    /// `getObject` for a template: its root, to clone.
    engine::Ref<engine::Object> getTemplate(std::string_view name,
                                            std::string_view bundlePath = {});
    /// The crossed box when no bundle has the sprite.
    std::shared_ptr<engine::Sprite> getSprite(std::string_view name);
    std::shared_ptr<engine::SkeletonData> getSkeleton(const std::string& name);

    // ---- Unloading

    void unloadPool(const std::vector<std::string>& paths);
    /// Unloads everything that was loaded for the current title.
    void unloadPoolAll();
    /// Stops the list started last, which then reports nothing.
    void Terminate(const std::optional<std::vector<std::string>>& pathsToUnload = {});
    void SkeletonDataReset() { mSkeletonData.clear(); }

    /// The message for a list that failed: a full disk is not the connection's fault.
    std::string FailureText() const;

    /// Notes a download in the title's entry of the deletion list.
    static void TitleDataSize(int seqTitle, const std::string& path, std::int64_t bytes);

private:
    /// The bytes downloaded for a bundle that is now loaded; none when it failed.
    using Outcome = std::optional<std::int64_t>;

    struct CachedSkeleton {
        engine::Ref<engine::AssetSource> bundle;
        std::shared_ptr<engine::SkeletonData> data;
    };

    engine::Task<> RunList(std::vector<std::string> paths, std::vector<int> versions, int seqTitle,
                           OnBundles callback);
    engine::Task<Outcome> assetBundleRequestRoutine(std::string path, int version);
    engine::Task<Outcome> AssetBundleRequest(std::string path, int version);
    engine::Task<Outcome> RequestEncrypted(std::string path, int version);
    engine::Task<bool> download(std::string path);
    engine::Task<bool> load(std::string path, bool check);
    void OfferRetry();
    void mapAndCache();

    engine::AssetSource* BundleOf(std::string_view name,
                                  std::span<const std::string_view> extensions,
                                  std::string_view bundlePath) const;
    static void LogNotFound(std::string_view name);

    engine::TaskHandle mDownloadRoutine;
    /// Whether the latest failed bundle could not be stored, as on a full disk.
    bool mStorageFailed = false;
    std::vector<std::string> mPaths;
    std::vector<int> mVersions;
    int mSeq_title = 0;

    engine::OrderedMap<std::string, std::shared_ptr<engine::Bundle>> mAssetBundlePool;
    /// The version that each address was last asked for.
    std::map<std::string, int> mVersions_of;
    /// Damaged bundles that are unloaded and not yet fetched again.
    std::vector<std::string> mToRefetch;
    /// The addresses being fetched. A reservation ends with its task, however that ends.
    std::map<std::string, std::weak_ptr<void>> mReservations;
    std::unordered_map<std::string, std::string> mFilenameToAssetBundleKeyMapper;
    std::unordered_map<std::string, CachedSkeleton> mSkeletonData;
};

}  // namespace quillmere::session
