/*
 * Turns analytics calls into requests on one bridge service: a method name, its named arguments,
 * then Send, or Get where the caller needs the answer at once. The two consent views work
 * differently. They attach a listener through Reply, and its result comes back later through
 * executeEngine, which gives the answer to Dispatch together with the names in kAnswered.
 */
#include "platform/quib/analytics.h"

#include "platform/quib/bridge/request.h"

namespace quillmere::quib::Analytics {
namespace {

constexpr Service Call{"Analytics"};
// The request names of the methods that take a listener, spelled as they are passed to Call. Keep
// the two in step when such a method is added or renamed.
constexpr std::string_view kAnswered[] = {"showConsentModeIfRequire", "showConsentMode"};

}  // namespace

void sendEvent(std::string_view eventName) {
    Call("sendEvent").With("eventName", eventName).Send();
}

void sendEventWithAttributes(std::string_view eventName, const AnalyticsAttributes& attributes) {
    Call("sendEventWithAttributes")
        .With("eventName", eventName)
        .With("attributes", attributes.ToJson())
        .Send();
}

bool sendAnalyticsLog(const std::optional<JsonValue>& logData) {
    return Call("sendAnalyticsLog").With("logData", logData).Get<bool>("sendAnalyticsLog");
}

void sendTutorialComplete() {
    Call("sendTutorialComplete").Send();
}

void sendAdRevenueEvent(const AnalyticsAdRevenue& revenue) {
    Call("sendAdRevenueEvent").With("analyticsAdRevenue", revenue).Send();
}

void sendUserEntryFunnelsLogs(const Text& funnelTrack, const Text& optionTag) {
    Call("sendUserEntryFunnelsLogs")
        .With("funnelTrack", funnelTrack)
        .With("optionTag", optionTag)
        .Send();
}

unsigned getRemainAnalyticsLogCount() {
    return Call("getRemainAnalyticsLogCount").Get<unsigned>("getRemainAnalyticsLogCount");
}

void setEnableTracker(TrackingType trackingType, bool isEnable) {
    Call("setEnableTracker").With("trackingType", trackingType).With("isEnable", isEnable).Send();
}

// Has its own request name, because the method travels as text and overloads cannot be told apart
// there.
void setEnableTracker(const Text& name, bool isEnable) {
    Call("setEnableTrackerWithName").With("name", name).With("isEnable", isEnable).Send();
}

void setConsent(const Text& providerName, const ConsentSettings& settings) {
    Call("setConsent")
        .With("providerName", providerName)
        .With("settings", ToJson(settings).Print())
        .Send();
}

std::optional<ConsentSettings> getConsent(const Text& providerName) {
    const auto settings =
        Call("getConsent").With("providerName", providerName).Get<std::string>("settings");
    // The field holds JSON text inside the JSON answer, so it needs a second parse before it can
    // become a map.
    return FromJson<std::optional<ConsentSettings>>(JsonValue::Parse(settings));
}

void showConsentModeIfRequire(const ConsentModeListener& listener) {
    // The short form turns the CMP check on and brings no texts of its own.
    showConsentModeIfRequire(true, std::nullopt, listener);
}

void showConsentModeIfRequire(bool checkCmp, const std::optional<ConsentMode>& consentMode,
                              const ConsentModeListener& listener) {
    // "statusList" is the answer field that becomes the listener's list of ConsentStatus.
    Call("showConsentModeIfRequire", Reply(listener, "statusList"))
        .With("checkCmp", checkCmp)
        .With("consentMode", consentMode)
        .Send();
}

void showConsentMode(const ConsentModeListener& listener) {
    showConsentMode(std::nullopt, listener);
}

void showConsentMode(const std::optional<ConsentMode>& consentMode,
                     const ConsentModeListener& listener) {
    Call("showConsentMode", Reply(listener, "statusList")).With("consentMode", consentMode).Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace quillmere::quib::Analytics
