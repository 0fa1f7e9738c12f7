/*
 * Finds assets in the loaded bundles by bare name and releases those bundles again. After loading,
 * mapAndCache records which bundle owns each name; look-ups go through BundleOf, which starts from
 * that owner and may turn to another bundle. Skeletons are also cached on their own, with a
 * reference to their bundle, so that unloading can drop the ones whose bundle is gone.
 */
#include "session/delivery/asset_manager.h"

#include "core/constants.h"
#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/title_entry_port.h"
#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/base/strings.h"
#include "engine/gfx/sprite.h"
#include "engine/io/bundle.h"
#include "engine/scene/schema.h"
#include "engine/scene/template_reader.h"
#include "records/content/resource_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/addresses.h"

namespace quillmere::session {
namespace {

// Cuts the last extension only: a/b/hero.skel.bytes becomes hero.skel, and a name without a dot
// stays whole.
std::string BareName(std::string_view assetPath) {
    const std::string file = LastSegment(assetPath);
    return file.substr(0, file.rfind('.'));
}

}  // namespace

QM_COMPONENT(AssetManager);

bool AssetManager::isAssetCached(const records::AssetBundleData& bundle) const {
    return mAssetBundlePool.contains(Constants::AssetBundlePath(bundle.url));
}

void AssetManager::mapAndCache() {
    for (const auto& [path, bundle] : mAssetBundlePool) {
        const std::vector<std::string> names = bundle->AssetNames();
        if (names.empty()) Debug::Log("### [Asset] bundle is null - " + path);
        for (const std::string& name : names) {
            // The first bundle to bring a name keeps it for as long as it is loaded.
            std::string& owner = mFilenameToAssetBundleKeyMapper[BareName(name)];
            // A new name has no owner in the pool yet, and a name whose bundle was unloaded still
            // points at the old path; both fall to the present bundle.
            if (!mAssetBundlePool.contains(owner)) owner = path;
        }
        Debug::Log("### [Asset] Loaded AssetBundle - " + path);
    }
    engine::Assets::Current().ReleaseUnused();
}

engine::AssetSource* AssetManager::BundleOf(std::string_view name,
                                            std::span<const std::string_view> extensions,
                                            std::string_view bundlePath) const {
    // A caller that names a bundle gets that one or none, with no search elsewhere.
    if (!bundlePath.empty()) return mAssetBundlePool.ValueOr(std::string(bundlePath)).get();

    engine::AssetSource* owner = nullptr;
    const auto mapped = mFilenameToAssetBundleKeyMapper.find(engine::ToLower(name));
    if (mapped != mFilenameToAssetBundleKeyMapper.end()) {
        owner = mAssetBundlePool.ValueOr(mapped->second).get();
    }
    // Another bundle may hold an asset of another type under the same name.
    engine::AssetSource* source = engine::Assets::SourceOf(name, extensions, owner);
    // The built-in source is reported as none, so that callers log the miss or use their own
    // fallback.
    return source == &engine::Assets::Current().BuiltIn() ? nullptr : source;
}

void AssetManager::LogNotFound(std::string_view name) {
    // A figure need not have a "face_off" part.
    if (name.empty() || engine::ContainsIgnoreCase(name, "face_off")) return;
    Debug::LogWarningFormat("### [Asset] Asset not found - {0}", name);
}

engine::Ref<engine::Object> AssetManager::getTemplate(std::string_view name,
                                                      std::string_view bundlePath) {
    engine::AssetSource* bundle = BundleOf(name, engine::kTemplateExtensions, bundlePath);
    const auto root = bundle ? bundle->LoadTemplate(name) : engine::Ref<engine::Object>();
    if (!root) LogNotFound(name);
    return root;
}

std::shared_ptr<engine::Sprite> AssetManager::getSprite(std::string_view name) {
    // The miss is logged by getObject before the built-in picture stands in.
    if (auto sprite = getObject<engine::Sprite>(name)) return sprite;
    return engine::Assets::Current().BuiltIn().Load<engine::Sprite>("Image/XBox");
}

std::shared_ptr<engine::SkeletonData> AssetManager::getSkeleton(const std::string& name) {
    // The key is the name as given, so two spellings that differ in case are cached apart.
    if (const auto cached = mSkeletonData.find(name); cached != mSkeletonData.end()) {
        return cached->second.data;
    }
    // This only warns: the search goes on, since BundleOf also looks beyond the mapped names.
    if (const std::string key = engine::ToLower(name);
        !mFilenameToAssetBundleKeyMapper.contains(key)) {
        Debug::LogWarningFormat("### [Asset] Spine Asset not found - {0}", key);
    }
    engine::AssetSource* bundle = BundleOf(name, engine::SkeletonData::kExtensions, {});
    const auto data = bundle ? bundle->Load<engine::SkeletonData>(name) : nullptr;
    if (data) {
        mSkeletonData[name] = {bundle, data};
    } else {
        LogNotFound(name);
    }
    return data;
}

void AssetManager::unloadPool(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const auto entry = mAssetBundlePool.find(path);
        if (entry == mAssetBundlePool.end()) continue;
        Debug::Log("에셋번들 해제 : " + entry->second->Name());
        mAssetBundlePool.erase(entry);
    }
    // Has to follow the loop above, because a skeleton's reference can turn empty only after the
    // pool has let go of the bundle.
    std::erase_if(mSkeletonData, [](const auto& skeleton) { return !skeleton.second.bundle; });
    // Forgetting the last list leaves OfferRetry with nothing to load. This happens even when no
    // path was given or none was loaded.
    mPaths.clear();
    mVersions.clear();
    mSeq_title = 0;
    engine::Assets::Current().ReleaseUnused();
}

void AssetManager::unloadPoolAll() {
    SkeletonDataReset();
    // The exchange empties the stored list as it is read, so a second call does not go through the
    // same paths again.
    unloadPool(std::exchange(CacheDataManager::Instance().assetUnLoadList, {}));
    if (auto* titleEntry = core::FindPort<core::TitleEntryPort>()) {
        titleEntry->StoryAssetListReset();
    }
}

}  // namespace quillmere::session
