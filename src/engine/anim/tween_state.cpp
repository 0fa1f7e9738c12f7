/*
 * Turns a time into shown values and callbacks. Seek works out the loop and position, Begin
 * captures the start value once, and Show eases the position into a value for the setter or a
 * place on the timeline, where the members are sought in turn. Callbacks run in the middle of this
 * and may kill, rewind or seek the same state, hence the repeated checks after them.
 */
#include "engine/anim/tween_state.h"

#include <ranges>

namespace quillmere::engine::detail {
namespace {

// Frame times are floats: sixty sixtieths of a second have to reach one second.
constexpr double kSlack = 1e-5;
// Beyond this many loops in one step, the rest pass without their callbacks.
constexpr std::int64_t kMostLoopsInAStep = 10'000;

}  // namespace

void TweenState::Seek(double to) {
    time = to;
    const double played = std::max(to - delay, 0.0);
    if (to + kSlack < delay || !IsLive()) return;
    if (!started) Begin();

    const bool atEnd = loops >= 0 && played + kSlack >= Length();
    std::int64_t lastLoop = loop;
    if (atEnd) {
        lastLoop = loops - 1;
    } else if (duration > 0) {
        lastLoop = static_cast<std::int64_t>(std::min(played / duration, 1e15));
    }

    // A callback may kill, complete or restart this tween, which then has the last word.
    const auto interrupted = [&] { return !IsLive() || time != to; };
    // Also lets a seek go backwards. From loop 0 to 25,000, only the last 10,000 loop ends are
    // shown.
    loop = std::clamp(loop, lastLoop - kMostLoopsInAStep, lastLoop);
    // With duration 2, three loops and no delay, a seek to 4.5 shows the ends of loops 0 and 1,
    // then 0.5 into loop 2.
    while (loop < lastLoop) {
        Show(duration);
        if (interrupted()) return;
        ++loop;
        // A yoyo plays its members back from the end, so they stay there.
        if (loopType != LoopType::Yoyo) RewindMembers();
    }
    Show(atEnd ? duration : played - static_cast<double>(loop) * duration);
    if (interrupted()) return;
    if (!std::exchange(mInUpdate, true)) {
        Call(onUpdate);
        mInUpdate = false;
    }
    if (interrupted()) return;

    // onComplete fires only on the change to complete. A Restart in it clears the flag and so
    // prevents the kill. Nested tweens stay alive for the sequence's next loop.
    if (std::exchange(complete, atEnd) || !atEnd) return;
    Call(onComplete);
    if (!nested && complete) Kill();
}

void TweenState::Begin() {
    started = true;
    Call(onStart);
    if (!IsLive()) return;
    // Read after onStart, so that callback may still set the value that the tween leaves from.
    if (!start && get) start = get();
    if (std::exchange(relative, false) && start) goal += *start;
}

void TweenState::Show(double position) {
    if (!IsLive()) return;
    float progress = duration > 0 ? static_cast<float>(position / duration) : 1;
    // Turned before easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    progress = curve.keys.empty() ? Eased(ease, progress, overshoot)
                                  : curve.Evaluate(progress * curve.Duration());
    if (set) {
        ShowValue(progress);
    } else {
        ShowMembers(Clamp01(progress) * duration);
    }
}

// When incremental, start 0, goal 10, loop 2 and progress 0.5 make 25. At exactly 1 the goal
// itself is set, free of rounding.
void TweenState::ShowValue(float progress) const {
    if (loopType == LoopType::Incremental) progress += static_cast<float>(loop);
    set(progress == 1 ? goal : LerpUnclamped(*start, goal, progress));
}

void TweenState::ShowMembers(double position) {
    // A long step stops wherever a member starts, so that things happen in their order.
    const double seeking = time;
    for (std::size_t i = 0; i < members.size() && members[i].at < position; ++i) {
        if (members[i].at > mShownPosition) ShowMembersAt(members[i].at);
        if (time != seeking) return;
    }
    ShowMembersAt(position);
}

void TweenState::ShowMembersAt(double position) {
    // Going back runs the members in reverse, so where two share a value, the earlier one writes
    // last.
    const bool backwards = position < std::exchange(mShownPosition, position);
    for (std::size_t i = 0; i < members.size() && IsLive(); ++i) {
        const Member member = members[backwards ? members.size() - 1 - i : i];
        TweenState& tween = *member.tween;
        const double local = position - member.at;
        if (local + kSlack < tween.delay) {
            if (backwards) tween.Rewind();
        } else if (!tween.complete || local + kSlack < tween.delay + tween.Length()) {
            tween.Seek(local);
        }
        if (mShownPosition != position) return;
    }
}

void TweenState::Rewind() {
    // A zero-length member completes at time 0, hence the test of complete.
    const bool moved = started && (time > 0 || complete);
    time = 0;
    loop = 0;
    complete = false;
    if (!moved || !IsLive()) return;
    if (set) ShowValue(0);
    RewindMembers();
}

void TweenState::RewindMembers() {
    mShownPosition = 0;
    for (const Member& member : members | std::views::reverse) member.tween->Rewind();
}

void TweenState::Kill() {
    // Set before any callback, so a Kill from inside one returns at once.
    if (std::exchange(killed, true)) return;
    for (const Member& member : members) member.tween->Kill();
    if (onKill && target.IsAlive()) Contain(std::exchange(onKill, nullptr));
}

void TweenState::Release() {
    killed = true;
    for (const Member& member : std::exchange(members, {})) member.tween->Release();
    get = nullptr;
    set = nullptr;
    // Also breaks the ownership cycle of a callback that holds its own tween's handle.
    onStart = onUpdate = onComplete = onKill = nullptr;
}

void TweenState::Call(const Tween::Callback& callback) const {
    // A copy, since the callback may replace itself.
    if (callback && IsLive()) Contain(Tween::Callback(callback));
}

}  // namespace quillmere::engine::detail
