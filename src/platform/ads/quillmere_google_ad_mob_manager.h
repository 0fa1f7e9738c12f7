#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "core/singleton.h"
#include "platform/ads/quib_ad_kit.h"

namespace quillmere::platform {

/// The game's one way to show ads. Callbacks run on the main thread, each at most once, and a newer
/// request replaces those not yet called.
class QuillmereGoogleAdMobManager final : public core::Singleton<QuillmereGoogleAdMobManager> {
public:
    using Action = std::function<void()>;

    /// Mutes the music for the video. When none loads in three attempts, a popup says so.
    void ShowRewardedAD(std::function<void(bool)> AdEarnedReward, Action AdClosed = {},
                        Action AdFailedToShow = {}, Action AdFailedToLoad = {});
    /// `VideoAdClosed` also runs when none loads in three attempts, so a caller can wait for it.
    void ShowInterstitialAd(Action VideoAdClosed = {}, Action VideoAdFailedToLoad = {});

    /// These do nothing while a load of either kind is in flight.
    void LoadRewardedAd();
    void LoadInterstitialAd();

private:
    using Step = void (QuillmereGoogleAdMobManager::*)();

    void OnStart() override;
    engine::Task<> StartAdKit();
    engine::Task<> ShowRewarded();
    engine::Task<> ShowInterstitial();

    template <class Kind>
    void Load(std::shared_ptr<Kind>& ad, std::string_view unitSetting, std::string placement,
              EventHandlers::Builder handlers);
    /// False when the attempts are used up.
    template <class Kind>
    engine::Task<bool> AwaitLoaded(const std::shared_ptr<Kind>* ad, Step load);
    /// A handler for the mediation SDK's thread that has `step` run on the main thread.
    static Action Posting(Step step);

    void OnClosed();
    void OnVideoClosed();
    void OnFailedToLoad();
    void OnFailedToShow();
    void OnReward();

    QUIBAdKit::RewardVideo::Handle mRewardedAd;
    QUIBAdKit::Interstitial::Handle mInterstitialAd;
    std::function<void(bool)> mAdEarnedReward;
    Action mAdClosed;
    Action mAdFailedToShow;
    Action mAdFailedToLoad;
    /// Shared with the mediation SDK's thread, which clears it.
    std::shared_ptr<std::atomic<bool>> isLoading = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace quillmere::platform
