#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {

class AudioClip;
class Voice;

/// Plays a clip, and any number of one-shots beside it. What it reports follows the World's real
/// clock, never the device, so the game behaves the same with and without one. Hiding stops it.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& s);

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    /// Another clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return mVolume; }
    void SetVolume(float volume);
    bool IsMuted() const { return mMute; }
    void SetMute(bool mute);
    bool Loops() const { return mLoop; }
    void SetLoop(bool loop);
    /// Seconds into the clip. A position given while stopped is where the next play starts.
    float Position() const;
    void SetPosition(float seconds);

    /// Also true while only one-shots sound, or a scheduled start is pending.
    bool IsPlaying() const { return !mPaused && (mMain || !mOneShots.empty()); }

    /// Starts the clip, again from the beginning if it was playing or paused.
    void Play() { PlayScheduled(0); }
    /// Both count real seconds from now, and stand still during a pause.
    void PlayScheduled(double delay);
    void ScheduleEnd(double seconds);
    void PlayOneShot(std::shared_ptr<AudioClip> clip);

    // These three cover the one-shots too.
    void Pause();
    void UnPause();
    void Stop();

    void OnFieldsChanged() override { SteerVoices(); }

private:
    struct Playback {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        double delay = 0;
        std::optional<double> timeLeft;
        std::shared_ptr<Voice> voice;

        /// False once it has ended.
        bool Advance(double seconds, bool loop);
        void Silence();
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnLateUpdate() override;

    void CatchUp();
    void StopMain();
    void StartVoice(Playback& playback, bool loop) const;
    void SteerVoices();
    float Gain() const { return mMute ? 0 : mVolume; }

    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1;
    bool mMute = false;
    bool mLoop = false;
    bool mPlayOnEnable = false;

    std::optional<Playback> mMain;
    std::vector<Playback> mOneShots;
    bool mPaused = false;
    double mStartPosition = 0;
    double mCaughtUpTo = 0;
};

}  // namespace quillmere::engine
