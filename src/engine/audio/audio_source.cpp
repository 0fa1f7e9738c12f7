/*
 * Keeps each sound's position by the clock and attaches a voice to it only when there is a device
 * to hear it. CatchUp charges the time since its last call to the main playback and the one-shots,
 * so it has to run before a change to the pause state, the position or the scheduled end. Setters
 * pass changes on to running voices, while OnLateUpdate opens the voices that are still lacking.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

QM_COMPONENT(AudioSource);

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::mClip);
    s.Field("volume", &AudioSource::mVolume);
    s.Field("mute", &AudioSource::mMute);
    s.Field("loop", &AudioSource::mLoop);
    s.Field("playOnEnable", &AudioSource::mPlayOnEnable);
    QM_METHOD(Play);
    QM_METHOD(Stop);
}

bool AudioSource::Playback::Advance(double seconds, bool loop) {
    // The time left also runs during the delay: with a delay of 3 s and an end after 2 s, the
    // playback ends unheard.
    if (timeLeft && (*timeLeft -= seconds) <= 0) {
        Silence();
        return false;
    }
    // Only the time beyond the delay moves the position. With 0.010 s to wait and 0.016 s gone by,
    // the clip is already 0.006 s in.
    const double waited = std::min(delay, seconds);
    delay -= waited;
    position += seconds - waited;
    if (loop) position = std::fmod(position, clip->Length());
    // At the clip's end the voice is left to play out: the device is a buffer behind.
    return position < clip->Length();
}

void AudioSource::Playback::Silence() {
    // Letting go of the voice lets the mixer fade it out alone, and makes room for StartVoice to
    // open a new one.
    if (voice) std::exchange(voice, nullptr)->stopped = true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == mClip) return;
    StopMain();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN fails the comparison and becomes 0, as negative values do.
    mVolume = volume > 0 ? std::min(volume, 1.0f) : 0;
    SteerVoices();
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    SteerVoices();
}

void AudioSource::SetLoop(bool loop) {
    mLoop = loop;
    SteerVoices();
}

float AudioSource::Position() const {
    return static_cast<float>(mMain ? mMain->position : mStartPosition);
}

void AudioSource::SetPosition(float seconds) {
    CatchUp();
    const double position = mClip && seconds > 0 ? std::min(seconds, mClip->Length()) : 0;
    if (mMain) {
        mMain->Silence();
        mMain->position = position;
    } else {
        mStartPosition = position;
    }
}

void AudioSource::PlayScheduled(double delay) {
    if (!mClip || !IsActiveAndEnabled()) return;
    UnPause();
    // Read before StopMain resets it. It is 0 whenever a main playback exists, so a replay starts
    // at the beginning.
    const double position = mStartPosition;
    StopMain();
    mMain = Playback{.clip = mClip, .position = position, .delay = delay > 0 ? delay : 0};
}

void AudioSource::ScheduleEnd(double seconds) {
    CatchUp();
    if (mMain) mMain->timeLeft = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip) {
    if (!clip || !IsActiveAndEnabled()) return;
    UnPause();
    mOneShots.push_back({.clip = std::move(clip)});
}

void AudioSource::Pause() {
    // Has to precede the flag: once paused, CatchUp discards the elapsed time instead of charging
    // it.
    CatchUp();
    mPaused = true;
    SteerVoices();
}

void AudioSource::UnPause() {
    CatchUp();
    mPaused = false;
    SteerVoices();
}

void AudioSource::Stop() {
    StopMain();
    for (Playback& shot : mOneShots) shot.Silence();
    mOneShots.clear();
    mPaused = false;
}

void AudioSource::StopMain() {
    if (mMain) mMain->Silence();
    mMain.reset();
    mStartPosition = 0;
}

void AudioSource::OnEnable() {
    if (mPlayOnEnable) Play();
}

// Voices start here, once the frame has settled their volume and position.
void AudioSource::OnLateUpdate() {
    CatchUp();
    if (!IsPlaying() || !AudioOutput::Current().HasDevice()) return;
    if (mMain) StartVoice(*mMain, mLoop);
    for (Playback& shot : mOneShots) StartVoice(shot, false);
}

void AudioSource::CatchUp() {
    const double now = GetTime().realNow;
    const double seconds = now - std::exchange(mCaughtUpTo, now);
    if (mPaused || seconds == 0) return;
    if (mMain && !mMain->Advance(seconds, mLoop)) mMain.reset();
    std::erase_if(mOneShots, [seconds](Playback& shot) { return !shot.Advance(seconds, false); });
}

void AudioSource::StartVoice(Playback& playback, bool loop) const {
    if (playback.voice || playback.delay > 0) return;
    playback.voice =
        std::make_shared<Voice>(playback.clip->OpenDecoder(), playback.position, Gain());
    // Set before Add, after which the device's thread may already be reading from the voice.
    playback.voice->loop = loop;
    AudioOutput::Current().Add(playback.voice);
}

void AudioSource::SteerVoices() {
    const auto steer = [this](const Playback& playback, bool loop) {
        // A playback without a voice needs nothing here, since StartVoice takes the current gain
        // and loop setting.
        if (!playback.voice) return;
        playback.voice->gain = Gain();
        playback.voice->paused = mPaused;
        playback.voice->loop = loop;
    };
    if (mMain) steer(*mMain, mLoop);
    for (const Playback& shot : mOneShots) steer(shot, false);
}

}  // namespace quillmere::engine
