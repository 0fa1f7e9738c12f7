#pragma once

#include "platform/native_layer.h"

namespace quillmere::platform {

/// The publisher's base of its ad-analytics bridge, which holds nothing.
class QUIBAnalyticsLogPlugin {
public:
    QUIBAnalyticsLogPlugin() = default;
};

/// Reports ad events to the publisher's ad analytics. Made on the main thread, usable on any. A
/// failed call throws; without a native layer nothing is sent.
class QUIBAnalyticsLogManager : public QUIBAnalyticsLogPlugin {
public:
    /// A missing text travels as null.
    using Text = const std::optional<std::string>&;

    static constexpr std::string_view javaClassName =
        "com.marvok.quib.adkit.QUIBAnalyticsLogPlugin";

    std::optional<std::string> CreateUniqueSessionKey() const;
    void SetAdditionalInfo(Text deserializeableJsonObjectString) const;

    void AdLoaded(Text adUnitId, Text adSessionId, Text adNetwork, Text adPlacementInfo) const;
    void AdOpening(Text adUnitId, Text adSessionId, Text adNetwork, Text adPlacementInfo) const;
    void AdClosed(Text adUnitId, Text adSessionId, Text adNetwork, Text adPlacementInfo) const;
    void AdClick(Text adUnitId, Text adSessionId, Text adNetwork, Text adPlacementInfo) const;
    void AdReward(Text adUnitId, Text adSessionId, Text adNetwork, Text adPlacementInfo, Text type,
                  double amount) const;
    /// The publisher does not record failures.
    void AdFailedToLoad(Text adUnitId, Text adSessionId, Text adNetwork) const {}
    void AdFailedToShow(Text adUnitId, Text adSessionId, Text adNetwork) const {}

    void PaidEvent(Text adUnitId, Text adSessionId, Text adNetwork, double ecpm) const;
    void AdRevenueEvent(Text adUnitId, Text adNetwork, double ecpm, Text adPlacementInfo,
                        Text adType) const;

private:
    template <class... Values>
    std::optional<std::string> Call(std::string_view method, const Values&... values) const;

    std::shared_ptr<NativeLayer> mLayer = NativeLayer::Current();
};

}  // namespace quillmere::platform
