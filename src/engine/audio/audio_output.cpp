/*
 * Connects the mixer to an SDL audio device and keeps that link alive. SDL calls FillBuffer on its
 * own thread whenever it needs samples, and the mixer fills them in. The mixer outlives each
 * device, so voices that are still playing carry over to a replacement.
 */
#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/mixer.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

constexpr Uint16 kBufferFrames = 1024;

void FillBuffer(void* mixer, Uint8* buffer, int size) {
    const std::span frames(reinterpret_cast<StereoFrame*>(buffer), size / sizeof(StereoFrame));
    static_cast<Mixer*>(mixer)->Mix(frames);
}

}  // namespace

AudioOutput::AudioOutput() : mMixer(std::make_unique<Mixer>()) {
    World::Current().On(Phase::Input).Add(*this, [this] { ReplaceLostDevice(); });
}

AudioOutput::~AudioOutput() {
    // Must come before the members are destroyed, because the callback holds a raw pointer to the
    // mixer.
    CloseDevice();
}

AudioOutput& AudioOutput::Current() {
    return World::Current().Get<AudioOutput>();
}

bool AudioOutput::OpenDevice() {
    if (HasDevice()) return true;
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (hasDriver) {
        const SDL_AudioSpec format{.freq = Mixer::kSampleRate,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = kBufferFrames,
                                   .callback = &FillBuffer,
                                   .userdata = mMixer.get()};
        // The 0 at the end allows no deviation from the format, so SDL converts where the hardware
        // differs and FillBuffer can count on stereo floats.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    }
    if (!HasDevice()) {
        LogWarning(fmt::format("Playing without sound: {}", SDL_GetError()));
        if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void AudioOutput::Add(std::shared_ptr<Voice> voice) {
    if (HasDevice()) mMixer->Add(std::move(voice));
}

void AudioOutput::CloseDevice() {
    if (!HasDevice()) return;
    SDL_CloseAudioDevice(std::exchange(mDevice, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::ReplaceLostDevice() {
    if (!HasDevice() || SDL_GetAudioDeviceStatus(mDevice) != SDL_AUDIO_STOPPED) return;
    CloseDevice();
    // Without a device nothing would drain the mixer. Clear takes no lock, so the old device must
    // be closed by now.
    if (!OpenDevice()) mMixer->Clear();
    onConfigurationChanged.Invoke(true);
}

}  // namespace quillmere::engine
