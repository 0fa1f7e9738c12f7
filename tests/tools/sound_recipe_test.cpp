/*
 * Renders sounds from text recipes and checks them by decoding the resulting file or by looking at
 * the parsed score. Lengths, pitches and note starts are compared with numbers worked out from the
 * recipe. Damaged files are fed to the decoder, which may throw a runtime error or return samples
 * but must not crash. The last test parses the recipe of each built-in sound.
 */
#include "tools/pack/sound_recipe.h"

#include <gmock/gmock.h>

#include "core/enums.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/decoder.h"
#include "engine/io/files.h"
#include "tools/pack/sound_score.h"

namespace quillmere::pack {
namespace {

std::vector<float> Decode(const std::string& file) {
    const auto decoder = engine::AudioClip("sample", file).OpenDecoder();
    std::vector<float> samples;
    std::array<engine::StereoFrame, 256> frames;
    // Read returns how many frames it filled, and 0 ends the loop. The last block may be partly
    // filled, so just that many are copied. The left channel is enough for these checks.
    while (const std::size_t count = decoder->Read(frames)) {
        for (std::size_t i = 0; i < count; ++i) samples.push_back(frames[i].left);
    }
    return samples;
}

TEST(SoundRecipe, ALoopHasItsExactLengthAndPitch) {
    const std::string recipe = "tempo 120\nloop\nreverb 0\ntrack sine\n A4:4 | # two seconds";
    const std::vector<float> samples = Decode(RenderSound(recipe));
    // Four beats at 120 a minute last two seconds, which is 88200 frames at 44100 a second. A loop
    // must not gain a tail, or it would not join up.
    ASSERT_EQ(samples.size(), 88200u);

    int cycles = 0;
    // Counts the rises through zero in the middle second, away from the note's start and end. A4
    // is 440 Hz, and a cycle cut off at the border may shift the count by one.
    for (std::size_t i = 22050; i < 66150; ++i) cycles += samples[i] < 0 && samples[i + 1] >= 0;
    EXPECT_NEAR(cycles, 440, 1);
    // Rendering must give the same bytes for the same recipe.
    EXPECT_EQ(RenderSound(recipe), RenderSound(recipe));
}

TEST(SoundRecipe, ItsFileCutOrGarbledIsAnErrorOrASoundButNeverACrash) {
    const std::string ogg = RenderSound("reverb 0\ntrack sine\nA4:1/2");
    EXPECT_THROW(Decode(ogg.substr(0, ogg.size() / 2)), std::runtime_error);
    for (std::size_t at = 0; at < ogg.size(); at += 97) {
        std::string garbled = ogg;
        garbled[at] = static_cast<char>(~garbled[at]);
        // Each step tries the file cut at this byte and the file with this byte inverted. At 0 the
        // cut file is empty.
        for (const std::string& file : {ogg.substr(0, at), garbled}) {
            try {
                Decode(file);
            } catch (const std::runtime_error&) {
            }
        }
    }
}

TEST(SoundRecipe, ArpeggiosClimbAndShortTracksRepeat) {
    const Score score =
        ParseScore("loop\ntrack pad\nC3:4\ntrack harp step=1/2 arp=1,r,2,3\nC4+G4:2");
    std::vector<std::pair<double, double>> notes;
    for (const Note& note : score.tracks.at(1).notes) notes.emplace_back(note.start, note.pitch);
    // C4 and G4 are 60 and 67, and the third arpeggio note wraps to C an octave up, 72. The steps
    // are half a beat, and the rest leaves a gap at 0.5. The harp lasts two beats and the pad
    // four, so the harp's notes come again from beat 2.
    EXPECT_EQ(notes, (decltype(notes){{0, 60}, {1, 67}, {1.5, 72}, {2, 60}, {3, 67}, {3.5, 72}}));
}

TEST(SoundRecipe, AFaultNamesItsLine) {
    for (const char* recipe : {"\ntempo 0", "\ntrack kazoo", "\ntrack bell wet=1", "track bell\nH4",
                               "track bell\nC4:1/0", "track bell\nC4 C4 C4 |", "track bell\n:1"}) {
        EXPECT_THAT([&] { RenderSound(recipe); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("line 2")))
            << recipe;
    }
}

TEST(SoundRecipe, ACutOrGarbledOggFileIsAnErrorOrShorter) {
    const std::string file = RenderSound("track bell\nC5 E5");
    const std::size_t whole = Decode(file).size();
    for (std::size_t at = 1; at < file.size(); at += 397) {
        for (const std::string& broken :
             {file.substr(0, at), std::string(file).replace(at, 3, "???")}) {
            try {
                // Damage may lose samples but must not add any. An error is just as good.
                EXPECT_LE(Decode(broken).size(), whole);
            } catch (const std::runtime_error&) {
                continue;
            }
        }
    }
}

TEST(SoundRecipe, EveryBuiltInSoundHasARecipe) {
    // A new value in the enum needs a recipe file of the same name, or this test fails.
    for (const auto type : engine::EnumValues<core::Enums::LocalSoundType>()) {
        const std::string file = "assets/New/Sound/" + engine::EnumName(type) + ".sound";
        EXPECT_NO_THROW(ParseScore(engine::ReadFile(file))) << file;
    }
}

}  // namespace
}  // namespace quillmere::pack
