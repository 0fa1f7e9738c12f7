#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ease.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class SpriteRenderer;
namespace detail {
struct TweenState;
}

QM_ENUM(LoopType, Restart, Yoyo, Incremental);

/// A number, vector or colour that a tween moves.
struct TweenChannels {
    TweenChannels(float value) : channels(value) {}
    TweenChannels(Vec2 value) : channels(value, 0, 0) {}
    TweenChannels(Vec3 value) : channels(value, 0) {}
    TweenChannels(Color value) : channels(value.r, value.g, value.b, value.a) {}
    Vec4 channels;
};

/// A handle to a running change of a value. The tween plays from the next tween phase, also while
/// its target is hidden, reads its start value when its delay is over, and is dropped without a
/// callback when its target dies. A handle is true until then; on a dead one, calls do nothing.
/// `Guard` a callback that uses something which the target may outlive.
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int kForever = -1;

    Tween() = default;
    Tween(std::nullptr_t) {}
    explicit Tween(std::shared_ptr<detail::TweenState> state) : mState(std::move(state)) {}

    /// The default is `OutQuad`, and `Linear` for a sequence.
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    /// The curve's whole length is fitted to the duration.
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Takes the goal as an offset from the start.
    Tween SetRelative() const;
    /// Ignores the game's time scale.
    Tween SetUnscaled(bool unscaled = true) const;
    Tween SetTimeScale(float scale) const;
    /// Jumps to the goal now and goes back to the present value.
    Tween From() const;
    /// Jumps to `start` now and goes to the goal.
    Tween From(TweenChannels start) const;

    // Each replaces the earlier callback of its kind.
    Tween OnStart(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;
    /// After completion too.
    Tween OnKill(Callback callback) const;

    Tween Pause() const;
    Tween Play() const;
    /// Back to the start of a tween that is still alive.
    Tween Restart() const;
    void Kill(bool complete = false) const;
    /// Jumps to the end, running every callback on the way. An endless tween is left alone.
    void Complete() const;

    bool IsActive() const;
    bool IsPlaying() const;
    /// It reached its end, and was not killed before that.
    bool IsComplete() const;
    /// With all loops, without the delay.
    float Duration() const;
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;
    /// Waits for any kind of end.
    Wait operator co_await() const;

protected:
    std::shared_ptr<detail::TweenState> mState;

    friend class Sequence;
};

/// Tweens and callbacks on one timeline. A tween that is added belongs to the sequence: set it up
/// first, and from then on control only the sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::nullptr_t) {}
    explicit Sequence(const Tracked& target);

    Sequence Append(const Tween& tween) const;
    /// Starts with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float at, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence InsertCallback(float at, Callback callback) const;
};

/// Whatever stands for an object's transform: the object, a component, a `Ref` to either. The
/// tween's target is always the object.
struct Placed {
    Placed(Object& object) : object(object) {}
    Placed(const Transform& transform) : object(transform.GetObject()) {}
    Placed(const Component& component) : object(component.GetObject()) {}
    template <class T>
    Placed(const Ref<T>& ref) : Placed(*ref) {}
    Object& object;
};

// By target. These leave the members of a sequence alone; it has a target of its own.
void KillTweens(const Tracked& target, bool complete = false);
void CompleteTweens(const Tracked& target);
bool IsTweening(const Tracked& target);
void KillAllTweens(bool complete = false);
template <class T>
void KillTweens(const Ref<T>& target, bool complete = false) {
    if (target) KillTweens(*target, complete);
}
template <class T>
void CompleteTweens(const Ref<T>& target) {
    if (target) CompleteTweens(*target);
}

/// Multiplies the clock of every tween, the unscaled ones too.
float TweenTimeScale();
void SetTweenTimeScale(float scale);

Tween TweenValue(const Tracked& target, float from, float to, float seconds,
                 std::function<void(float)> set);
Tween TweenValue(const Tracked& target, Vec2 from, Vec2 to, float seconds,
                 std::function<void(Vec2)> set);
Tween TweenValue(const Tracked& target, Color from, Color to, float seconds,
                 std::function<void(Color)> set);
/// Starts from what `get` gives when the delay is over.
Tween TweenValue(const Tracked& target, std::function<float()> get, float to, float seconds,
                 std::function<void(float)> set);
Tween DelayedCall(const Tracked& target, float seconds, Tween::Callback callback);

Tween TweenAnchoredPosition(Placed what, Vec2 to, float seconds);
Tween TweenAnchoredX(Placed what, float to, float seconds);
Tween TweenAnchoredY(Placed what, float to, float seconds);
Tween TweenLocalPosition(Placed what, Vec2 to, float seconds);
Tween TweenLocalX(Placed what, float to, float seconds);
Tween TweenLocalY(Placed what, float to, float seconds);
Tween TweenWorldPosition(Placed what, Vec2 to, float seconds);
Tween TweenWorldX(Placed what, float to, float seconds);
Tween TweenWorldY(Placed what, float to, float seconds);
Tween TweenSizeDelta(Placed what, Vec2 to, float seconds);
Tween TweenScale(Placed what, Vec2 to, float seconds);
Tween TweenScale(Placed what, float to, float seconds);
Tween TweenScaleX(Placed what, float to, float seconds);
Tween TweenScaleY(Placed what, float to, float seconds);
/// Through every degree between the two numbers: 0 to 720 is two turns.
Tween TweenRotation(Placed what, float degrees, float seconds);
Tween TweenAngles(Placed what, Vec3 degrees, float seconds);
Tween TweenAnchorMin(Placed what, Vec2 to, float seconds);
Tween TweenAnchorMax(Placed what, Vec2 to, float seconds);
Tween TweenPivot(Placed what, Vec2 to, float seconds);

// The target of these is the component.
Tween TweenFade(Ref<CanvasGroup> group, float alpha, float seconds);
Tween TweenFade(Ref<Graphic> graphic, float alpha, float seconds);
Tween TweenFade(Ref<SpriteRenderer> sprite, float alpha, float seconds);
Tween TweenColor(Ref<Graphic> graphic, Color to, float seconds);
Tween TweenColor(Ref<SpriteRenderer> sprite, Color to, float seconds);
Tween TweenFill(Ref<Image> image, float amount, float seconds);

Tween TweenMaterialFloat(const Tracked& target, std::shared_ptr<Material> material,
                         std::string name, float to, float seconds);
Tween TweenMaterialColor(const Tracked& target, std::shared_ptr<Material> material,
                         std::string name, Color to, float seconds);

}  // namespace quillmere::engine
