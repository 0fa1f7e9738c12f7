/*
 * Declares a player that addresses each sound by category and tag. Volume and mute belong to a
 * whole category and sit in its Channel, beside the map that holds the Sound of each tag. SetClip
 * comes before Play, since it makes the tag's source. A play travels as one PlayRequest and a fade
 * lives in a Fader under the sound's SoundId, so both can go on over game time after the call
 * returns. The Bgm, Sfx and Voice methods fill in the category and their own defaults.
 */
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/enum_names.h"
#include "engine/base/ordered_map.h"

namespace quillmere::engine {
class AudioClip;
class AudioSource;
}  // namespace quillmere::engine

namespace quillmere::core {

/// Owns every playing sound: one source for each tag of a category, with volumes, mutes and fades.
/// Fades and delays follow game time. A missing source is never an error, and callbacks still run.
class CAudioPlayer final : public Singleton<CAudioPlayer> {
public:
    // The numbers are the indexes into mChannels, so they must run from 0 without gaps, and a
    // fourth category needs a larger array there.
    QM_NESTED_ENUM(Category, Bgm = 0, Sfx = 1, Voice = 2);
    enum class ClearFlag { Stopped = 1, Paused = 2, Playing = 4, All = 255 };
    // Stopped | Playing gives 1 | 4 = 5, which matches no enumerator, so a combined value has to
    // be tested bit by bit and not compared with a single name.
    friend constexpr ClearFlag operator|(ClearFlag a, ClearFlag b) {
        return static_cast<ClearFlag>(static_cast<int>(a) | static_cast<int>(b));
    }

    using Callback = std::function<void()>;
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Ref<engine::AudioSource>;
    using Tag = const std::string&;

    // Passing this as a Tag builds a temporary std::string that lives until the end of the call;
    // whatever needs the tag later has to copy it, as SoundId does.
    static constexpr char kMusicTag[] = "BGM";

    bool IsMute(Category category) const { return ChannelOf(category).mute; }
    void SetMute(Category category, bool mute);
    // Volume and mute are separate fields, so a muted category still reports its volume: at 0.5
    // with mute on, this returns 0.5.
    float GetVolume(Category category) const { return ChannelOf(category).volume; }
    void SetVolume(Category category, float volume);

    /// Makes the tag's source when it has none. No clip changes nothing.
    void SetClip(Category category, Tag tag, Clip clip);
    Source GetSource(Category category, Tag tag) const;
    bool HasAudioSource(Category category, Tag tag) const;
    void RemoveSource(Category category, Tag tag);

    void Play(Category category, Tag tag, float delay = 0, float fadeIn = 0, bool loop = false,
              bool oneShot = false);
    void PlaySection(Category category, Tag tag, float startTime, float endTime, float delay = 0,
                     float fadeIn = 0, bool loop = false, bool oneShot = false);
    // Pause, UnPause and Stop share one signature, which lets an Operation point to any of them.
    // The default callback is an empty std::function, and calling that throws
    // std::bad_function_call, so it has to be tested before it is run.
    void Pause(Category category, Tag tag, float fade = 0, Callback callback = {});
    void UnPause(Category category, Tag tag, float fade = 0, Callback callback = {});
    void Stop(Category category, Tag tag, float fade = 0, Callback callback = {});

    /// A category that never had a clip or a removal does not call back.
    void PauseCategory(Category category, float fade = 0, Callback callback = {});
    void UnPauseCategory(Category category, float fade = 0, Callback callback = {});
    /// Calls back when the last source has stopped.
    void StopCategory(Category category, float fade = 0, Callback callback = {});
    void PauseAll(float fade = 0, Callback callback = {});
    void UnPauseAll(float fade = 0, Callback callback = {});
    void StopAll(float fade = 0, Callback callback = {});

    bool IsPlaying(Category category, Tag tag) const;
    bool IsPlayingAnything(Category category) const;
    bool IsPaused(Category category, Tag tag) const;
    bool IsStopped(Category category, Tag tag) const;
    float GetLength(Category category, Tag tag) const;
    float GetCurrentTime(Category category, Tag tag) const;
    void SetTime(Category category, Tag tag, float seconds);

    /// Destroys the sources whose state is among the flags.
    void ClearCategory(Category category, ClearFlag flags);
    void ClearAll(ClearFlag flags);

    /// Changes to a built-in music clip, with short fades when music is playing.
    void LocalSoundBGM(const std::string& name);
    static Clip LoadBuiltInClip(const std::string& name);

    // The same operations with the category filled in.

