#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "engine/anim/tween.h"

namespace quillmere::engine {
class Animation;
class RawImage;
class Slider;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct AssetBundleData;
}

namespace quillmere::session {

/// The loading screen: shows a title's picture while its bundles arrive, then changes to the story
/// or to the title's home. Its template is "base/Delivery".
class ResourceManager final : public core::Singleton<ResourceManager> {
public:
    using BundleList = std::vector<std::shared_ptr<records::AssetBundleData>>;

    static void Describe(engine::Schema<ResourceManager>& s);

    /// With an empty list the scene changes at once and nothing is shown.
    void ResourceLoad(BundleList bundles, Enums::MoveType moveType);
    /// Loads the skeletons of the title's first three characters ahead of its home.
    static void SkeletonAssetLoad();

    /// From `ResourceLoad` until the new scene is asked for, the old one takes no input.
    bool IsLoading() const { return mInputLock->IsActiveSelf(); }
    /// The percentage on the screen.
    int downloadProgress() const { return mShownPercent; }

protected:
    void OnStart() override;

private:
    /// The game goes back to the intro: what the screen was waiting for belongs to a session that
    /// is over, so it stops, and the screen goes.
    void Abandon();
    engine::Task<> ResourceLoding(BundleList bundles);
    engine::Task<> LoadArtwork();
    void AssetDownload(const BundleList& bundles);
    void ShowTip();
    void RequestBundles(std::vector<std::string> paths, std::vector<int> versions);

    void reset();
    /// Holds the bar where it is until a new attempt has caught up with it.
    void downLoadReset() { _RedownProgress = _visualProgress; }
    void onDownLoadCountProgress(float progress, int index, int total);
    void ShowProgress(float value);

    void onDownLoadComplete();
    engine::Task<> delayedDownloadCompleteCallback();
    engine::Task<> ChangeScene();
    engine::Task<> OpenDestination();

    engine::Ref<engine::Object> mInputLock;
    engine::Ref<engine::RawImage> Image_BG;
    std::vector<engine::Ref<engine::Animation>> mAssetAni;
    std::vector<engine::Ref<engine::CanvasGroup>> mAsset_Down;
    engine::Ref<engine::Text> Text_TMI;
    engine::Ref<engine::Text> Text_memory;
    engine::Ref<engine::Text> Text_persent;
    engine::Ref<engine::CanvasGroup> _downloadGroup;
    engine::Ref<engine::Slider> _downloadProgressbar;

    float _interpolateDuration = 1;
    float _visualProgress = 0;
    float _RedownProgress = -1;
    int mShownPercent = 0;
    engine::Tween _progressVisualizer;
    engine::TaskHandle mLoading;
    engine::TaskHandle mCompletion;
    /// Counts the loads, so that the answer to an earlier one's error retries nothing.
    int mAttempt = 0;
    Enums::MoveType mMoveType = Enums::MoveType::None;
};

}  // namespace quillmere::session
