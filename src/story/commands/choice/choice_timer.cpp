/*
 * Runs a countdown that drains a gauge and shows the seconds left, then calls the time-out handler
 * and hides itself.
 */
#include "story/commands/choice/choice_timer.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "story/commands/skin.h"

namespace quillmere::commands {

using namespace engine;

QM_COMPONENT(ChoiceTimer);

void ChoiceTimer::Describe(Schema<ChoiceTimer>& s) {
    QM_FIELD(mClockImg);
    QM_FIELD(mGaugeImg);
    QM_FIELD(mTimeText);
}

void ChoiceTimer::Initialize() {
    Skin(mClockImg, "talk_time");
    Skin(mGaugeImg, "talk_time_gauge");
    EndEvent();
}

void ChoiceTimer::StartEvent(int seconds, std::function<void()> onTimeOut) {
    mIsPlay = true;
    SetActive(true);
    // A countdown still running from an earlier start is stopped, so that its handler does not
    // fire during the new one.
    mTimer.Stop();
    mTimer = StartTask(CountDown(static_cast<float>(seconds), std::move(onTimeOut)));
}

void ChoiceTimer::EndEvent() {
    mIsPlay = false;
    SetActive(false);
}

Task<> ChoiceTimer::CountDown(float seconds, std::function<void()> onTimeOut) {
    co_await Seconds(0.25f);
    mGaugeImg->SetFillAmount(1);
    // The wait sits in the loop's step, so the continue of a paused frame still waits for the next
    // one instead of spinning.
    for (float left = seconds; left > 0; co_await EndOfFrame()) {
        if (isPaused()) continue;
        left -= GetTime().delta;
        // The gauge shows the share left: 2.5 of 10 seconds gives 0.25.
        mGaugeImg->SetFillAmount(left / seconds);
        // The last frame can take the time below zero, so the text is held at 0.
        mTimeText->SetText(Format("{0}", RoundHalfEven(std::max(left, 0.f))));
    }
    if (onTimeOut) onTimeOut();
    SetActive(false);
}

}  // namespace quillmere::commands
