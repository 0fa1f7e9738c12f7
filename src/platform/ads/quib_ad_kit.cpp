/*
 * Starts the mediation SDK and turns the kit's static calls into calls on its ads. Both ways of
 * initialising check their arguments and meet in one helper, whose callback sets the shared flag
 * that marks the SDK as ready. An ad pairs an event log with a mediation ad: the placement goes to
 * the log first, then the ad is loaded or shown, and its events return through the log on the
 * SDK's thread. Without a mediation an ad holds neither, and its operations return early.
 */
#include "platform/ads/quib_ad_kit.h"

#include <atomic>

#include "core/debug.h"
#include "engine/scene/world.h"
#include "platform/ads/ad_log.h"

namespace quillmere::platform {
namespace {

using ConsentMode = AdMediation::ConsentMode;

/// By consent state.
constexpr ConsentMode kConsentModes[] = {ConsentMode::Unknown, ConsentMode::NotRequired,
                                         ConsentMode::Denied, ConsentMode::Confirmed};

struct Kit {
    engine::Ref<QUIBAdKit> instance;
    std::string appId;
    /// Shared with the mediation SDK's thread, which sets it.
    std::shared_ptr<std::atomic<bool>> bInit = std::make_shared<std::atomic<bool>>(false);
};

engine::WorldLocal<Kit> sKit;

void WriteLine(std::string_view line) {
    core::Debug::Log(std::string(QUIBAdKit::TAG).append(line));
}

void StartMediation(AdMediation::Configuration configuration,
                    std::function<void(const std::string&)> completed) {
    // Stored before the mediation is looked up, so `appId()` answers even on a platform without
    // ads, where the flag stays false.
    sKit->appId = configuration.appId;
    AdMediation* const mediation = AdMediation::Current();
    if (!mediation) return;

    // The callback holds its own share of the flag and does not go through `sKit`, since it runs
    // on the SDK's thread.
    mediation->Initialize(
        std::move(configuration), [mediation, bInit = sKit->bInit, completed](int consentState) {
            const std::string state = std::to_string(consentState);
            mediation->RunOnMainThread([state] { WriteLine("consentState " + state); });
            *bInit = true;
            // Comes after the flag is set, so whoever is told finds the SDK initialised. The test
            // is needed because InitializeWithSetConsentState passes an empty function, and
            // calling one throws.
            if (completed) completed(state);
        });
}

}  // namespace

engine::Ref<QUIBAdKit> QUIBAdKit::Instance() {
    return sKit->instance;
}

void QUIBAdKit::OnCreate() {
    if (sKit->instance) return GetObject().Destroy();
    sKit->instance = this;
    GetObject().SetParent(nullptr);
}

void QUIBAdKit::InitializeWithSetConsentState(const std::string& appId, int consentState) {
    if (appId.empty()) return WriteLine("appId is null or empty");
    // With four modes, 0 to 3 pass: 2 picks Denied, while -1 and 4 are logged and leave the kit as
    // it was.
    if (consentState < 0 || consentState >= std::ssize(kConsentModes)) {
        return WriteLine("consentState is invalid");
    }
    StartMediation({.appId = appId, .consentMode = kConsentModes[consentState]}, {});
}

void QUIBAdKit::InitializeWithShowADXConsent(
    const std::string& appId, int debugState, std::vector<std::string> testDevices,
    std::function<void(const std::string&)> OnAdKitConsentCompleted) {
    if (appId.empty()) return WriteLine("appId is null or empty");
    if (debugState != 0 && debugState != 1) return WriteLine("debugState is invalid");

    // 1 gives PopupDebug with logging on, 0 gives PopupLocation with logging off.
    const bool debug = debugState == 1;
    StartMediation({.appId = appId,
                    .consentMode = debug ? ConsentMode::PopupDebug : ConsentMode::PopupLocation,
                    .testDevices = std::move(testDevices),
                    .logging = debug},
                   std::move(OnAdKitConsentCompleted));
}

bool QUIBAdKit::IsInitialzed() {
    return *sKit->bInit;
}

const std::string& QUIBAdKit::appId() {
    return sKit->appId;
}

void QUIBAdKit::SetConsentState(int type) {
    if (AdMediation* mediation = AdMediation::Current()) mediation->SetConsentState(type);
}

int QUIBAdKit::GetConsentState() {
    const AdMediation* mediation = AdMediation::Current();
    return mediation ? mediation->GetConsentState() : 0;
}

std::string QUIBAdKit::GetPrivacyPolicyURL() {
    const AdMediation* mediation = AdMediation::Current();
    return mediation ? mediation->GetPrivacyPolicyURL() : "";
}

void QUIBAdKit::SetAdditionalInfo(const std::string& deserializeableJsonObjectString) {
    QUIBAnalyticsLogManager().SetAdditionalInfo(deserializeableJsonObjectString);
}

QUIBAdKit::Ad::Ad(const AdUnit& unit, EventHandlers eventHandlers) {
    WriteLine("Initialize");
    AdMediation* const mediation = AdMediation::Current();
    if (!mediation) return;

    // Made before the ad, since the listener copies this pointer. The listener shares the log and
    // not this Ad, so a late event still finds its log.
    mLog = std::make_shared<AdLog>(*mediation, unit, std::move(eventHandlers));
    mAd = mediation->CreateAd(unit, [log = mLog](const AdEvent& event) { log->Route(event); });
}

void QUIBAdKit::Ad::Destroy(const std::shared_ptr<Ad>& ad) {
    // Empties `mAd` before the SDK's call, so a second Destroy finds nothing to do. `mLog` stays
    // usable.
    if (IsInitialzed(ad)) std::exchange(ad->mAd, nullptr)->Destroy();
}

// Callers must have checked IsInitialzed, as both pointers are null without a mediation. The
// placement is set first because events may arrive on another thread as soon as the load starts.
void QUIBAdKit::Ad::Load(std::string adPlacementInfo) {
    mLog->SetPlacement(std::move(adPlacementInfo));
    mAd->Load();
}

void QUIBAdKit::Ad::Present(std::string adPlacementInfo) {
    mLog->SetPlacement(std::move(adPlacementInfo));
    mAd->Show();
}

auto QUIBAdKit::Interstitial::Initialize(std::string unitId, EventHandlers eventHandlers)
    -> Handle {
    return std::make_shared<Interstitial>(AdUnit{AdFormat::Interstitial, std::move(unitId)},
                                          std::move(eventHandlers));
}

void QUIBAdKit::Interstitial::LoadAd(const Handle& ad, std::string adPlacementInfo) {
    if (IsInitialzed(ad) && !IsLoaded(ad)) ad->Load(std::move(adPlacementInfo));
}

void QUIBAdKit::Interstitial::Show(const Handle& ad, std::string adPlacementInfo) {
    if (IsLoaded(ad)) ad->Present(std::move(adPlacementInfo));
}

auto QUIBAdKit::RewardVideo::Initialize(std::string unitId, EventHandlers eventHandlers) -> Handle {
    return std::make_shared<RewardVideo>(AdUnit{AdFormat::RewardVideo, std::move(unitId)},
                                         std::move(eventHandlers));
}

void QUIBAdKit::RewardVideo::LoadAd(const Handle& ad, std::string adPlacementInfo) {
    if (IsInitialzed(ad) && !IsLoaded(ad)) ad->Load(std::move(adPlacementInfo));
}

void QUIBAdKit::RewardVideo::Show(const Handle& ad, std::string adPlacementInfo) {
    // Unlike an interstitial, a video that is not loaded still goes to the SDK, so that
    // FailedToShow comes back.
    if (IsInitialzed(ad)) ad->Present(std::move(adPlacementInfo));
}

auto QUIBAdKit::AdaptiveBanner::Initialize(std::string unitId, AdSize adSize, AdPosition adPosition,
                                           EventHandlers eventHandlers) -> Handle {
    return std::make_shared<AdaptiveBanner>(
        AdUnit{AdFormat::AdaptiveBanner, std::move(unitId), adSize, adPosition},
        std::move(eventHandlers));
}

void QUIBAdKit::AdaptiveBanner::LoadAd(const Handle& ad, std::string adPlacementInfo) {
    if (IsInitialzed(ad)) ad->Load(std::move(adPlacementInfo));
}

void QUIBAdKit::AdaptiveBanner::Destroy(const Handle& ad) {
    if (!IsInitialzed(ad)) return;
    Ad::Destroy(ad);
    // The SDK sends nothing after its Destroy, so the kit raises Closed itself. The early return
    // above keeps a second Destroy from reporting it again.
    ad->mLog->Report({AdEvent::Kind::Closed});
}

}  // namespace quillmere::platform
