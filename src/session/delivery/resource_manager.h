#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "engine/scene/task.h"

namespace quillmere::records {
struct AssetBundleData;
}

namespace quillmere::session {

/// The loading screen: shows a title's picture while its bundles arrive, then changes to the story
/// or to the title's home.
class ResourceManager final : public core::Singleton<ResourceManager> {
public:
    using BundleList = std::vector<std::shared_ptr<records::AssetBundleData>>;

    static void Describe(engine::Schema<ResourceManager>& s);

    /// With an empty list the scene changes at once and nothing is shown.
    void ResourceLoad(BundleList bundles, Enums::MoveType moveType);
    /// Holds the bar where it is until a new attempt has caught up with it.
    void downLoadReset();
    /// Loads the skeletons of the title's first three characters ahead of its home.
    void SkeletonAssetLoad();
};

}  // namespace quillmere::session
