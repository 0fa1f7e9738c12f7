#include "session/timer.h"

namespace quillmere::session {

void Timer::Init(double realSeconds) {
    mLastTick = realSeconds;
}

void Timer::Advance(double realSeconds) {
    // Sixty frames of a sixtieth may add up to a hair less than one.
    constexpr double kInterval = 1 - 1e-6;
    const double elapsed = realSeconds - mLastTick;
    if (elapsed < kInterval) return;
    mLastTick = realSeconds;
    mTick.Invoke(elapsed);
}

engine::Subscription Timer::Subscribe(const engine::Tracked& owner,
                                      engine::Observer<double> observer) const {
    return observer ? mTick.Add(owner, std::move(observer)) : engine::Subscription();
}

}  // namespace quillmere::session
