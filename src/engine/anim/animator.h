#pragma once

#include <deque>

#include "engine/anim/animated.h"
#include "engine/anim/machine.h"
#include "engine/anim/playhead.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

/// Where one layer of an animator is. The default is what a hidden animator, or a layer that does
/// not exist, reports: nameless and finished.
struct AnimatorState {
    std::string name;
    std::string clipName;
    /// Seconds at speed 1.
    float length = 0;
    /// 1 at the end of the clip, and growing from there. A state without a length is at 1.
    float normalizedTime = 1;
    bool loop = false;
};

/// Runs a state machine: `<Animator machine="Phone"/>`. It starts over whenever it is shown.
class Animator final : public Component, public Animated, public MarkupHolder {
public:
    static void Describe(Schema<Animator>& s);

    // A parameter that the machine lacks is ignored, and reads as zero.
    /// Ignored while hidden. See docs/animation.md for how long a trigger stays set.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { SetInteger(name, 0); }
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    void SetBool(std::string_view name, bool value) { SetInteger(name, value); }
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    bool HasParameter(std::string_view name) const;

    /// Starts that state over, on the first layer that has it.
    void Play(const std::string& state);
    /// Runs a step now, besides that of the frame.
    void Advance(float seconds);

    int LayerCount() const { return mMachine ? static_cast<int>(mMachine->layers.size()) : 0; }
    /// -1 when there is no such layer.
    int LayerIndex(std::string_view name) const;
    /// When the parameters already call for another state, this is the start of that one, so a
    /// poll is right in whichever phase of the frame it asks.
    AnimatorState GetState(int layer = 0) const;
    /// The state loops or has not reached its end.
    bool IsPlaying(int layer = 0) const;
    /// Something to await: until that layer no longer plays.
    Wait Finished(int layer = 0);
    /// Of the last clip of that name; 0 when there is none.
    float ClipLength(std::string_view name) const;

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    const std::shared_ptr<Machine>& GetMachine() const { return mMachine; }
    /// Starts over with that machine.
    void SetMachine(std::shared_ptr<Machine> machine);
    /// Starts over with `replacement` in place of the clip of that name, on this animator alone.
    void OverrideClip(std::string_view name, const std::shared_ptr<Clip>& replacement);

private:
    struct LayerRun {
        std::size_t state = 0;
        Playhead playhead;
    };

    void OnEnable() override;
    void OnDisable() override { Reset(); }
    bool Animate(float seconds) override;
    void ReadMarkup(const Markup& component) override;
    void CheckTemplate() override;

    void Reset();
    int ValueOf(std::size_t parameter) const;
    void Enter(std::size_t layer, std::size_t state);
    bool HasEnded(std::size_t layer) const;
    bool IsOpen(const Machine::Transition& way, std::size_t layer) const;
    const Machine::Transition* DueTransition(std::size_t layer) const;
    bool TakeDueTransitions();
    void PlayLayer(std::size_t layer, double seconds);
    void DropTriggers();

    std::shared_ptr<Machine> mMachine;
    float mSpeed = 1;
    /// Empty until something is set. A set trigger holds its place in the order of setting.
    std::vector<int> mValues;
    int mTriggerCount = 0;
    /// Never shrinks, since a clip may reset the animator from inside one of these.
    std::deque<LayerRun> mLayers;
    bool mRunning = false;
};

}  // namespace quillmere::engine
