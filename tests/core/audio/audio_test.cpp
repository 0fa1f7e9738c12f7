/*
 * Plays generated clips through AudioManager and the CAudioPlayer beneath it, and moves a test
 * world's clock to check what sounds, at which volume and when callbacks run. The fixture fills
 * two sources, ordinary assets and built-in ones, and leaves some names out so that missing clips
 * can be tried. Callbacks share one counter, so the expected counts add up over a test. Times are
 * chosen just before and just after a delay or fade should end, which makes the order of the
 * RunFor calls part of each check.
 */
#include "core/audio/audio_manager.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::core {
namespace {

using Category = CAudioPlayer::Category;
using Enums::LocalSoundType;

// GoogleTest builds a new fixture for each test, so mCalls starts at zero, while mPlayer only
// refers to the shared player.
class GameAudioTest : public test::WorldTest {
protected:
    // Clips such as "day" are found by their bare name; "star", "stamp" and "lobby" exist only
    // among the built-in assets, which the Local calls use.
    GameAudioTest() {
        const std::string wave = test::MakeWave(4);
        for (const std::string name : {"day", "night", "door", "rain_loop", "line"}) {
            AddAsset(name + ".wav", wave);
        }
        auto builtIn = std::make_shared<engine::MemorySource>();
        for (const std::string name : {"star", "stamp", "lobby"}) {
            builtIn->Add("New/Sound/" + name + ".wav", wave);
        }
        engine::Assets::Current().SetBuiltIn(builtIn);
    }

    // Puts the same clip under whatever tag a test wants, so a tag need not be the name of an
    // asset.
    void GiveEffect(const std::string& tag) {
        mPlayer.SetSfx(tag, engine::Assets::Find<engine::AudioClip>("door"));
    }
    // Gives "" for music that is paused, stopped or absent alike, so a test that must tell these
    // apart needs another check.
    std::string Music() {
        return mPlayer.IsBgmPlaying("BGM") ? mPlayer.GetBgm("BGM")->Clip()->Name() : "";
    }

