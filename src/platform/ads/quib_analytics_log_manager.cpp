/*
 * Turns ad events into static calls on the publisher's Java class through the native layer. The
 * public methods only pick a Java method name and the order of its arguments; one shared template
 * converts the arguments and makes the call, or returns an empty result when there is no layer.
 */
#include "platform/ads/quib_analytics_log_manager.h"

namespace quillmere::platform {
namespace {

NativeLayer::Argument ToArgument(const std::optional<std::string>& text) {
    if (text) return *text;
    return nullptr;
}

NativeLayer::Argument ToArgument(double number) {
    return number;
}

}  // namespace

// Overloads choose the conversion: a literal such as "load" and `std::nullopt` both become an
// optional text, a double stays a number. With no values the argument list is empty.
template <class... Values>
std::optional<std::string> QUIBAnalyticsLogManager::Call(std::string_view method,
                                                         const Values&... values) const {
    if (!mLayer) return std::nullopt;
    return mLayer->CallStatic(javaClassName, method, {ToArgument(values)...});
}

std::optional<std::string> QUIBAnalyticsLogManager::CreateUniqueSessionKey() const {
    return Call("CreateUniqueSessionKey");
}

void QUIBAnalyticsLogManager::SetAdditionalInfo(Text deserializeableJsonObjectString) const {
    Call("SetAdditionalInfo", deserializeableJsonObjectString);
}

void QUIBAnalyticsLogManager::AdLoaded(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo) const {
    // Position gives the meaning: event word, unit, session, network, placement, reward type,
    // amount. Events without a reward fill the last two with null and 0.0, so every AdLog call
    // carries seven arguments.
    Call("AdLog", "load", adUnitId, adSessionId, adNetwork, adPlacementInfo, std::nullopt, 0.0);
}

void QUIBAnalyticsLogManager::AdOpening(Text adUnitId, Text adSessionId, Text adNetwork,
                                        Text adPlacementInfo) const {
    Call("AdLog", "open", adUnitId, adSessionId, adNetwork, adPlacementInfo, std::nullopt, 0.0);
}

void QUIBAnalyticsLogManager::AdClosed(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo) const {
    Call("AdLog", "closed", adUnitId, adSessionId, adNetwork, adPlacementInfo, std::nullopt, 0.0);
}

void QUIBAnalyticsLogManager::AdClick(Text adUnitId, Text adSessionId, Text adNetwork,
                                      Text adPlacementInfo) const {
    Call("AdLog", "click", adUnitId, adSessionId, adNetwork, adPlacementInfo, std::nullopt, 0.0);
}

void QUIBAnalyticsLogManager::AdReward(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo, Text type, double amount) const {
    Call("AdLog", "reward", adUnitId, adSessionId, adNetwork, adPlacementInfo, type, amount);
}

void QUIBAnalyticsLogManager::PaidEvent(Text adUnitId, Text adSessionId, Text adNetwork,
                                        double ecpm) const {
    Call("PaidEventLog", "paid", adUnitId, adSessionId, adNetwork, ecpm);
}

void QUIBAnalyticsLogManager::AdRevenueEvent(Text adUnitId, Text adNetwork, double ecpm,
                                             Text adPlacementInfo, Text adType) const {
    // Unlike the paid event, this sends neither an event word nor a session, and the number sits
    // between the texts.
    Call("AdRevenueEventLog", adUnitId, adNetwork, ecpm, adPlacementInfo, adType);
}

}  // namespace quillmere::platform
