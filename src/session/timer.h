#pragma once

#include "engine/base/composite_disposables.h"

namespace quillmere::session {

/// The one-second tick behind the server clock and every countdown. A tick carries the real seconds
/// since the previous one, so a late tick loses no time.
class Timer {
public:
    /// Starts the stopwatch at `realSeconds`.
    void Init(double realSeconds);
    /// Called every frame with the real clock; ticks when a second is up.
    void Advance(double realSeconds);

    /// An empty observer gives an empty handle.
    engine::Subscription Subscribe(const engine::Tracked& owner,
                                   engine::Observer<double> observer) const;

private:
    double mLastTick = 0;
    engine::Event<double> mTick;
};

}  // namespace quillmere::session
