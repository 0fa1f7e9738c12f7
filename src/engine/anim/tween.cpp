/*
 * Runs the tween clock and implements the handles that callers hold. Starting a tween puts its
 * shared state on the runner's list; in the tween phase the runner moves live, unpaused, unnested
 * states forward by the scaled frame time, then releases and drops the finished ones. The setters
 * edit that same state and ignore a dead one. A sequence is itself a state on the list: it takes
 * its members over from the runner and drives them from its own time.
 */
#include "engine/anim/tween.h"

#include "engine/anim/tween_state.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

using detail::TweenState;

namespace {

// A false result from Contain ends the tween, so a failing setter is not run again every frame.
void SeekOrKill(TweenState& tween, double time) {
    if (!Contain([&] { tween.Seek(time); })) tween.Kill();
}

/// The world's tweens, in the order they were made.
class TweenRunner final : public Tracked {
public:
    static TweenRunner& Current() { return World::Current().Get<TweenRunner>(); }

    TweenRunner() {
        World::Current().On(Phase::Tweens).Add(*this, [this] { Step(); });
    }
    ~TweenRunner() override {
        for (const auto& tween : std::exchange(tweens, {})) tween->Release();
    }

    std::vector<std::shared_ptr<TweenState>> tweens;
    float timeScale = 1;

private:
    void Step() {
        const Time& clock = GetTime();
        // What a callback starts waits for the next frame.
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
            // The reference is to the state, not the slot: a callback that starts a tween may
            // reallocate the list.
            TweenState& tween = *tweens[i];
            if (!tween.IsLive() || tween.paused || tween.nested) continue;
            const double delta = tween.unscaled ? clock.realDelta : clock.delta;
            const double step = delta * timeScale * tween.timeScale;
            // A zero or negative scale holds the tween still. A 0.02 s frame at scales 2 and 0.5
            // steps 0.02.
            if (step > 0) SeekOrKill(tween, tween.time + step);
        }
        // Release waits until the seeks of this step are over. The size is read again each turn
        // because destroyed captures may start tweens; members are left to their sequence.
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            if (!tweens[i]->IsLive() && !tweens[i]->nested) tweens[i]->Release();
        }
        // A nested tween leaves the list alive; its sequence owns it from then on.
        std::erase_if(tweens, [](const auto& tween) { return tween->killed || tween->nested; });
    }
};

/// A snapshot of the running tweens of one target, or of all.
std::vector<Tween> RunningTweens(const Tracked* target) {
    std::vector<Tween> found;
    const TweenRunner* runner = World::Exists() ? World::Current().Find<TweenRunner>() : nullptr;
    if (!runner) return found;
    for (const auto& tween : runner->tweens) {
        if (!tween->IsLive() || tween->nested) continue;
        if (!target || tween->target == target->GetLifeline()) found.emplace_back(tween);
    }
    return found;
}

double NotNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

