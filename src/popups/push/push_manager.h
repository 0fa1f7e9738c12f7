#pragma once

#include <optional>

#include "core/call_back_manager.h"
#include "core/singleton.h"

namespace quillmere::popups {

/// Schedules the notifications that the phone shows by itself: the roulette's free spin, and the
/// next chapter of a title that the player follows. What it knows lives in the preferences.
class PushManager final : public core::Singleton<PushManager> {
public:
    /// The notification of the free spin.
    static constexpr int kRouletteId = -2;

    /// The title's id followed by "10000", or none when that does not fit in 32 bits.
    static std::optional<int> StoryPushId(int seqTitle);

    /// Asks the server how long the free spin is away, when the player wants to be told.
    void SetRoulettePush();
    void SetRoulettePushCancle();
    bool GetStoryPush(int seqTitle) const;
    /// `toast`: the player asked, so the waiting chapter of the title's record counts and success
    /// is told. Otherwise the next published chapter of the open title is scheduled again.
    void SetStoryPush(int seqTitle, CallBackManager::CallBackBool callBack, bool toast);
    void SetPushCancle(int seqTitle);
};

}  // namespace quillmere::popups
