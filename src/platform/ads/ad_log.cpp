/*
 * Turns the events of one ad unit into debug lines, entries in the ad manager and calls to the
 * game's handlers. Route drops the kinds that the unit's format does not listen to and hands the
 * rest to Report, which writes the entry first and then calls the handler. The session key made at
 * construction goes with the entries, and the placement is shared under a lock. Text lines are
 * passed on to the main thread.
 */
#include "platform/ads/ad_log.h"

#include <fmt/format.h>

#include "core/debug.h"

namespace quillmere::platform {
namespace {

using Kind = AdEvent::Kind;

const std::string adNetwork = "admob";

// A handler that was left unset is skipped, so the game may supply just those it needs.
template <class Handler, class... Arguments>
void CallIfSet(const Handler& handler, Arguments... arguments) {
    if (handler) handler(arguments...);
}

}  // namespace

QUIBAdKit::AdLog::AdLog(AdMediation& mediation, AdUnit unit, EventHandlers handlers)
    : mMediation(mediation), mUnit(std::move(unit)), eventHandler(std::move(handlers)) {
    // A failure to make the key is only logged, so construction still succeeds and events still
    // reach the handlers.
    try {
        adSessionKey = manager.CreateUniqueSessionKey();
    } catch (const std::exception& error) {
        WriteLine(error.what());
    }
}

std::string QUIBAdKit::AdLog::AdTypeName() const {
    switch (mUnit.format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::RewardVideo: return "RewardVideo";
        case AdFormat::AdaptiveBanner: return "AdaptiveBanner";
    }
    return "";
}

void QUIBAdKit::AdLog::SetPlacement(std::string placement) {
    const std::scoped_lock lock(mPlacementLock);
    adPlacementInfo = std::move(placement);
}

void QUIBAdKit::AdLog::Route(const AdEvent& event) {
    // A dropped event leaves no entry and calls no handler. Report does not filter by itself.
    if (Listens(event.kind)) Report(event);
}

void QUIBAdKit::AdLog::Report(const AdEvent& event) {
    try {
        WriteEntry(event);
    } catch (const std::exception& error) {
        // A broken log must not cost the player a reward.
        WriteLine(error.what());
    }
    // Runs whether or not the entry was written, and outside the try, so an exception from a
    // handler goes on to the caller.
    CallHandler(event);
}

// Loaded, FailedToLoad and Paid pass for every format. Of the others, a RewardVideo passes all but
// Clicked, an Interstitial passes Shown, Closed and Clicked, and an AdaptiveBanner passes Clicked
// alone.
bool QUIBAdKit::AdLog::Listens(Kind kind) const {
    switch (kind) {
        // A banner counts as closed only when the game destroys it.
        case Kind::Shown:
        case Kind::Closed: return mUnit.format != AdFormat::AdaptiveBanner;
        case Kind::FailedToShow:
        case Kind::Rewarded: return mUnit.format == AdFormat::RewardVideo;
        case Kind::Clicked: return mUnit.format != AdFormat::RewardVideo;
        default: return true;
    }
}

// In each case the debug line is written before the manager is called, so it remains even when the
// manager throws.
void QUIBAdKit::AdLog::WriteEntry(const AdEvent& event) {
    const std::string& adUnitId = mUnit.unitId;
    switch (event.kind) {
        case Kind::Loaded:
            WriteLine("AdLoaded");
            return manager.AdLoaded(adUnitId, adSessionKey, adNetwork, Placement());
        case Kind::FailedToLoad:
            WriteLine(fmt::format("AdFailedToLoad {}", event.errorCode));
            return manager.AdFailedToLoad(adUnitId, adSessionKey, adNetwork);
        case Kind::Shown:
            WriteLine("AdOpening");
            return manager.AdOpening(adUnitId, adSessionKey, adNetwork, Placement());
        case Kind::FailedToShow:
            WriteLine("AdFailedToShow");
            return manager.AdFailedToShow(adUnitId, adSessionKey, adNetwork);
        case Kind::Rewarded:
            WriteLine("AdReward");
            return manager.AdReward(adUnitId, adSessionKey, adNetwork, Placement(), "", 0);
        case Kind::Clicked:
            WriteLine("AdClick");
            return manager.AdClick(adUnitId, adSessionKey, adNetwork, Placement());
        case Kind::Paid:
            WriteLine(fmt::format("PaidEvent {}", event.ecpm));
            // One payment makes two entries. If the first call throws, the revenue entry is
            // skipped too, as Report catches the exception outside this method.
            manager.PaidEvent(adUnitId, adSessionKey, adNetwork, event.ecpm);
            return manager.AdRevenueEvent(adUnitId, adNetwork, event.ecpm, Placement(),
                                          AdTypeName());
        case Kind::Closed:
            WriteLine("AdClosed");
            return manager.AdClosed(adUnitId, adSessionKey, adNetwork, Placement());
    }
}

// Only FailedToLoad and Paid hand a value to their handler: the error code and the ecpm.
void QUIBAdKit::AdLog::CallHandler(const AdEvent& event) const {
    switch (event.kind) {
        case Kind::Loaded: return CallIfSet(eventHandler.onAdLoaded);
        case Kind::FailedToLoad: return CallIfSet(eventHandler.onAdFailedToLoad, event.errorCode);
        case Kind::Shown: return CallIfSet(eventHandler.onAdOpening);
        case Kind::FailedToShow: return CallIfSet(eventHandler.onAdFailedToShow);
        case Kind::Rewarded: return CallIfSet(eventHandler.onAdReward);
        case Kind::Clicked: return CallIfSet(eventHandler.onAdClick);
        case Kind::Paid: return CallIfSet(eventHandler.onPaidEvent, event.ecpm);
        case Kind::Closed: return CallIfSet(eventHandler.onAdClosed);
    }
}

// Returns a copy made under the lock, so a later SetPlacement cannot change the text while an
// entry is using it.
std::optional<std::string> QUIBAdKit::AdLog::Placement() {
    const std::scoped_lock lock(mPlacementLock);
    return adPlacementInfo;
}

void QUIBAdKit::AdLog::WriteLine(std::string_view line) const {
    // The game's log belongs to the main thread.
    mMediation.RunOnMainThread([text = std::string(TAG).append(line)] { core::Debug::Log(text); });
}

}  // namespace quillmere::platform
