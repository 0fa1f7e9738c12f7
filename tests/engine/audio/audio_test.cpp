/*
 * Checks sources, the mixer and clip loading with generated waves. Source tests run with and
 * without an opened device and follow position and end over stepped time. The mixer is called
 * directly and its frames are compared, and clips made from damaged bytes must throw.
 */
#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>("tone", test::MakeWave(seconds));
}

/// Runs without a device and with one that discards the sound: the game must see no difference.
class AudioSourceTest : public test::WorldTest, public testing::WithParamInterface<bool> {
protected:
    AudioSourceTest() {
        // This has to come before the device is opened; the override priority also beats a driver
        // set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (GetParam()) EXPECT_TRUE(AudioOutput::Current().OpenDevice());
        mSource->SetClip(Clip(2));
    }

    Ref<AudioSource> mSource = Object::Create("Sound")->AddComponent<AudioSource>();
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioSourceTest, testing::Bool());

TEST_P(AudioSourceTest, FollowsTheRealClockThroughPauseLoopAndEnd) {
    mWorld->SetTimeScale(0);
    mSource->SetLoop(true);
    mSource->Play();
    RunFor(2.5f);
    mSource->Pause();
    RunFor(1);
    EXPECT_FALSE(mSource->IsPlaying());
    // 2.5 seconds of a 2 second loop end at 0.5, although game time stands still, and the pause
    // holds that position.
    EXPECT_NEAR(mSource->Position(), 0.5f, 0.01f);

    mSource->UnPause();
    mSource->SetLoop(false);
    // 1.5 seconds are left, so 1.4 stays inside the clip and 1.6 is past its end.
    RunFor(1.4f);
    EXPECT_TRUE(mSource->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(mSource->IsPlaying());
}

TEST_P(AudioSourceTest, PlaysAScheduledSectionAndOverlappingOneShots) {
    mSource->PlayScheduled(1);
    mSource->SetPosition(0.5f);
    mSource->ScheduleEnd(1.5);
    RunFor(1.4f);
    // Sound starts at 1 from position 0.5, so at 1.4 it has reached 0.9. The scheduled end at 1.5
    // comes before the clip's own.
    EXPECT_NEAR(mSource->Position(), 0.9f, 0.01f);
    RunFor(0.2f);
    EXPECT_FALSE(mSource->IsPlaying());

    mSource->PlayOneShot(Clip(1));
    mSource->PlayOneShot(Clip(0.1f));
    RunFor(0.9f);
    // Had the second one-shot replaced the first, the sound would have ended after 0.1 seconds.
    EXPECT_TRUE(mSource->IsPlaying());
    mSource->SetActive(false);
    EXPECT_FALSE(mSource->IsPlaying());
}

TEST(AudioMixer, ResamplesSumsLoopsAndStops) {
    const auto once = std::make_shared<Voice>(Clip(0.1f)->OpenDecoder(), 0, 1);
    const auto looping = std::make_shared<Voice>(Clip(0.03f)->OpenDecoder(), 0, 0.5f);
    looping->loop = true;
    Mixer mixer;
    mixer.Add(once);
    mixer.Add(looping);

    std::vector<StereoFrame> out(Mixer::kSampleRate / 5);
    mixer.Mix(out);
    // Before the 0.1 second clip ends both voices add up: 0.25 + 0.5 * 0.25 = 0.375. After it,
    // only the looping 0.125 remains.
    EXPECT_FLOAT_EQ(out[4300].right, 0.375f);
    EXPECT_FLOAT_EQ(out[4500].left, 0.125f);
    // The mixer has let go of the finished voice, so the test holds the last reference.
    EXPECT_EQ(once.use_count(), 1);

    looping->stopped = true;
    mixer.Mix(out);
    EXPECT_NEAR(out.back().left, 0, 0.001f);
    EXPECT_EQ(looping.use_count(), 1);
}

TEST(AudioClip, ABrokenFileIsAnError) {
    const std::string wave = test::MakeWave(0.01f);
    for (std::size_t size = 0; size < wave.size(); ++size) {
        EXPECT_THROW(AudioClip("cut", wave.substr(0, size)), std::runtime_error) << size;
    }
    for (const std::size_t field : {20, 22, 24, 34}) {
        // The length stays the same, so the error has to come from the zeroed bytes and not from a
        // cut.
        EXPECT_THROW(AudioClip("zero", std::string(wave).replace(field, 2, 2, '\0')),
                     std::runtime_error);
    }
    EXPECT_THROW(AudioClip("junk", "OggS" + wave), std::runtime_error);
}

}  // namespace
}  // namespace quillmere::engine
