#pragma once

#include "core/ports/analytics_port.h"
#include "platform/quib/analytics.h"

namespace quillmere::quib {

/// Hands the session's analytics events to the native SDK.
class ServiceAnalytics final : public core::AnalyticsPort {
public:
    void SendEvent(std::string_view eventName) override { Analytics::sendEvent(eventName); }
};

}  // namespace quillmere::quib
