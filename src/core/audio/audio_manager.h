#pragma once

#include <map>
#include <string>

#include "core/audio/caudio_player.h"
#include "core/enums.h"
#include "core/singleton.h"

namespace quillmere::core {

/// How the game plays sound: one music track, effects and voices by clip name, and the built-in
/// interface sounds. Every play applies the player's sound settings. A missing clip plays nothing.
class AudioManager final : public Singleton<AudioManager> {
public:
    using Callback = CAudioPlayer::Callback;
    using Category = CAudioPlayer::Category;

    /// An effect from the bundles. A name containing "_loop" loops.
    static void AudioPlay(const std::string& audioID, float delay = 0, bool overlap = true);
    static void AudioPause(float fade = 0, Callback callback = {});
    static void AudioUnPause(float fade = 0, Callback callback = {});
    static void AudioStop(float fade = 0, Callback callback = {});

    /// With `force`, playing music fades out first; without, the new track takes over at once.
    static void AudioPlayMusic(const std::string& audioID, float fadeOutTime = 0,
                               float fadeInTime = 0, bool force = false);
    static void AudioPauseMusic(float fade = 0, Callback callback = {});
    static void AudioUnPauseMusic(float fade = 0, Callback callback = {});
    static void AudioStopMusic(float fade = 0, Callback callback = {});

    /// Voices exist in the Korean service only.
    static void AudioPlayVoice(const std::string& audioID, float startTime = 0, float endTime = 0,
                               float fadeOutTime = 0, float fadeInTime = 0);
    static void AudioPauseVoice(float fade = 0, Callback callback = {});
    static void AudioUnPauseVoice(float fade = 0, Callback callback = {});
    static void AudioStopVoice(float fade = 0, Callback callback = {});

    static void AudioPauseCategory(Category category, float fade = 0, Callback callback = {});
    static void AudioUnPauseCategory(Category category, float fade = 0, Callback callback = {});
    /// Also destroys the stopped sources, before it calls back.
    static void AudioStopCategory(Category category, float fade = 0, Callback callback = {});

    /// Dropped when it comes within 0.1 seconds of another interface sound.
    static void LocalAudioPlay(Enums::LocalSoundType type, float delay = 0, bool overlap = true);
    static void LocalAudioPlayMusic(const std::string& audioID, float fadeOutTime = 0,
                                    float fadeInTime = 0, bool force = false);
    static void LocalSoundStop();

    static void SetMusic(bool on);
    static void SetSound(bool on);
    static void SetVoice(bool on);
    /// The player's setting, whatever is muted at the moment.
    static bool IsSwitchedOn(Category category);
    static bool IsMusicEnabled();
    static void SetAudioVolume(Category category, float volume);
    static float GetAudioItemLength(Category category, const std::string& audioID);

private:
    engine::Task<> ReleaseRepeatGuard();

    bool isFadeStoped = false;
    bool mCheck = false;
    std::map<std::string, CAudioPlayer::Clip> audioList;
};

}  // namespace quillmere::core