    bool isBgmMute() const { return IsMute(Category::Bgm); }
    void SetBgmMute(bool mute) { SetMute(Category::Bgm, mute); }
    float volumeBgm() const { return GetVolume(Category::Bgm); }
    void SetVolumeBgm(float volume) { SetVolume(Category::Bgm, volume); }
    void SetBgm(Tag tag, Clip clip) { SetClip(Category::Bgm, tag, std::move(clip)); }
    Source GetBgm(Tag tag) const { return GetSource(Category::Bgm, tag); }
    bool HasBgm(Tag tag) const { return HasAudioSource(Category::Bgm, tag); }
    void RemoveBgm(Tag tag) { RemoveSource(Category::Bgm, tag); }
    bool IsBgmPlaying(Tag tag) const { return IsPlaying(Category::Bgm, tag); }
    void ClearBgm(ClearFlag flags) { ClearCategory(Category::Bgm, flags); }
    // Music loops unless the caller says otherwise, whereas Play's own default is a single run.
    void PlayBgm(Tag tag, float delay = 0, float fadeIn = 0, bool loop = true) {
        Play(Category::Bgm, tag, delay, fadeIn, loop);
    }
    void PlayBgmSection(Tag tag, float start, float end, float delay = 0, float fadeIn = 0,
                        bool loop = true) {
        PlaySection(Category::Bgm, tag, start, end, delay, fadeIn, loop);
    }
    void StopBgm(Tag tag, float fade = 0, Callback done = {}) {
        Stop(Category::Bgm, tag, fade, done);
    }
    void PauseBgmAll(float fade = 0, Callback done = {}) {
        PauseCategory(Category::Bgm, fade, done);
    }
    void UnPauseBgmAll(float fade = 0, Callback done = {}) {
        UnPauseCategory(Category::Bgm, fade, done);
    }
    void StopBgmAll(float fade = 0, Callback done = {}) { StopCategory(Category::Bgm, fade, done); }

    bool isSfxMute() const { return IsMute(Category::Sfx); }
    void SetSfxMute(bool mute) { SetMute(Category::Sfx, mute); }
    float volumeSfx() const { return GetVolume(Category::Sfx); }
    void SetVolumeSfx(float volume) { SetVolume(Category::Sfx, volume); }
    void SetSfx(Tag tag, Clip clip) { SetClip(Category::Sfx, tag, std::move(clip)); }
    Source GetSfx(Tag tag) const { return GetSource(Category::Sfx, tag); }
    bool HasSfx(Tag tag) const { return HasAudioSource(Category::Sfx, tag); }
    void RemoveSfx(Tag tag) { RemoveSource(Category::Sfx, tag); }
    bool IsSfxPlaying(Tag tag) const { return IsPlaying(Category::Sfx, tag); }
    void ClearSfx(ClearFlag flags) { ClearCategory(Category::Sfx, flags); }
    /// `callback` runs once the sound has reached its volume, not when it ends.
    void PlaySfx(Tag tag, float delay = 0, float fadeIn = 0, bool loop = false,
                 Callback onStart = {}, Callback callback = {});
    void PlaySfxSection(Tag tag, float start, float end, float delay = 0, float fadeIn = 0,
                        Callback onStart = {}, Callback callback = {});
    void PlaySfxOneShot(Tag tag, float fadeIn = 0, Callback callback = {});
    void StopSfx(Tag tag, float fade = 0, Callback done = {}) {
        Stop(Category::Sfx, tag, fade, done);
    }
    void PauseSfxAll(float fade = 0, Callback done = {}) {
        PauseCategory(Category::Sfx, fade, done);
    }
    void UnPauseSfxAll(float fade = 0, Callback done = {}) {
        UnPauseCategory(Category::Sfx, fade, done);
    }
    void StopSfxAll(float fade = 0, Callback done = {}) { StopCategory(Category::Sfx, fade, done); }

    bool isVoiceMute() const { return IsMute(Category::Voice); }
    void SetVoiceMute(bool mute) { SetMute(Category::Voice, mute); }
    float volumeVoice() const { return GetVolume(Category::Voice); }
    void SetVolumeVoice(float volume) { SetVolume(Category::Voice, volume); }
    void SetVoice(Tag tag, Clip clip) { SetClip(Category::Voice, tag, std::move(clip)); }
    Source GetVoice(Tag tag) const { return GetSource(Category::Voice, tag); }
    bool HasVoice(Tag tag) const { return HasAudioSource(Category::Voice, tag); }
    void RemoveVoice(Tag tag) { RemoveSource(Category::Voice, tag); }
    bool IsVoicePlaying(Tag tag) const { return IsPlaying(Category::Voice, tag); }
    void ClearVoice(ClearFlag flags) { ClearCategory(Category::Voice, flags); }
    // There is no loop argument here, so Play's default of false applies.
    void PlayVoice(Tag tag, float delay = 0, float fadeIn = 0) {
        Play(Category::Voice, tag, delay, fadeIn);
    }
    void PlayVoiceSection(Tag tag, float start, float end, float delay = 0, float fadeIn = 0) {
        PlaySection(Category::Voice, tag, start, end, delay, fadeIn);
    }
    void StopVoice(Tag tag, float fade = 0, Callback done = {}) {
        Stop(Category::Voice, tag, fade, done);
    }
    void PauseVoiceAll(float fade = 0, Callback done = {}) {
        PauseCategory(Category::Voice, fade, done);
    }
    void UnPauseVoiceAll(float fade = 0, Callback done = {}) {
        UnPauseCategory(Category::Voice, fade, done);
    }
    void StopVoiceAll(float fade = 0, Callback done = {}) {
        StopCategory(Category::Voice, fade, done);
    }

private:
    static constexpr float _primaryVolume = 0.5f;

