/*
 * Keeps one rewarded video and one interstitial, and shows them on request. A request stores its
 * callbacks and starts a task that waits, frame by frame, for a loaded ad, starting loads as
 * needed, then hands the ad to the SDK. Ad events arrive on the SDK's thread; they clear the
 * shared loading flag there and post everything else to the main thread, where the stored
 * callbacks run. Both kinds share that flag, so one load runs at a time, and a closed ad triggers
 * new loads.
 */
#include "platform/ads/quillmere_google_ad_mob_manager.h"

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/ports/popup_port.h"
#include "core/ports/ports.h"
#include "engine/base/settings.h"
#include "engine/scene/world.h"
#include "ui/text/text_translator.h"

namespace quillmere::platform {
namespace {

using Interstitial = QUIBAdKit::Interstitial;
using RewardVideo = QUIBAdKit::RewardVideo;

// Counts the loads that one wait starts; a load already in flight when the wait begins is not
// counted.
constexpr int kLoadAttempts = 3;
constexpr int kConsentNotRequired = 1;
constexpr const char* kRewardedPlacement = "RewardVideo";
constexpr const char* kInterstitialPlacement = "Interstitial";

const std::string& AdSetting(std::string_view name) {
    return engine::World::Current().Get<engine::Settings>().GetHexDigits(name, 24);
}

/// Clears the callback first, so that it may make a new request.
template <class Callback, class... Arguments>
void CallOnce(Callback& callback, Arguments... arguments) {
    if (const Callback once = std::exchange(callback, nullptr))
        engine::Contain([&] { once(arguments...); });
}

void RestoreMusic() {
    // Without this test, a player who has switched the music off would hear it after a video.
    if (core::AudioManager::IsSwitchedOn(core::AudioManager::Category::Bgm))
        core::AudioManager::SetMusic(true);
}

}  // namespace

void QuillmereGoogleAdMobManager::ShowRewardedAD(std::function<void(bool)> AdEarnedReward,
                                                 Action AdClosed, Action AdFailedToShow,
                                                 Action AdFailedToLoad) {
    mAdEarnedReward = std::move(AdEarnedReward);
    mAdClosed = std::move(AdClosed);
    mAdFailedToShow = std::move(AdFailedToShow);
    mAdFailedToLoad = std::move(AdFailedToLoad);
    StartTask(ShowRewarded());
}

void QuillmereGoogleAdMobManager::ShowInterstitialAd(Action VideoAdClosed,
                                                     Action VideoAdFailedToLoad) {
    mAdClosed = std::move(VideoAdClosed);
    mAdFailedToLoad = std::move(VideoAdFailedToLoad);
    StartTask(ShowInterstitial());
}

void QuillmereGoogleAdMobManager::LoadRewardedAd() {
    Load(mRewardedAd, "ads.rewarded_unit_id", kRewardedPlacement,
         EventHandlers::Builder()
             .OnAdClosed(Posting(&QuillmereGoogleAdMobManager::OnVideoClosed))
             .OnAdFailedToShow(Posting(&QuillmereGoogleAdMobManager::OnFailedToShow))
             .OnAdReward(Posting(&QuillmereGoogleAdMobManager::OnReward)));
}

void QuillmereGoogleAdMobManager::LoadInterstitialAd() {
    Load(mInterstitialAd, "ads.interstitial_unit_id", kInterstitialPlacement,
         EventHandlers::Builder().OnAdClosed(Posting(&QuillmereGoogleAdMobManager::OnClosed)));
}

void QuillmereGoogleAdMobManager::OnStart() {
    StartTask(StartAdKit());
}

engine::Task<> QuillmereGoogleAdMobManager::StartAdKit() {
    co_await engine::Seconds(1);
    QUIBAdKit::InitializeWithSetConsentState(AdSetting("ads.app_id"), kConsentNotRequired);
    // The flag is set from the SDK's thread, so it is polled here, and the first ads are requested
    // only once it is true.
    do {
        co_await engine::Seconds(1);
    } while (!QUIBAdKit::IsInitialzed());
    LoadRewardedAd();
    LoadInterstitialAd();
}

engine::Task<> QuillmereGoogleAdMobManager::ShowRewarded() {
    if (co_await AwaitLoaded(&mRewardedAd, &QuillmereGoogleAdMobManager::LoadRewardedAd)) {
        core::AudioManager::SetMusic(false);
        // Gives the handle up, so the next load makes a new ad. The events of this one still
        // arrive, because the SDK shares its log.
        RewardVideo::Show(std::exchange(mRewardedAd, nullptr), kRewardedPlacement);
    } else {
        core::Debug::LogError("Admob Rewarded ad cannot be shown.");
        core::Port<core::PopupPort>().OpenBasicMesPopup(
            ui::TextTranslator::Translate("{ad_video_is_not_ready}"));
    }
}

engine::Task<> QuillmereGoogleAdMobManager::ShowInterstitial() {
    if (co_await AwaitLoaded(&mInterstitialAd, &QuillmereGoogleAdMobManager::LoadInterstitialAd)) {
        Interstitial::Show(std::exchange(mInterstitialAd, nullptr), kInterstitialPlacement);
    } else {
        core::Debug::LogError("Admob Interstitial ad cannot be shown.");
        CallOnce(mAdClosed);
    }
}

template <class Kind>
void QuillmereGoogleAdMobManager::Load(std::shared_ptr<Kind>& ad, std::string_view unitSetting,
                                       std::string placement, EventHandlers::Builder handlers) {
    if (*isLoading || Kind::IsLoaded(ad)) return;
    // An ad that failed to load is destroyed before it is replaced, so no late event of its own
    // can clear the flag for the new load.
    Kind::Destroy(ad);

    const Action postFailure = Posting(&QuillmereGoogleAdMobManager::OnFailedToLoad);
    handlers.OnAdLoaded([loading = isLoading] { *loading = false; });
    // Clears the flag before posting, so a callback that asks for another ad finds no load in
    // flight. The handlers share the flag and do not hold the manager.
    handlers.OnAdFailedToLoad([loading = isLoading, postFailure](int) {
        *loading = false;
        postFailure();
    });
    ad = Kind::Initialize(AdSetting(unitSetting), handlers.Build());

    // On a platform without ads no event would ever clear the flag.
    *isLoading = Kind::IsInitialzed(ad);
    // Must follow the setting of the flag: if the load ended first, its event would clear the flag
    // too early, and the flag would then stay true and block later loads.
    Kind::LoadAd(ad, std::move(placement));
}

// Takes the address of the handle because `load` replaces the ad during the wait. If all loads
// fail, `attemptsLeft` goes 3, 2, 1, 0 as three are started, and the next look that finds none in
// flight returns false. Waiting for a load costs no attempt, even one of the other kind.
template <class Kind>
engine::Task<bool> QuillmereGoogleAdMobManager::AwaitLoaded(const std::shared_ptr<Kind>* ad,
                                                            Step load) {
    for (int attemptsLeft = kLoadAttempts;;) {
        // Read first: a load that ends between the two reads must not count as failed.
        const bool inFlight = *isLoading;
        if (Kind::IsLoaded(*ad)) co_return true;
        if (!inFlight) {
            if (attemptsLeft-- == 0) co_return false;
            engine::Contain([&] { (this->*load)(); });
        }
        co_await engine::NextFrame();
    }
}

auto QuillmereGoogleAdMobManager::Posting(Step step) -> Action {
    // Handles belong to the main thread, so the manager is looked up only once there.
    return [mediation = AdMediation::Current(), step] {
        mediation->RunOnMainThread([step] { std::invoke(step, Instance()); });
    };
}

void QuillmereGoogleAdMobManager::OnClosed() {
    CallOnce(mAdClosed);
    LoadRewardedAd();
    // Returns at once if the line above has just started a load; ShowInterstitial then loads one
    // when it is needed.
    LoadInterstitialAd();
}

void QuillmereGoogleAdMobManager::OnVideoClosed() {
    RestoreMusic();
    OnClosed();
}

void QuillmereGoogleAdMobManager::OnFailedToLoad() {
    // Runs at the first failed attempt of a request; later failures find the callback already
    // emptied.
    CallOnce(mAdFailedToLoad);
}

void QuillmereGoogleAdMobManager::OnFailedToShow() {
    RestoreMusic();
    // Starts no load: the handle was given up when showing, so the next request finds none and
    // loads.
    CallOnce(mAdFailedToShow);
}

void QuillmereGoogleAdMobManager::OnReward() {
    // Receives only true; a video closed without a reward leaves this callback uncalled.
    CallOnce(mAdEarnedReward, true);
    RestoreMusic();
}

}  // namespace quillmere::platform
