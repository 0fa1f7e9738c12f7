/*
 * Turns the game's requests for sound into calls on CAudioPlayer, which owns the sources. A play
 * finds or loads its clip, hands it to the player under a tag, starts it, and then mutes or
 * unmutes the category by the stored setting. Music and voices may have to wait for a fade-out
 * first; a turn counter for each category decides whether the waiting play is still wanted when
 * the fade calls back. Stops raise the same counter, so a stopped category is not started again by
 * an older request.
 */
#include "core/audio/audio_manager.h"

#include "core/debug.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/data_manager.h"

namespace quillmere::core {
namespace {

using Category = CAudioPlayer::Category;
using ClipLoader = CAudioPlayer::Clip (*)(const std::string&);

constexpr float kRepeatGuardSeconds = 0.1f;

/// Counts, for each category, the requests that overrule a play still waiting for a fade-out.
engine::WorldLocal<std::map<Category, int>> sTurns;

int NextTurn(Category category) {
    return ++(*sTurns)[category];
}

/// A fade-out that is cut short still calls back, which must not undo the request that cut it.
CAudioPlayer::Callback UnlessOverruled(Category category, CAudioPlayer::Callback start) {
    // The turn is taken here, before the caller hands the callback to a stop. If this request gets
    // turn 5 and a later one turn 6, cutting the first fade short runs this callback with 5
    // against 6, and nothing starts. The entry exists by then, because NextTurn made it.
    return [category, turn = NextTurn(category), start = std::move(start)] {
        if (sTurns->at(category) == turn) start();
    };
}

CAudioPlayer& Player() {
    return CAudioPlayer::Instance();
}

// The mute is kept by the channel, so sources made later, after a fade-out for example, get it
// too.
void ApplySetting(Category category) {
    Player().SetMute(category, !AudioManager::IsSwitchedOn(category));
}

CAudioPlayer::Clip LoadBundleClip(const std::string& name) {
    return session::AssetManager::Instance().getObject<engine::AudioClip>(name);
}

void PlayEffect(const std::string& name, float delay, bool overlap) {
    const bool loop = engine::Contains(name, "_loop");
    // A one-shot takes neither a delay nor a loop, so a request with either goes through the
    // ordinary play even when overlap is allowed.
    if (overlap && delay == 0 && !loop) {
        Player().PlaySfxOneShot(name);
    } else {
        Player().PlaySfx(name, delay, 0, loop);
    }
    ApplySetting(Category::Sfx);
}

void ChangeMusic(ClipLoader load, const std::string& name, float fadeOut, float fadeIn,
                 bool force) {
    // Runs at once or at the end of a fade-out. A missing clip returns before the turn is raised,
    // so without force the current track plays on. Raising the turn overrules an older play that
    // still waits, which would otherwise replace this track when its fade ends.
    const auto start = [load, name, fadeIn] {
        CAudioPlayer::Clip clip = load(name);
        if (!clip) return;
        NextTurn(Category::Bgm);
        Player().SetBgm(CAudioPlayer::kMusicTag, std::move(clip));
        Player().PlayBgm(CAudioPlayer::kMusicTag, 0, fadeIn, true);
    };
    if (force && Player().IsBgmPlaying(CAudioPlayer::kMusicTag)) {
        Player().StopBgm(CAudioPlayer::kMusicTag, fadeOut, UnlessOverruled(Category::Bgm, start));
    } else {
        start();
    }
    ApplySetting(Category::Bgm);
}

}  // namespace

QM_COMPONENT(AudioManager);

void AudioManager::AudioPlay(const std::string& audioID, float delay, bool overlap) {
    // Loads the clip when the player has no source under this name, which is again the case after
    // AudioStop has cleared it.
    if (!Player().HasSfx(audioID)) Player().SetSfx(audioID, LoadBundleClip(audioID));
    PlayEffect(audioID, delay, overlap);
}

void AudioManager::AudioPlayMusic(const std::string& audioID, float fadeOutTime, float fadeInTime,
                                  bool force) {
    // The last music stop had a fade. Stopping again with a fade of 0 ends what may still be
    // fading and resets the flag, so later plays skip this.
    if (Instance().isFadeStoped) AudioStopMusic();
    ChangeMusic(&LoadBundleClip, audioID, fadeOutTime, fadeInTime, force);
}

void AudioManager::LocalAudioPlayMusic(const std::string& audioID, float fadeOutTime,
                                       float fadeInTime, bool force) {
    ChangeMusic(&CAudioPlayer::LoadBuiltInClip, audioID, fadeOutTime, fadeInTime, force);
}

void AudioManager::AudioPlayVoice(const std::string& audioID, float startTime, float endTime,
                                  float fadeOutTime, float fadeInTime) {
    Debug::Log(engine::Format("{0} : {1}", "AudioManager", "AudioPlayVoice"));
    if (session::CacheDataManager::Instance().isGlobal()) return;

    const auto start = [audioID, startTime, endTime, fadeInTime] {
        Player().SetVoice(audioID, LoadBundleClip(audioID));
        Player().PlayVoiceSection(audioID, startTime, endTime, 0, fadeInTime);
    };
    // A voice that is already playing fades out before it starts over. Otherwise the new voice
    // starts at once, while the others fade out; they are told to stop first, before the new one
    // plays.
    if (Player().IsVoicePlaying(audioID)) {
        Player().StopVoice(audioID, fadeOutTime, UnlessOverruled(Category::Voice, start));
    } else {
        NextTurn(Category::Voice);
        Player().StopVoiceAll(fadeOutTime);
        start();
    }
    ApplySetting(Category::Voice);
}

void AudioManager::LocalAudioPlay(Enums::LocalSoundType type, float delay, bool overlap) {
    AudioManager& self = Instance();
    // The guard is taken before the clip is looked up, so a missing clip also blocks for the
    // interval. Dropped calls do not extend it: of sounds at 0, 0.05 and 0.15 seconds, the first
    // and third play.
    if (std::exchange(self.mCheck, true)) return;
    self.StartAsync(self.ReleaseRepeatGuard());

    const std::string name = engine::EnumName(type);
    // A failed load is cached as well, so a missing clip is looked up once and afterwards just
    // logged.
    const auto [cached, isNew] = self.audioList.try_emplace(name);
    if (isNew) cached->second = CAudioPlayer::LoadBuiltInClip(name);
    if (!cached->second) return Debug::Log("오디오 클립이 없습니다.");

    Player().SetSfx(name, cached->second);
    PlayEffect(name, delay, overlap);
}

engine::Task<> AudioManager::ReleaseRepeatGuard() {
    co_await engine::Seconds(kRepeatGuardSeconds);
    mCheck = false;
}

void AudioManager::LocalSoundStop() {
    // Screens call this as they close, which they also do when the game ends.
    if (!engine::World::Current().IsEnding()) Player().StopSfxAll();
}

void AudioManager::AudioStopCategory(Category category, float fade, Callback callback) {
    // While the world ends nothing is stopped and the callback is not called.
    if (engine::World::Current().IsEnding()) return;
    // Must come before the stop, which can cut a fade short and so run the callback of a play that
    // waits for it.
    NextTurn(category);
    Player().StopCategory(category, fade, [category, callback = std::move(callback)] {
        // Clears by the state at this moment, so a sound of the category that began playing during
        // the fade keeps its source.
        Player().ClearCategory(category, CAudioPlayer::ClearFlag::Stopped);
        if (callback) callback();
    });
}

void AudioManager::AudioStopMusic(float fade, Callback callback) {
    if (engine::World::Current().IsEnding()) return;
    Instance().isFadeStoped = fade > 0;
    AudioStopCategory(Category::Bgm, fade, std::move(callback));
}

void AudioManager::AudioStop(float fade, Callback callback) {
    AudioStopCategory(Category::Sfx, fade, std::move(callback));
}

void AudioManager::AudioStopVoice(float fade, Callback callback) {
    AudioStopCategory(Category::Voice, fade, std::move(callback));
}

void AudioManager::AudioPauseCategory(Category category, float fade, Callback callback) {
    Player().PauseCategory(category, fade, std::move(callback));
}

void AudioManager::AudioPause(float fade, Callback callback) {
    AudioPauseCategory(Category::Sfx, fade, std::move(callback));
}

void AudioManager::AudioPauseMusic(float fade, Callback callback) {
    AudioPauseCategory(Category::Bgm, fade, std::move(callback));
}

void AudioManager::AudioPauseVoice(float fade, Callback callback) {
    AudioPauseCategory(Category::Voice, fade, std::move(callback));
}

void AudioManager::AudioUnPauseCategory(Category category, float fade, Callback callback) {
    Player().UnPauseCategory(category, fade, std::move(callback));
}

void AudioManager::AudioUnPause(float fade, Callback callback) {
    AudioUnPauseCategory(Category::Sfx, fade, std::move(callback));
}

void AudioManager::AudioUnPauseMusic(float fade, Callback callback) {
    AudioUnPauseCategory(Category::Bgm, fade, std::move(callback));
}

void AudioManager::AudioUnPauseVoice(float fade, Callback callback) {
    AudioUnPauseCategory(Category::Voice, fade, std::move(callback));
}

void AudioManager::SetMusic(bool on) {
    // Changes the mute but not the stored setting; the next music play applies that setting again.
    Player().SetBgmMute(!on);
}

void AudioManager::SetSound(bool on) {
    Player().SetSfxMute(!on);
}

void AudioManager::SetVoice(bool on) {
    Player().SetVoiceMute(!on);
}

bool AudioManager::IsSwitchedOn(Category category) {
    // The category's number is the index, so the order of the enum must match the order of the
    // stored settings.
    return session::DataManager::mSetting().at(static_cast<std::size_t>(category)) > 0;
}

bool AudioManager::IsMusicEnabled() {
    // Reads the mute in force, which SetMusic can make differ from the stored setting.
    return !Player().isBgmMute();
}

void AudioManager::SetAudioVolume(Category category, float volume) {
    Player().SetVolume(category, volume);
}

float AudioManager::GetAudioItemLength(Category category, const std::string& audioID) {
    return Player().GetLength(category, audioID);
}

}  // namespace quillmere::core
