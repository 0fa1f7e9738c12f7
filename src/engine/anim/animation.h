#pragma once

#include <map>

#include "engine/anim/animated.h"
#include "engine/anim/playhead.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

/// Plays one named clip at a time: `<Animation clips="In, Out" autoPlay="In"/>`.
class Animation final : public Component, public Animated, public MarkupHolder {
public:
    static void Describe(Schema<Animation>& s);

    /// Starts the clip over, from its end when its speed is negative. On a hidden object it starts
    /// when that is shown. Without such a clip it warns and returns false.
    bool Play(std::string_view name);
    /// Plays the `autoPlay` clip, else the first.
    bool Play();
    /// Plays the clip; awaiting the result waits until that clip no longer plays.
    Wait PlayToEnd(std::string_view name);
    /// Shows the clip's last moment at once, without its calls.
    void JumpToEnd(std::string_view name);
    /// Leaves everything as it is now.
    void Stop() { mPlayhead.Stop(); }

    /// False on a hidden object.
    bool IsPlaying() const { return IsActiveAndEnabled() && mPlayhead.GetClip(); }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the playing clip. Setting it shows that moment at once.
    float GetTime() const { return static_cast<float>(mPlayhead.Time()); }
    void SetTime(float seconds) { mPlayhead.Seek(seconds); }

    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
    std::shared_ptr<Clip> GetClip(std::string_view name) const;
    /// Seconds at speed 1; 0 without such a clip.
    float Length(std::string_view name) const;

    /// The player's speed multiplies that of each clip.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    float Speed(std::string_view name) const;
    void SetSpeed(std::string_view name, float speed) { mClipSpeeds[std::string(name)] = speed; }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    bool Animate(float seconds) override;
    void ReadMarkup(const Markup& component) override;
    void CheckTemplate() override;
    void PlayNamed(std::string name) { Play(name); }

    std::vector<std::shared_ptr<Clip>> mClips;
    std::string mAutoPlay;
    float mSpeed = 1;
    std::map<std::string, float, std::less<>> mClipSpeeds;
    Playhead mPlayhead;
};

}  // namespace quillmere::engine
