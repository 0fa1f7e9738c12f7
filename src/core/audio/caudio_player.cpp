/*
 * Plays sounds through one audio source for each pair of category and tag, all on this component's
 * object. SetClip makes the source; a play becomes a PlayRequest that goes through Request to
 * PlayAfterDelay, and that starts the source and, if wanted, a fade-in. Pausing, unpausing and
 * stopping share the same fades, kept in _faders with at most one running for a sound. A fade that
 * ends or is cut short calls its callback through RunPending, on which the waits in StopSounds
 * rely. Volume and mute belong to the category's channel and are passed on to its sources.
 */
#include "core/audio/caudio_player.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"

namespace quillmere::core {
namespace {

using engine::EnumName;
using engine::Format;

constexpr char kClassName[] = "CAudioPlayer";
constexpr float kLocalMusicFade = 0.3f;

void Call(const CAudioPlayer::Callback& callback) {
    if (callback) engine::Contain(callback);
}

void Trace(std::string_view message) {
    Debug::Log(Format("{0} : {1}", kClassName, message));
}

void TraceMissingSource(CAudioPlayer::Category category, const std::string& tag) {
    Trace(Format("존재하지 않는 출력원 ({0} - {1})", EnumName(category), tag));
}

void WarnNoSource(CAudioPlayer::Category category, const std::string& tag) {
    Debug::LogWarning(
        Format("{0} : {1}::{2} 출력원이 없습니다.", kClassName, EnumName(category), tag));
}

void TraceNoPauseState() {
    Trace("일시정지 여부가 없습니다.");
}

}  // namespace

QM_COMPONENT(CAudioPlayer);

// The channel remembers the mute, since SetClip gives it to sources made later. Sources are
// touched only when the value changes.
void CAudioPlayer::SetMute(Category category, bool mute) {
    Channel& channel = ChannelOf(category);
    if (std::exchange(channel.mute, mute) == mute) return;
    for (const auto& [tag, sound] : channel.sounds) {
        if (sound.source) sound.source->SetMute(mute);
    }
}

void CAudioPlayer::SetVolume(Category category, float volume) {
    Trace("SetVolume");
    Channel& channel = ChannelOf(category);
    const float old = std::exchange(channel.volume, std::clamp(volume, 0.0f, 1.0f));
    for (const auto& [tag, sound] : channel.sounds) {
        if (!sound.source) continue;
        // Keeps a source's share of the category volume, so one in the middle of a fade does not
        // jump to full. With the category going from 0.8 to 0.5, a source at 0.4 gets 0.5 * 0.4 /
        // 0.8 = 0.25. An old volume of 0 has no ratio, so the source takes the new volume.
        sound.source->SetVolume(channel.volume * (old > 0 ? sound.source->Volume() / old : 1));
    }
}

void CAudioPlayer::SetClip(Category category, Tag tag, Clip clip) {
    Channel& channel = ChannelOf(category);
    // Set even when the clip is missing: PauseCategory does nothing, not even call back, until a
    // category has been set up.
    channel.hasSourceMap = true;
    // A missing clip leaves an existing source and its clip as they are.
    if (!clip) return;
    Sound& sound = channel.sounds[tag];
    if (!sound.source) {
        // A fresh Sound also forgets the pause state of an earlier source under this tag.
        sound = {.source = GetObject().AddComponent<engine::AudioSource>()};
        sound.source->SetMute(channel.mute);
    }
    sound.source->SetClip(std::move(clip));
}

CAudioPlayer::Source CAudioPlayer::GetSource(Category category, Tag tag) const {
    const Sound* sound = ChannelOf(category).sounds.Find(tag);
    return sound ? sound->source : nullptr;
}

bool CAudioPlayer::HasAudioSource(Category category, Tag tag) const {
    return ChannelOf(category).sounds.contains(tag);
}

void CAudioPlayer::RemoveSource(Category category, Tag tag) {
    Trace("RemoveSource");
    // A fade on this source is not cancelled here. fadeVolume notices that the source is gone,
    // ends, and still calls back.
    if (const Source source = GetSource(category, tag)) source->DestroyComponent();
    ChannelOf(category).hasSourceMap = true;
    ChannelOf(category).sounds.erase(tag);
}

void CAudioPlayer::Play(Category category, Tag tag, float delay, float fadeIn, bool loop,
                        bool oneShot) {
    // A start and end of 0 mean the whole clip.
    PlaySection(category, tag, 0, 0, delay, fadeIn, loop, oneShot);
}

void CAudioPlayer::PlaySection(Category category, Tag tag, float startTime, float endTime,
                               float delay, float fadeIn, bool loop, bool oneShot) {
    Request({{category, tag}, startTime, endTime, delay, fadeIn, loop, oneShot});
}

void CAudioPlayer::PlaySfx(Tag tag, float delay, float fadeIn, bool loop, Callback onStart,
                           Callback callback) {
    Request({.id = {Category::Sfx, tag},
             .delay = delay,
             .fadeIn = fadeIn,
             .loop = loop,
             .onStart = std::move(onStart),
             .callback = std::move(callback)});
}

void CAudioPlayer::PlaySfxSection(Tag tag, float start, float end, float delay, float fadeIn,
                                  Callback onStart, Callback callback) {
    Request({.id = {Category::Sfx, tag},
             .startTime = start,
             .endTime = end,
             .delay = delay,
             .fadeIn = fadeIn,
             .onStart = std::move(onStart),
             .callback = std::move(callback)});
}

void CAudioPlayer::PlaySfxOneShot(Tag tag, float fadeIn, Callback callback) {
    Request({.id = {Category::Sfx, tag},
             .fadeIn = fadeIn,
             .oneShot = true,
             .callback = std::move(callback)});
}

// The way in for every play. Without a source it calls back at once and onStart is not called.
void CAudioPlayer::Request(PlayRequest request) {
    const auto& [category, tag] = request.id;
    const Source source = GetSource(category, tag);
    if (!source) {
        TraceMissingSource(category, tag);
        return Call(request.callback);
    }
    if (request.loop) source->SetLoop(true);

    const auto fader = _faders.find(request.id);
    // Entries stay in _faders after their fade, so this holds for a tag that has faded before and
    // is still playing: it is not started over. If a fade is running, the request is also kept,
    // and is made again once that fade has paused or stopped the sound. It is dropped if the fade
    // is cut short or ends with the sound still playing.
    if (source->IsPlaying() && !request.oneShot && fader != _faders.end()) {
        if (fader->second.task) fader->second.deferred.push_back(request);
        Trace(Format("현재 재생 중입니다. ({0})", tag));
        return Call(request.callback);
    }
    // Unmarks the pause now and not after the delay, so a sound that waits to start does not count
    // as paused.
    Mark(category, tag, false);
    StartTask(PlayAfterDelay(std::move(request), source));
}

engine::Task<> CAudioPlayer::PlayAfterDelay(PlayRequest request, Source source) {
    const float volume = GetVolume(request.id.category);
    if (request.delay > 0) co_await engine::Seconds(request.delay);
    // The source can be destroyed during the delay, for instance by ClearCategory, to which a
    // sound that waits counts as stopped.
    if (!source) co_return Call(request.callback);

    // Silent until the start, so that an ordinary fade-in rises from 0; StartFade begins at
    // whatever volume the source has.
    source->SetVolume(0);
    Call(request.onStart);
    StartSource(request, *source, volume);
    if (request.fadeIn > 0) {
        // With a fade-in the callback comes when the fade ends, otherwise right after the start.
        // In neither case does it wait for the end of the sound.
        StartFade(request.id, source, volume, request.fadeIn, AfterFade::KeepPlaying,
                  request.callback);
        co_return;
    }
    source->SetVolume(volume);
    // A fade-out left over from the tag's previous sound would end this one.
    if (!request.oneShot) CancelFade(request.id);
    Call(request.callback);
}

void CAudioPlayer::StartSource(const PlayRequest& request, engine::AudioSource& source,
                               float volume) {
    // Both times are held within the clip, and to 0 without one. For a clip of 10 seconds, a
    // section from 2 to 5 seeks to 2 and schedules the end with 3; an end of 12 becomes 10 and
    // gives 8. An end of 0 schedules nothing, so the clip plays out.
    const float length = source.Clip() ? source.Clip()->Length() : 0;
    const float start = std::clamp(request.startTime, 0.0f, length);
    const float end = std::clamp(request.endTime, 0.0f, length);
    if (request.oneShot) {
        source.SetVolume(request.fadeIn > 0 ? _primaryVolume : volume);
        source.PlayOneShot(source.Clip());
    } else {
        source.Play();
    }
    if (start > 0) source.SetPosition(start);
    if (end > 0) source.ScheduleEnd(end - start);
}

// Records whether the sound is meant to be paused and returns its source, or null for an unknown
// tag. The state has no value until the first play, pause or stop, which is why pausing a sound
// that was never played leaves a trace.
CAudioPlayer::Source CAudioPlayer::Mark(Category category, Tag tag, bool paused) {
    Sound* sound = ChannelOf(category).sounds.Find(tag);
    if (!sound) return nullptr;
    if (paused && !sound->paused.has_value()) TraceNoPauseState();
    sound->paused = paused;
    return sound->source;
}

void CAudioPlayer::Pause(Category category, Tag tag, float fade, Callback callback) {
    // Marked before the fade, so IsPaused is already true while the sound is still fading out.
    const Source source = Mark(category, tag, true);
    if (source && fade > 0) {
        return StartFade({category, tag}, source, 0, fade, AfterFade::Pause, std::move(callback));
    }
    if (source) source->Pause();
    Call(callback);
}

void CAudioPlayer::UnPause(Category category, Tag tag, float fade, Callback callback) {
    const Source source = Mark(category, tag, false);
    if (!source) return Call(callback);

    // A pause with a fade has left the source at 0, so the volume is restored even without a fade.
    // With one, it is set to 0 before the sound resumes, which keeps the first moment from being
    // loud.
    source->SetVolume(fade > 0 ? 0 : GetVolume(category));
    source->UnPause();
    if (fade > 0) {
        return StartFade({category, tag}, source, GetVolume(category), fade, AfterFade::KeepPlaying,
                         std::move(callback));
    }
    Call(callback);
}

void CAudioPlayer::Stop(Category category, Tag tag, float fade, Callback callback) {
    Trace("Stop");
    const Source source = Mark(category, tag, false);
    if (!source) {
        // An unknown tag still gets its callback below, and StopSounds counts on that.
        TraceMissingSource(category, tag);
    } else if (source->IsPlaying() && fade > 0) {
        return StartFade({category, tag}, source, 0, fade, AfterFade::Stop, std::move(callback));
    } else {
        source->Stop();
    }
    Call(callback);
}

void CAudioPlayer::StartFade(const SoundId& id, Source source, float target, float seconds,
                             AfterFade after, Callback callback) {
    Fader& fader = _faders[id];
    // What the cancelled fade calls may itself start one, and every callback must be called.
    while (fader.task) CancelFade(id);
    fader.callback = std::move(callback);
    fader.deferred.clear();
    // Callers start a fade only for more than 0 seconds, since fadeVolume divides by them.
    fader.task = StartTask(fadeVolume(id, std::move(source), target, seconds, after));
}

engine::Task<> CAudioPlayer::fadeVolume(SoundId id, Source source, float target, float seconds,
                                        AfterFade after) {
    if (!source) Trace("audioSource is null");
    const float start = source ? source->Volume() : 0;
    float elapsed = 0;
    // Waits a frame before the first step, so StartFade has stored the task before this coroutine
    // clears it. Half a second from 0.8 to 0 stands at 0.4 after 0.25 seconds. The share is capped
    // at 1, so a long last frame lands on the target and not beyond it.
    do {
        co_await engine::NextFrame();
        elapsed += engine::GetTime().delta;
        if (source) source->SetVolume(std::lerp(start, target, std::min(elapsed / seconds, 1.0f)));
    } while (source && elapsed < seconds);

    if (source && after == AfterFade::Pause) source->Pause();
    if (source && after == AfterFade::Stop) source->Stop();
    // Cleared before the callbacks run. One that starts a new fade on this sound would otherwise
    // find this task still running and try to cancel it.
    _faders.at(id).task = nullptr;
    RunPending(id, source && after != AfterFade::KeepPlaying);
}

// Ends a fade where it is: the volume stays as the last frame left it, and the source is neither
// paused nor stopped. The callback is still called, but deferred plays are dropped.
void CAudioPlayer::CancelFade(const SoundId& id) {
    const auto fader = _faders.find(id);
    if (fader == _faders.end() || !fader->second.task) return;
    std::exchange(fader->second.task, nullptr).Stop();
    RunPending(id, false);
}

void CAudioPlayer::RunPending(const SoundId& id, bool withDeferred) {
    Fader& fader = _faders.at(id);
    // Both the deferred plays and the callback are taken out of the fader before they run, so a
    // callback can start a new fade on the same sound without its data being overwritten. A
    // deferred play goes through Request again and may be deferred to that new fade.
    const std::vector<PlayRequest> deferred = std::exchange(fader.deferred, {});
    Call(std::exchange(fader.callback, nullptr));
    if (!withDeferred) return;
    for (const PlayRequest& request : deferred) Request(request);
}

// Returns a copy, so callers can go through it while callbacks add or remove sounds.
std::vector<CAudioPlayer::SoundId> CAudioPlayer::SoundsOf(Category category) const {
    std::vector<SoundId> ids;
    for (const auto& [tag, sound] : ChannelOf(category).sounds) ids.push_back({category, tag});
    return ids;
}

std::vector<CAudioPlayer::SoundId> CAudioPlayer::AllSounds() const {
    std::vector<SoundId> ids;
    for (const Category category : engine::EnumValues<Category>()) {
        std::ranges::copy(SoundsOf(category), std::back_inserter(ids));
    }
    return ids;
}

void CAudioPlayer::ApplyToAll(Operation operation, const std::vector<SoundId>& sounds, float fade,
                              const Callback& callback) {
    // The callback goes to the first sound alone, so it is called once; with a fade it comes when
    // that sound's fade is over. With no sounds it is called here.
    if (sounds.empty()) Call(callback);
    for (const SoundId& id : sounds) {
        (this->*operation)(id.category, id.tag, fade, &id == &sounds.front() ? callback : nullptr);
    }
}

engine::Task<> CAudioPlayer::StopSounds(std::vector<SoundId> sounds, float fade,
                                        Callback callback) {
    // Stop calls back once for each sound, whether it faded, was cut short or had no source, so
    // three sounds count from 3 to 0. The counter is shared because a fade's callback can outlive
    // this coroutine.
    const auto left = std::make_shared<std::size_t>(sounds.size());
    for (const SoundId& id : sounds) Stop(id.category, id.tag, fade, [left] { --*left; });
    co_await engine::Until([left] { return *left == 0; });
    Call(callback);
}

void CAudioPlayer::PauseCategory(Category category, float fade, Callback callback) {
    if (!ChannelOf(category).hasSourceMap) return;
    ApplyToAll(&CAudioPlayer::Pause, SoundsOf(category), fade, callback);
}

void CAudioPlayer::UnPauseCategory(Category category, float fade, Callback callback) {
    ApplyToAll(&CAudioPlayer::UnPause, SoundsOf(category), fade, callback);
}

void CAudioPlayer::StopCategory(Category category, float fade, Callback callback) {
    StartTask(StopSounds(SoundsOf(category), fade, std::move(callback)));
}

void CAudioPlayer::PauseAll(float fade, Callback callback) {
    ApplyToAll(&CAudioPlayer::Pause, AllSounds(), fade, callback);
}

void CAudioPlayer::UnPauseAll(float fade, Callback callback) {
    ApplyToAll(&CAudioPlayer::UnPause, AllSounds(), fade, callback);
}

void CAudioPlayer::StopAll(float fade, Callback callback) {
    StartTask(StopSounds(AllSounds(), fade, std::move(callback)));
}

bool CAudioPlayer::IsPlaying(Category category, Tag tag) const {
    const Source source = GetSource(category, tag);
    return source && source->IsPlaying();
}

bool CAudioPlayer::IsPlayingAnything(Category category) const {
    return std::ranges::any_of(ChannelOf(category).sounds,
                               [&](const auto& entry) { return IsPlaying(category, entry.first); });
}

bool CAudioPlayer::IsPaused(Category category, Tag tag) const {
    const Sound* sound = ChannelOf(category).sounds.Find(tag);
    if (!sound) {
        WarnNoSource(category, tag);
        return false;
    }
    if (!sound->paused.has_value()) TraceNoPauseState();
    return sound->paused.value_or(false);
}

bool CAudioPlayer::IsStopped(Category category, Tag tag) const {
    const bool isPaused = IsPaused(category, tag);
    // An unknown tag is neither paused nor playing, so its existence is checked too. A sound that
    // is loaded but not yet started counts as stopped.
    return HasAudioSource(category, tag) && !isPaused && !IsPlaying(category, tag);
}

float CAudioPlayer::GetLength(Category category, Tag tag) const {
    Trace("GetLength");
    const Source source = GetSource(category, tag);
    return source && source->Clip() ? source->Clip()->Length() : 0;
}

float CAudioPlayer::GetCurrentTime(Category category, Tag tag) const {
    const Source source = GetSource(category, tag);
    return source ? source->Position() : 0;
}

void CAudioPlayer::SetTime(Category category, Tag tag, float seconds) {
    if (const Source source = GetSource(category, tag)) source->SetPosition(seconds);
}

void CAudioPlayer::ClearCategory(Category category, ClearFlag flags) {
    // True when adding the flag changes nothing: with Stopped and Paused given, Playing would add
    // a bit, so playing sounds stay.
    const auto has = [flags](ClearFlag flag) { return (flags | flag) == flags; };
    // Goes through the keys and not the map, because RemoveSource erases from it.
    for (const std::string& tag : ChannelOf(category).sounds.Keys()) {
        if ((has(ClearFlag::Stopped) && IsStopped(category, tag)) ||
            (has(ClearFlag::Paused) && IsPaused(category, tag)) ||
            (has(ClearFlag::Playing) && IsPlaying(category, tag))) {
            RemoveSource(category, tag);
        }
    }
}

void CAudioPlayer::ClearAll(ClearFlag flags) {
    Trace("ClearAll");
    for (const Category category : engine::EnumValues<Category>()) {
        ClearCategory(category, flags);
        // Emptied categories count as not set up again, until the next SetClip.
        ChannelOf(category).hasSourceMap = !ChannelOf(category).sounds.empty();
    }
}

CAudioPlayer::Clip CAudioPlayer::LoadBuiltInClip(const std::string& name) {
    return engine::Assets::Current().BuiltIn().Load<engine::AudioClip>(
        Format("New/Sound/{0}", name));
}

void CAudioPlayer::LocalSoundBGM(const std::string& name) {
    const Clip clip = LoadBuiltInClip(name);
    // Checked before anything is stopped, so a missing clip leaves the current music playing.
    if (!clip) return;
    // The clip changes only after the fade-out, since changing it cuts the music off.
    const float fade = IsBgmPlaying(kMusicTag) ? kLocalMusicFade : 0;
    const auto start = [this, clip, fade] {
        SetBgm(kMusicTag, clip);
        PlayBgm(kMusicTag, 0, fade, true);
    };
    // Playing music fades out for 0.3 seconds and the new clip fades in for as long; from silence
    // both are 0 and it starts at once.
    fade > 0 ? StopBgm(kMusicTag, fade, Guard(start)) : start();
}

void CAudioPlayer::OnEnable() {
    engine::AudioOutput::Current().onConfigurationChanged.Add(
        *this, [this](bool deviceWasChanged) { OnAudioConfigurationChanged(deviceWasChanged); });
}

void CAudioPlayer::OnDisable() {
    engine::AudioOutput::Current().onConfigurationChanged.Remove(*this);
}

void CAudioPlayer::OnApplicationPause(bool paused) {
    // Pausing marks each sound through Mark, and the return goes by that mark to find what to
    // resume.
    for (const auto& [category, tag] : AllSounds()) {
        Sound& sound = ChannelOf(category).sounds.at(tag);
        if (paused && IsPlaying(category, tag)) {
            Pause(category, tag);
        } else if (!paused && sound.paused.value_or(false)) {
            // Every paused sound comes back, at its category's volume.
            UnPause(category, tag);
        }
    }
}

void CAudioPlayer::OnApplicationQuit() {
    StopAll();
    Singleton::OnApplicationQuit();
}

void CAudioPlayer::OnAudioConfigurationChanged(bool deviceWasChanged) {
    Debug::Log(Format("{0} : {1} - deviceWasChanged({2})", kClassName,
                      "OnAudioConfigurationChanged", deviceWasChanged));
    for (const auto& [category, tag] : SoundsOf(Category::Bgm)) {
        Debug::Log(Format("isPaused: {0}", IsPaused(category, tag)));
        Debug::Log(Format("isPlaying: {0}", IsPlaying(category, tag)));
        // Music that still reports as playing is started again on the new configuration; effects
        // and voices are left alone.
        if (IsPlaying(category, tag)) GetSource(category, tag)->Play();
    }
}

}  // namespace quillmere::core
