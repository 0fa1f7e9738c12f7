#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/event_handlers.h"

namespace quillmere::platform {

/// The publisher's thin layer over the ad mediation: starts it, and logs every ad event before
/// the game hears of it. Its operations need no instance, and accept a missing ad.
class QUIBAdKit final : public engine::Component {
public:
    class AdLog;
    class Ad;
    class Interstitial;
    class RewardVideo;
    class AdaptiveBanner;

    static constexpr std::string_view TAG = "QUIBAdKit::";

    /// The first kit that was created; a later one destroys itself.
    static engine::Ref<QUIBAdKit> Instance();

    /// `consentState`: 0 unknown, 1 not required, 2 denied, 3 confirmed.
    static void InitializeWithSetConsentState(const std::string& appId, int consentState);
    /// Lets the mediation SDK ask for consent itself. `debugState` is 0 or 1.
    static void InitializeWithShowADXConsent(
        const std::string& appId, int debugState, std::vector<std::string> testDevices,
        std::function<void(const std::string& consentState)> OnAdKitConsentCompleted);
    static bool IsInitialzed();
    /// That of the last accepted initialisation.
    static const std::string& appId();

    static void SetConsentState(int type);
    static int GetConsentState();
    static std::string GetPrivacyPolicyURL();
    static void SetAdditionalInfo(const std::string& deserializeableJsonObjectString);

private:
    void OnCreate() override;
};

/// What the three kinds of ad share.
class QUIBAdKit::Ad {
public:
    Ad(const AdUnit& unit, EventHandlers eventHandlers);

    static bool IsInitialzed(const std::shared_ptr<Ad>& ad) { return ad && ad->mAd; }
    static void Destroy(const std::shared_ptr<Ad>& ad);

protected:
    static bool IsLoaded(const std::shared_ptr<Ad>& ad) {
        return IsInitialzed(ad) && ad->mAd->IsLoaded();
    }
    void Load(std::string adPlacementInfo);
    void Present(std::string adPlacementInfo);

    /// Shared with the mediation SDK, which may report on an ad that the game has let go.
    std::shared_ptr<AdLog> mLog;
    std::shared_ptr<MediationAd> mAd;
};

class QUIBAdKit::Interstitial final : public Ad {
public:
    using Ad::Ad;
    using Ad::IsLoaded;
    using Handle = std::shared_ptr<Interstitial>;

    static Handle Initialize(std::string unitId, EventHandlers eventHandlers);
    /// Does nothing while loaded.
    static void LoadAd(const Handle& ad, std::string adPlacementInfo);
    /// Does nothing unless loaded.
    static void Show(const Handle& ad, std::string adPlacementInfo);
};

class QUIBAdKit::RewardVideo final : public Ad {
public:
    using Ad::Ad;
    using Ad::IsLoaded;
    using Handle = std::shared_ptr<RewardVideo>;

    static Handle Initialize(std::string unitId, EventHandlers eventHandlers);
    /// Does nothing while loaded.
    static void LoadAd(const Handle& ad, std::string adPlacementInfo);
    /// An ad that is not loaded fails to show.
    static void Show(const Handle& ad, std::string adPlacementInfo);
};

/// A banner is on screen from its load until it is destroyed.
class QUIBAdKit::AdaptiveBanner final : public Ad {
public:
    using Ad::Ad;
    using AdPosition = platform::AdPosition;
    using AdSize = platform::AdSize;
    using Handle = std::shared_ptr<AdaptiveBanner>;

    static Handle Initialize(std::string unitId, AdSize adSize, AdPosition adPosition,
                             EventHandlers eventHandlers);
    static void LoadAd(const Handle& ad, std::string adPlacementInfo);
    /// Also reports the banner as closed.
    static void Destroy(const Handle& ad);

    // The mediation SDK offers none of these for banners.
    static void Show(const Handle&, const std::string&) {}
    static void Hide(const Handle&) {}
    static void SetPosition(const Handle&, AdPosition) {}
};

}  // namespace quillmere::platform
