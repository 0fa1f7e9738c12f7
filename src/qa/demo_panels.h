#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "platform/ads/quib_ad_kit.h"

namespace quillmere::engine {
class Button;
class InputField;
class Text;
}  // namespace quillmere::engine

namespace quillmere::qa {

/// A demo panel of the banned-word filter: a sentence to filter, and the log beneath.
class Sample final : public engine::Component {
public:
    static void Describe(engine::Schema<Sample>& s);

    /// Empties the whole preferences store.
    void Clear();
    void ApplyBannedWordsFilter();
    void ClearLog();

private:
    void OnStart() override;
    void OnDestroy() override;
    void ShowLog();

    engine::Ref<engine::InputField> _text;
    engine::Ref<engine::Text> mLog;
    std::string log;
    std::unique_ptr<engine::LogListener> mListener;
};

/// A demo panel of the ad kit: consent, a rewarded video, an interstitial and a banner. Each
/// button is pressable only while its step makes sense.
class QUIBAdKitExample final : public engine::Component {
public:
    static void Describe(engine::Schema<QUIBAdKitExample>& s);

    static constexpr std::string_view TAG = "QUIBAdKitExample";

    struct SendInfo {
        int level = 1;
        int gold = 100;
    };

    void SwitchDebugState();
    void InitializeWithShowADXConsent();
    void InitializeWithSetConsentState();
    void LevelUp();
    void GoldUp();
    void RewardVideoInitialize();
    void RewardVideoLoad();
    void RewardVideoShow();
    void InterstitialInitialize();
    void InterstitialLoad();
    void InterstitialShow();
    void SelectBannerPosition(int index);
    void AdaptiveBannerInitialize();
    void AdaptiveBannerLoad();
    void AdaptiveBannerDestroy();

private:
    void OnStart() override;
    void OnUpdate() override;
    void SendAdditionalInfo() const;
    /// Handlers that only log their names.
    platform::EventHandlers LoggingHandlers(bool rewarded) const;
    std::string Setting(std::string_view name) const;

    platform::QUIBAdKit::RewardVideo::Handle RewardVideoAd;
    platform::QUIBAdKit::Interstitial::Handle InterstitialAd;
    platform::QUIBAdKit::AdaptiveBanner::Handle AdaptiveBannerAd;
    int bannerPositionSelected = 0;
    int debugState = 1;
    SendInfo addtionalInfo;

    engine::Ref<engine::InputField> testDevice;
    engine::Ref<engine::Text> mDebugState;
    engine::Ref<engine::Text> mInfo;
    engine::Ref<engine::Text> mBannerPosition;
    engine::Ref<engine::Button> mConsentShow;
    engine::Ref<engine::Button> mConsentSet;
    engine::Ref<engine::Button> mRewardInit;
    engine::Ref<engine::Button> mRewardLoad;
    engine::Ref<engine::Button> mRewardShow;
    engine::Ref<engine::Button> mInterstitialInit;
    engine::Ref<engine::Button> mInterstitialLoad;
    engine::Ref<engine::Button> mInterstitialShow;
    engine::Ref<engine::Button> mBannerInit;
    engine::Ref<engine::Button> mBannerLoad;
    engine::Ref<engine::Button> mBannerDestroy;
};

}  // namespace quillmere::qa
