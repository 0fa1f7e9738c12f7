#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// The countdown beside a set of answers.
class ChoiceTimer final : public engine::Component {
public:
    static void Describe(engine::Schema<ChoiceTimer>& s);

    void Initialize();
    void StartEvent(int seconds, std::function<void()> onTimeOut = {});
    void EndEvent();

    bool isPaused() const { return mPausedCount > 0; }
    /// Pauses nest: each needs a resumption of its own.
    void SetPaused(bool paused) { mPausedCount = std::max(mPausedCount + (paused ? 1 : -1), 0); }

    bool mIsPlay = false;

private:
    engine::Task<> CountDown(float seconds, std::function<void()> onTimeOut);

    engine::Ref<engine::Image> mClockImg;
    engine::Ref<engine::Image> mGaugeImg;
    engine::Ref<engine::Text> mTimeText;
    engine::TaskHandle mTimer;
    int mPausedCount = 0;
};

}  // namespace quillmere::commands
