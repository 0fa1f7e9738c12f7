#include "platform/ads/quib_analytics_log_manager.h"

namespace quillmere::platform {

std::string QUIBAnalyticsLogManager::CreateUniqueSessionKey() const {
    return Call("CreateUniqueSessionKey", {});
}

void QUIBAnalyticsLogManager::SetAdditionalInfo(Text deserializeableJsonObjectString) const {
    Call("SetAdditionalInfo", {deserializeableJsonObjectString});
}

void QUIBAnalyticsLogManager::AdLoaded(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo) const {
    Call("AdLog", {"load", adUnitId, adSessionId, adNetwork, adPlacementInfo, nullptr, 0.0});
}

void QUIBAnalyticsLogManager::AdOpening(Text adUnitId, Text adSessionId, Text adNetwork,
                                        Text adPlacementInfo) const {
    Call("AdLog", {"open", adUnitId, adSessionId, adNetwork, adPlacementInfo, nullptr, 0.0});
}

void QUIBAnalyticsLogManager::AdClosed(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo) const {
    Call("AdLog", {"closed", adUnitId, adSessionId, adNetwork, adPlacementInfo, nullptr, 0.0});
}

void QUIBAnalyticsLogManager::AdClick(Text adUnitId, Text adSessionId, Text adNetwork,
                                      Text adPlacementInfo) const {
    Call("AdLog", {"click", adUnitId, adSessionId, adNetwork, adPlacementInfo, nullptr, 0.0});
}

void QUIBAnalyticsLogManager::AdReward(Text adUnitId, Text adSessionId, Text adNetwork,
                                       Text adPlacementInfo, Text type, double amount) const {
    Call("AdLog", {"reward", adUnitId, adSessionId, adNetwork, adPlacementInfo, type, amount});
}

void QUIBAnalyticsLogManager::PaidEvent(Text adUnitId, Text adSessionId, Text adNetwork,
                                        double ecpm) const {
    Call("PaidEventLog", {"paid", adUnitId, adSessionId, adNetwork, ecpm});
}

void QUIBAnalyticsLogManager::AdRevenueEvent(Text adUnitId, Text adNetwork, double ecpm,
                                             Text adPlacementInfo, Text adType) const {
    Call("AdRevenueEventLog", {adUnitId, adNetwork, ecpm, adPlacementInfo, adType});
}

std::string QUIBAnalyticsLogManager::Call(
    std::string_view method, const std::vector<NativeLayer::Argument>& arguments) const {
    return mLayer ? mLayer->CallStatic(javaClassName, method, arguments).value_or("") : "";
}

}  // namespace quillmere::platform