    struct Sound {
        Source source;
        /// None until the source is first played or stopped.
        std::optional<bool> paused;
    };
    struct Channel {
        float volume = _primaryVolume;
        bool mute = false;
        // Kept apart from whether sounds is empty, so that a channel whose sources are all gone
        // can still be told from one that was never used.
        bool hasSourceMap = false;
        engine::OrderedMap<std::string, Sound> sounds;
    };
    // The defaulted comparison orders by category first and tag second, so {Bgm, "z"} sorts before
    // {Sfx, "a"}. The same tag in two categories is two different sounds, each with its own fader.
    struct SoundId {
        Category category;
        std::string tag;
        auto operator<=>(const SoundId&) const = default;
    };
    // Holds its strings and functions by value, so a request can wait out a delay or sit in
    // Fader::deferred after the caller's own objects are gone.
    struct PlayRequest {
        SoundId id;
        float startTime = 0;
        float endTime = 0;
        float delay = 0;
        float fadeIn = 0;
        bool loop = false;
        bool oneShot = false;
        Callback onStart;
        Callback callback;
    };
    // Says what becomes of the source when a fade reaches its target. The target alone cannot
    // tell, since a fade to 0 may end in a pause or in a stop.
    enum class AfterFade { KeepPlaying, Pause, Stop };
    /// Made by a tag's first fade and kept for the run.
    struct Fader {
        engine::TaskHandle task;
        Callback callback;
        /// Plays that were asked for while the tag played; they follow a fade to pause or stop.
        std::vector<PlayRequest> deferred;
    };
    using Operation = void (CAudioPlayer::*)(Category, Tag, float, Callback);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // Not an override, so unlike the four methods above it is not reached through the base class's
    // virtual calls and has to be connected or called by name.
    void OnAudioConfigurationChanged(bool deviceWasChanged);

    // The range check of at() makes a category outside 0 to 2 throw std::out_of_range instead of
    // reaching past the array.
    Channel& ChannelOf(Category category) { return mChannels.at(static_cast<int>(category)); }
    const Channel& ChannelOf(Category category) const {
        return mChannels.at(static_cast<int>(category));
    }
    Source Mark(Category category, Tag tag, bool paused);
    // Returns copies of the ids, so the list stays intact when an operation or a callback adds or
    // removes sources while it is walked.
    std::vector<SoundId> SoundsOf(Category category) const;
    std::vector<SoundId> AllSounds() const;
    // Default arguments are not part of a member pointer's type, so a call through the operation
    // has to pass all four arguments, fade and callback included.
    void ApplyToAll(Operation operation, const std::vector<SoundId>& sounds, float fade,
                    const Callback& callback);
    // The ids and the callback come by value because the task can outlast the call that started
    // it; a reference could then point to something already destroyed.
    engine::Task<> StopSounds(std::vector<SoundId> sounds, float fade, Callback callback);

    void Request(PlayRequest request);
    // The source is passed beside the request because the id only names a tag, and after the delay
    // that tag may hold another source or none.
    engine::Task<> PlayAfterDelay(PlayRequest request, Source source);
    void StartSource(const PlayRequest& request, engine::AudioSource& source, float volume);

    void StartFade(const SoundId& id, Source source, float target, float seconds, AfterFade after,
                   Callback callback);
    // Takes no callback, unlike StartFade; the Fader has the place where one is held while the
    // fade runs.
    engine::Task<> fadeVolume(SoundId id, Source source, float target, float seconds,
                              AfterFade after);
    void CancelFade(const SoundId& id);
    void RunPending(const SoundId& id, bool withDeferred);

    std::array<Channel, 3> mChannels;
    // Separate from the channels' sounds, so erasing a Sound does not by itself erase its Fader. A
    // std::map also keeps a reference to one Fader valid while others are added.
    std::map<SoundId, Fader> _faders;
};

}  // namespace quillmere::core