    CAudioPlayer& mPlayer = CAudioPlayer::Instance();
    int mCalls = 0;
    const CAudioPlayer::Callback mCount = [this] { ++mCalls; };
};

TEST_F(GameAudioTest, ADelayedPlayFadesInToTheCategoryVolumeOnGameTime) {
    GiveEffect("a");
    // Waits 2 s and then fades in for 1 s. At 2.5 s the fade is half done, so the volume is half
    // of the category's 0.5, that is 0.25.
    mPlayer.PlaySfx("a", 2, 1, true, {}, mCount);
    RunFor(1.9f);
    EXPECT_FALSE(mPlayer.IsSfxPlaying("a"));
    RunFor(0.6f);
    // At time scale 0 the fade must stand still: the following second changes neither the volume
    // nor the count.
    mWorld->SetTimeScale(0);
    RunFor(1);
    EXPECT_NEAR(mPlayer.GetSfx("a")->Volume(), 0.25f, 0.02f);
    EXPECT_EQ(mCalls, 0);

    mWorld->SetTimeScale(1);
    RunFor(0.6f);
    EXPECT_EQ(mPlayer.GetSfx("a")->Volume(), 0.5f);
    EXPECT_EQ(mCalls, 1);
    // A volume above the range is held to 1, and a source that is already playing takes it at
    // once.
    mPlayer.SetVolumeSfx(3);
    EXPECT_EQ(mPlayer.GetSfx("a")->Volume(), 1);
}

TEST_F(GameAudioTest, PlayingAgainRestartsUnlessTheTagHasFaded) {
    GiveEffect("a");
    mPlayer.PlaySfx("a");
    RunFor(1);
    mPlayer.Play(Category::Sfx, "a");
    EXPECT_EQ(mPlayer.GetCurrentTime(Category::Sfx, "a"), 0);

    mPlayer.StopSfx("a", 1);
    RunFor(0.5f);
    // Comes halfway through the fade-out: the callback runs at once, but the clip plays on from
    // where it was. It starts over when the fade ends, so 0.1 s after that its position is below
    // 0.2 s.
    mPlayer.PlaySfx("a", 0, 0, false, {}, mCount);
    EXPECT_EQ(mCalls, 1);
    EXPECT_GT(mPlayer.GetCurrentTime(Category::Sfx, "a"), 0.4f);

    RunFor(0.6f);
    EXPECT_TRUE(mPlayer.IsSfxPlaying("a"));
    EXPECT_LT(mPlayer.GetCurrentTime(Category::Sfx, "a"), 0.2f);
}

TEST_F(GameAudioTest, CategoryOperationsCallBackByTheirRules) {
    // On a player that has held no effect yet, the callback is not called.
    mPlayer.PauseSfxAll(0, mCount);
    EXPECT_EQ(mCalls, 0);

    GiveEffect("stopped");
    GiveEffect("playing");
    // Neither effect is playing, so there is nothing to fade and the callback comes at once in
    // spite of the 5 s.
    mPlayer.StopSfxAll(5, mCount);
    EXPECT_EQ(mCalls, 1);

    mPlayer.PlaySfx("playing");
    mPlayer.ClearSfx(CAudioPlayer::ClearFlag::Stopped);
    EXPECT_FALSE(mPlayer.HasSfx("stopped"));
    // Fades for 1 s, and only then calls back and drops the tag, unlike the stop above.
    AudioManager::AudioStop(1, mCount);
    RunFor(0.9f);
    EXPECT_EQ(mCalls, 1);
    RunFor(0.2f);
    EXPECT_EQ(mCalls, 2);
    EXPECT_FALSE(mPlayer.HasSfx("playing"));

    // These two calls add two callbacks between them, although no effect is left and "missing" has
    // no clip.
    mPlayer.PauseSfxAll(0, mCount);
    mPlayer.PlaySfx("missing", 0, 0, false, {}, mCount);
    EXPECT_EQ(mCalls, 4);
}

TEST_F(GameAudioTest, AFadeWhoseSourceIsDestroyedStillCallsBackOnce) {
    GiveEffect("a");
    mPlayer.PlaySfx("a");
    mPlayer.StopSfxAll(2, mCount);
    // Lets the fade begin before its source is taken away.
    Step();
    mPlayer.RemoveSfx("a");
    RunFor(3);
    EXPECT_EQ(mCalls, 1);
}

TEST_F(GameAudioTest, MusicStartedDuringAFadedStopPlaysOnAndTheStopCallsBack) {
    // Both ways of starting are tried, since a fade-in changes the volume while the earlier stop
    // is still fading it.
    for (const float fadeIn : {0.0f, 1.0f}) {
        AudioManager::AudioPlayMusic("day");
        AudioManager::AudioStopMusic(2, mCount);
        RunFor(0.5f);
        AudioManager::AudioPlayMusic("night", 0, fadeIn);
        // Runs well past the end of the 2 s stop, so a stop that still reached the new music would
        // show here.
        RunFor(5);
        EXPECT_EQ(Music(), "night");

        AudioManager::AudioStopMusic(2, mCount);
        AudioManager::LocalAudioPlayMusic("lobby", 0, fadeIn);
        RunFor(5);
        EXPECT_EQ(Music(), "lobby");
        EXPECT_EQ(mPlayer.GetBgm("BGM")->Volume(), 0.5f);
    }
    // Two faded stops in each of two rounds.
    EXPECT_EQ(mCalls, 4);
}

TEST_F(GameAudioTest, ComingBackResumesEveryPausedSoundAtItsCategoryVolume) {
    AudioManager::AudioPlayMusic("day");
    AudioManager::AudioPlay("rain_loop");
    AudioManager::AudioPause();
    // Changed while the loop is paused, so the 0.8 at the end cannot be the volume it was paused
    // with.
    mPlayer.SetVolume(Category::Sfx, 0.8f);
    mWorld->NotifyPause(true);
    EXPECT_EQ(Music(), "");
    EXPECT_FALSE(mPlayer.IsSfxPlaying("rain_loop"));
    mWorld->NotifyPause(false);
    EXPECT_EQ(Music(), "day");
    // Paused by the game before it went to the background, and back all the same.
    EXPECT_TRUE(mPlayer.IsSfxPlaying("rain_loop"));
    EXPECT_FLOAT_EQ(mPlayer.GetSfx("rain_loop")->Volume(), 0.8f);
}

TEST_F(GameAudioTest, ADeviceChangeRestartsOnlyPlayingMusic) {
    const auto& deviceChanged = engine::AudioOutput::Current().onConfigurationChanged;
    AudioManager::AudioPlayMusic("day");
    RunFor(1);
    // The position falls from 1 s to 0, which shows that the clip was started again and not merely
    // left playing.
    deviceChanged.Invoke(true);
    EXPECT_EQ(Music(), "day");
    EXPECT_EQ(mPlayer.GetCurrentTime(Category::Bgm, "BGM"), 0);

    AudioManager::AudioPauseMusic();
    deviceChanged.Invoke(true);
    EXPECT_EQ(Music(), "");
}

TEST_F(GameAudioTest, ForcedMusicWaitsForTheFadeOutAndFollowsTheSetting) {
    // With this value stored, music still counts as playing but is muted, until SetMusic turns it
    // on again.
    Prefs::SetFloat("DATA_KEY_SETTING_0", 0);
    AudioManager::AudioPlayMusic("day");
    // Fades "day" out for 1 s first: it is still heard at 0.9 s and "night" has taken over at 1.1
    // s.
    AudioManager::AudioPlayMusic("night", 1, 0, true);
    RunFor(0.9f);
    EXPECT_EQ(Music(), "day");
    RunFor(0.2f);
    // A name without a clip leaves the current music alone.
    AudioManager::AudioPlayMusic("missing");
    EXPECT_EQ(Music(), "night");

    EXPECT_TRUE(mPlayer.GetBgm("BGM")->IsMuted());
    AudioManager::SetMusic(true);
    EXPECT_FALSE(mPlayer.GetBgm("BGM")->IsMuted());
}

TEST_F(GameAudioTest, VoiceSectionsPlayInKoreanOnly) {
    AudioManager::AudioPlayVoice("line", 1, 2);
    EXPECT_FALSE(mPlayer.HasVoice("line"));

    SecurityPlayerPrefs::SetInt("quillmere_language", 23);
    // The section runs from 1 s to 2 s of the clip, so after 0.9 s the position is 1.9 s, and at
    // 1.1 s it has ended.
    AudioManager::AudioPlayVoice("line", 1, 2);
    RunFor(0.9f);
    EXPECT_NEAR(mPlayer.GetCurrentTime(Category::Voice, "line"), 1.9f, 0.02f);
    RunFor(0.2f);
    EXPECT_FALSE(mPlayer.IsVoicePlaying("line"));
}

TEST_F(GameAudioTest, InterfaceSoundsComeAtMostEveryTenthOfASecond) {
    // There is no clip for this sound, yet it still uses up the tenth of a second: "star" right
    // after it is dropped, and "stamp" 0.15 s later is heard.
    AudioManager::LocalAudioPlay(LocalSoundType::shutter);
    EXPECT_TRUE(WasLogged("오디오 클립이 없습니다."));
    AudioManager::LocalAudioPlay(LocalSoundType::star);
    RunFor(0.15f);
    AudioManager::LocalAudioPlay(LocalSoundType::stamp);
    EXPECT_FALSE(mPlayer.IsSfxPlaying("star"));
    EXPECT_TRUE(mPlayer.IsSfxPlaying("stamp"));
}

TEST_F(GameAudioTest, ControlsSoundFromHalfASecondAfterTheyAreShown) {
    const auto button = Build(R"(<Object><Button/><BtnSound type="star"/></Object>)")
                            ->GetComponent<engine::Button>();
    const auto toggle = Build(R"(<Object><Toggle/><BtnSound type="stamp"/></Object>)")
                            ->GetComponent<engine::Toggle>();
    // Comes right after the button is built and is silent; the toggle below is silent for another
    // reason, being switched off and not on.
    button->onClick.Invoke();
    RunFor(0.6f);
    toggle->onValueChanged.Invoke(false);
    EXPECT_FALSE(mPlayer.IsPlayingAnything(Category::Sfx));

    button->onClick.Invoke();
    // Lets the limit of a tenth of a second pass, or the toggle's sound would be dropped.
    RunFor(0.2f);
    toggle->onValueChanged.Invoke(true);
    EXPECT_TRUE(mPlayer.IsSfxPlaying("star"));
    EXPECT_TRUE(mPlayer.IsSfxPlaying("stamp"));
}

TEST_F(GameAudioTest, AButtonThatHidesItselfStillSounds) {
    const auto button =
        Build(R"x(<Object><Button onClick="@:SetActive(false)"/><BtnSound type="star"/></Object>)x")
            ->GetComponent<engine::Button>();
    RunFor(0.6f);
    // The click also hides the button, and the sound must start all the same.
    button->onClick.Invoke();
    EXPECT_TRUE(!button->IsActive() && mPlayer.IsSfxPlaying("star"));

    const auto toggle = Build(R"x(<Object><Toggle onValueChanged="@:SetActive(false)"/>
        <BtnSound type="stamp"/></Object>)x")
                            ->GetComponent<engine::Toggle>();
    RunFor(0.6f);
    toggle->onValueChanged.Invoke(true);
    EXPECT_TRUE(!toggle->IsActive() && mPlayer.IsSfxPlaying("stamp"));
    // Switched on by code later while it is still hidden, it is silent.
    AudioManager::LocalSoundStop();
    // Gets past the limit between sounds, so the silence that follows is due to the toggle being
    // hidden.
    RunFor(0.2f);
    toggle->onValueChanged.Invoke(true);
    EXPECT_FALSE(mPlayer.IsSfxPlaying("stamp"));

    AudioManager::LocalSoundStop();
    RunFor(0.2f);
    // Showing the button again starts its half second anew, so a click at once is silent.
    button->SetActive(true);
    button->onClick.Invoke();
    EXPECT_FALSE(mPlayer.IsSfxPlaying("star"));
}

TEST_F(GameAudioTest, MusicThatWaitsForAFadeOutYieldsToALaterRequest) {
    AudioManager::AudioPlayMusic("day");
    AudioManager::AudioPlayMusic("night", 1, 0, true);
    // Arrives while "night" waits for its fade-out; the later request wins, and "night" must not
    // start when that second is over.
    AudioManager::AudioPlayMusic("door");
    RunFor(2);
    EXPECT_EQ(Music(), "door");

    AudioManager::AudioPlayMusic("night", 1, 0, true);
    // A stop cancels the waiting music as well.
    AudioManager::AudioStopMusic();
    RunFor(2);
    EXPECT_EQ(Music(), "");
}

}  // namespace
}  // namespace quillmere::core
