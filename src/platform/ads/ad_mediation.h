#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

enum class AdFormat { Interstitial, RewardVideo, AdaptiveBanner };

enum class AdSize { AD_SIZE_320x50, AD_SIZE_728x90, AD_SIZE_320x100, AD_SIZE_300x250 };

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdUnit {
    AdFormat format;
    std::string unitId;
    /// Size and position matter to banners only.
    AdSize size = AdSize::AD_SIZE_320x50;
    AdPosition position = AdPosition::Top;
};

struct AdEvent {
    enum class Kind { Loaded, FailedToLoad, Shown, FailedToShow, Rewarded, Clicked, Paid, Closed };

    Kind kind;
    int errorCode = 0;
    double ecpm = 0;
};

/// One ad of the mediation SDK. Every `Load` ends in Loaded or FailedToLoad. Every `Show` ends in
/// Closed, or for a rewarded video in FailedToShow; those events come even if the ad was let go.
class MediationAd {
public:
    virtual ~MediationAd() = default;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// No events follow.
    virtual void Destroy() = 0;
};

/// The ad-mediation SDK on the phone. It is called on the main thread, but calls back on its own.
class AdMediation {
public:
    enum class ConsentMode { Unknown, PopupLocation, PopupDebug, NotRequired, Denied, Confirmed };

    struct Configuration {
        std::string appId;
        ConsentMode consentMode = ConsentMode::Unknown;
        std::vector<std::string> testDevices;
        bool logging = false;
    };

    virtual ~AdMediation() = default;

    virtual void Initialize(Configuration configuration,
                            std::function<void(int consentState)> completed) = 0;
    virtual std::shared_ptr<MediationAd> CreateAd(AdUnit unit,
                                                  std::function<void(const AdEvent&)> listener) = 0;

    /// Consent states: 0 unknown, 1 not required, 2 denied, 3 confirmed.
    virtual void SetConsentState(int consentState) = 0;
    virtual int GetConsentState() const = 0;
    virtual std::string GetPrivacyPolicyURL() const = 0;

    /// The way back from a callback; may be called on any thread.
    virtual void RunOnMainThread(std::function<void()> work) = 0;

    /// The world's, given with `World::Install<AdMediation>`; none on a platform without ads. It
    /// outlives every callback that it makes.
    static AdMediation* Current();
};

}  // namespace quillmere::platform
