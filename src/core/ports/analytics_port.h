#pragma once

#include <string_view>

namespace quillmere::core {

/// Where the session sends the events of the publisher's analytics.
class AnalyticsPort {
public:
    virtual ~AnalyticsPort() = default;

    virtual void SendEvent(std::string_view eventName) = 0;
};

}  // namespace quillmere::core
