#pragma once

#include <mutex>

#include "platform/ads/quib_ad_kit.h"
#include "platform/ads/quib_analytics_log_manager.h"

namespace quillmere::platform {

/// Takes one ad's events: writes the publisher's log entry, then calls the game's handler.
class QUIBAdKit::AdLog {
public:
    static constexpr std::string_view TAG = "QUIBAdKit::AdLog::";

    AdLog(AdMediation& mediation, AdUnit unit, EventHandlers handlers);

    std::string AdTypeName() const;
    /// Later entries carry this placement.
    void SetPlacement(std::string placement);
    /// An event of the mediation SDK, on its thread: passed on when this kind of ad listens for it.
    void Route(const AdEvent& event);
    /// Passes on an event that the kit itself raises, whatever the kind of ad.
    void Report(const AdEvent& event);

private:
    bool Listens(AdEvent::Kind kind) const;
    void WriteEntry(const AdEvent& event);
    void CallHandler(const AdEvent& event) const;
    std::optional<std::string> Placement();
    void WriteLine(std::string_view line) const;

    AdMediation& mMediation;
    const AdUnit mUnit;
    const EventHandlers eventHandler;
    const QUIBAnalyticsLogManager manager{};
    std::optional<std::string> adSessionKey;

    std::mutex mPlacementLock;
    std::optional<std::string> adPlacementInfo;
};

}  // namespace quillmere::platform