std::shared_ptr<TweenState> TweenState::Start(const Tracked& target, float seconds) {
    auto tween = std::make_shared<TweenState>();
    tween->target = target.GetLifeline();
    tween->duration = NotNegative(seconds);
    TweenRunner::Current().tweens.push_back(tween);
    return tween;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (!IsActive()) return *this;
    mState->ease = ease;
    mState->overshoot = overshoot;
    // Show prefers a curve with keys over the ease, so an old one has to go.
    mState->curve = {};
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (IsActive()) mState->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (IsActive()) mState->delay = NotNegative(seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (!IsActive()) return *this;
    // Zero would give a Length of 0 and a last loop of -1, so it counts as one.
    mState->loops = count == 0 ? 1 : count;
    mState->loopType = type;
    return *this;
}

Tween Tween::SetRelative() const {
    if (IsActive()) mState->relative = true;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (IsActive()) mState->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTimeScale(float scale) const {
    if (IsActive()) mState->timeScale = scale;
    return *this;
}

Tween Tween::From() const {
    if (!IsActive() || !mState->set) return *this;
    const Vec4 present = mState->start ? *mState->start : mState->get();
    const Vec4 given = std::exchange(mState->goal, present);
    // With a present value of 10 and a goal of 3, it starts at 3 and ends at 10; a relative goal
    // starts it at 13. The flag is cleared, or Begin would add the start to the goal again.
    mState->start = std::exchange(mState->relative, false) ? present + given : given;
    mState->set(*mState->start);
    return *this;
}

Tween Tween::From(TweenChannels start) const {
    if (!IsActive() || !mState->set) return *this;
    mState->start = start.channels;
    mState->set(start.channels);
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    if (IsActive()) mState->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    if (IsActive()) mState->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    if (IsActive()) mState->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(Callback callback) const {
    if (IsActive()) mState->onKill = std::move(callback);
    return *this;
}

Tween Tween::Pause() const {
    if (IsActive()) mState->paused = true;
    return *this;
}

Tween Tween::Play() const {
    if (IsActive()) mState->paused = false;
    return *this;
}

Tween Tween::Restart() const {
    // The delay runs again, but the start value is kept and onStart does not repeat, as started
    // stays set.
    if (IsActive()) mState->Rewind();
    return Play();
}

void Tween::Kill(bool complete) const {
    // A callback may reassign the handle that this is called on.
    const Tween self = *this;
    if (complete) self.Complete();
    if (self.IsActive()) self.mState->Kill();
}

void Tween::Complete() const {
    if (!IsActive() || mState->loops < 0 || mState->complete) return;
    // Keeps the state alive if a callback reassigns this handle. Delay 1, duration 2 and 3 loops
    // give an end of 7.
    const auto state = mState;
    const double end = state->delay + state->Length();
    // One that has been told to reach its end is on its way there, further up the stack.
    if (!state->started || state->time < end) SeekOrKill(*state, end);
}

bool Tween::IsActive() const {
    return mState && mState->IsLive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !mState->paused && !mState->complete;
}

bool Tween::IsComplete() const {
    return mState && mState->complete;
}

float Tween::Duration() const {
    return mState ? static_cast<float>(mState->Length()) : 0;
}

float Tween::Elapsed() const {
    if (!mState) return 0;
    return static_cast<float>(std::clamp(mState->time - mState->delay, 0.0, mState->Length()));
}

Wait Tween::operator co_await() const {
    return Until([self = *this] { return !self.IsActive() || self.IsComplete(); });
}

Sequence::Sequence(const Tracked& target) : Tween(TweenState::Start(target, 0)) {
    // An ease here would bend the members' clock, not a value.
    mState->ease = Ease::Linear;
}

Sequence Sequence::Append(const Tween& tween) const {
    // Append 2 s, append 3 s, then Join: the third starts at 2, beside the second, and the next
    // Append at 5 or later.
    if (IsActive()) mState->lastAppendedAt = mState->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    return IsActive() ? Insert(static_cast<float>(mState->lastAppendedAt), tween) : *this;
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    if (!IsActive() || !tween.IsActive() || tween.mState->nested || tween == *this) return *this;
    TweenState& member = *tween.mState;
    member.nested = true;
    // An endless member would make the sequence's duration infinite, so it plays once.
    member.loops = std::max(member.loops, 1);

    // The delay moves into the start: at 2, delay 0.5 and length 1 give a start of 2.5 and an end
    // of 3.5.
    const double start = NotNegative(at) + std::exchange(member.delay, 0.0);
    auto& members = mState->members;
    // Starts within a microsecond count as equal and keep the order of insertion, which absorbs
    // small float rounding.
    const auto later = std::ranges::upper_bound(members, start + 1e-6, {}, &TweenState::Member::at);
    members.insert(later, {start, tween.mState});
    mState->duration = std::max(mState->duration, start + member.Length());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (!IsActive()) return *this;
    mState->lastAppendedAt = mState->duration;
    mState->duration += NotNegative(seconds);
    return *this;
}

// Leaves lastAppendedAt alone, so a later Join still starts with the last appended tween or
// interval.
Sequence Sequence::AppendCallback(Callback callback) const {
    return InsertCallback(IsActive() ? static_cast<float>(mState->duration) : 0,
                          std::move(callback));
}

Sequence Sequence::InsertCallback(float at, Callback callback) const {
    if (!IsActive()) return *this;
    // Made without Start, so it never enters the runner's list; with zero length it completes as
    // soon as the timeline reaches it.
    auto call = std::make_shared<TweenState>();
    call->target = mState->target;
    call->onComplete = std::move(callback);
    return Insert(at, Tween(std::move(call)));
}

void KillTweens(const Tracked& target, bool complete) {
    for (const Tween& tween : RunningTweens(&target)) tween.Kill(complete);
}

void CompleteTweens(const Tracked& target) {
    for (const Tween& tween : RunningTweens(&target)) tween.Complete();
}

bool IsTweening(const Tracked& target) {
    // Paused tweens and those still in their delay count too.
    return !RunningTweens(&target).empty();
}

void KillAllTweens(bool complete) {
    for (const Tween& tween : RunningTweens(nullptr)) tween.Kill(complete);
}

float TweenTimeScale() {
    return TweenRunner::Current().timeScale;
}

void SetTweenTimeScale(float scale) {
    TweenRunner::Current().timeScale = scale;
}

}  // namespace quillmere::engine
