#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/tween.h"

namespace quillmere::engine::detail {

/// What a `Tween` is a handle to: a value on its way, or a timeline of other tweens.
struct TweenState {
    struct Member {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    /// Makes one and puts it on the world's list.
    static std::shared_ptr<TweenState> Start(const Tracked& target, float seconds);

    bool IsLive() const { return !killed && target.IsAlive(); }
    double Length() const { return loops < 0 ? INFINITY : duration * loops; }
    /// Moves to a time that counts the delay, passing through every loop on the way.
    void Seek(double to);
    /// Shows the start again, without callbacks.
    void Rewind();
    void Kill();
    /// Lets go of what the callbacks hold. Not while one of them may be running.
    void Release();

    Lifeline target;
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    Curve curve;
    float timeScale = 1;
    bool unscaled = false;
    bool relative = false;

    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    std::optional<Vec4> start;
    Vec4 goal{0};

    /// In order of their start.
    std::vector<Member> members;
    double lastAppendedAt = 0;

    Tween::Callback onStart, onUpdate, onComplete, onKill;

    double time = 0;
    std::int64_t loop = 0;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool killed = false;
    bool nested = false;

private:
    void Begin();
    void Show(double position);
    void ShowValue(float progress) const;
    void ShowMembers(double position);
    void ShowMembersAt(double position);
    void RewindMembers();
    void Call(const Tween::Callback& callback) const;

    double mShownPosition = 0;
    bool mInUpdate = false;
};

}  // namespace quillmere::engine::detail
