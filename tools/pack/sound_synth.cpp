/*
 * Turns a parsed score into stereo samples by adding up decaying sines and filtered noise.
 * Synthesise sizes both channels for the whole score, then MixTrack renders each note with
 * PlayNote and adds it in at its start time. Reverb, loop folding, levelling and trimming follow
 * in that order, each working on what the step before left. One random generator with its default
 * seed runs through the tracks and notes in turn, so the same score gives the same samples, while
 * an added note changes the noise and touch of those after it.
 */
#include "tools/pack/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tools/pack/sound_score.h"

namespace quillmere::pack {

/// One sine of a timbre. `decay` is the time in which it falls to a third; 0 sustains.
struct Partial {
    // A multiple of the note's frequency: 2 on a note of 440 Hz sounds at 880 Hz. For noise it
    // places the centre of the band.
    double ratio = 0;
    double level = 0;
    double decay = 0;
};

/// A few sines and a band of noise around the pitch, under one envelope. Times are in seconds.
struct Instrument {
    std::string_view name;
    double attack;
    double release;
    double vibrato;  // In semitones.
    // Slots that a table row leaves out have level 0, and AddPartial leaves its loop at once for
    // them.
    std::array<Partial, 7> partials;
    Partial noise = {};
};

namespace {

// clang-format off
constexpr Instrument kInstruments[] = {
    {"piano",    0.004, 0.30, 0,    {{{1, 1, 1.3}, {1.001, 0.3, 2.0}, {2.001, 0.45, 0.8}, {3.003, 0.2, 0.5}, {4.007, 0.1, 0.3}, {5.014, 0.05, 0.2}, {6.02, 0.02, 0.12}}}},
    {"epiano",   0.005, 0.25, 0,    {{{1, 1, 1.5}, {1.002, 0.3, 1.5}, {2, 0.25, 0.6}, {4, 0.1, 0.15}, {7, 0.03, 0.05}}}},
    {"guitar",   0.003, 0.20, 0,    {{{1, 1, 0.8}, {2, 0.6, 0.45}, {3, 0.35, 0.25}, {4, 0.15, 0.15}, {5, 0.1, 0.09}, {6, 0.05, 0.06}}}},
    {"harp",     0.004, 0.70, 0,    {{{1, 1, 0.9}, {2, 0.35, 0.4}, {3, 0.12, 0.2}, {4, 0.05, 0.1}}}},
    {"musicbox", 0.002, 0.80, 0,    {{{1, 1, 0.7}, {2, 0.12, 0.3}, {5.4, 0.07, 0.06}, {8.9, 0.02, 0.03}}}},
    {"bell",     0.002, 0.70, 0,    {{{1, 1, 0.6}, {2.005, 0.35, 0.35}, {3.01, 0.15, 0.2}, {4.17, 0.1, 0.12}, {5.43, 0.05, 0.07}}}},
    {"marimba",  0.002, 0.12, 0,    {{{1, 1, 0.22}, {3.98, 0.22, 0.04}, {9.9, 0.04, 0.012}}}},
    {"flute",    0.050, 0.14, 0.10, {{{1, 0.7}, {2, 0.16}, {3, 0.06}, {4, 0.015}}}, {2, 0.015}},
    {"strings",  0.180, 0.40, 0.08, {{{0.998, 0.25}, {1.002, 0.4}, {2.003, 0.25}, {2.996, 0.15}, {4.004, 0.08}, {4.995, 0.05}, {6.003, 0.025}}}},
    {"pad",      0.600, 0.90, 0,    {{{0.997, 0.22}, {1.002, 0.45}, {2.004, 0.14}, {2.995, 0.04}}}},
    {"bass",     0.008, 0.10, 0,    {{{1, 1, 1.1}, {2, 0.45, 0.6}, {3, 0.18, 0.3}, {4, 0.06, 0.15}}}},
    {"sine",     0.006, 0.05, 0,    {{{1, 0.7}}}},
    {"drum",     0.002, 0.08, 0,    {{{1, 1, 0.09}, {1.6, 0.2, 0.03}}}, {6, 0.1, 0.012}},
    {"tick",     0.001, 0.02, 0,    {{{1, 1, 0.014}, {2.4, 0.35, 0.007}}}, {2, 0.4, 0.004}},
    {"shaker",   0.006, 0.04, 0,    {}, {1, 1, 0.035}},
    {"swish",    0.070, 0.10, 0,    {}, {1, 1, 0.16}},
    {"wind",     0.900, 1.20, 0,    {}, {1, 1}},
};
// clang-format on

constexpr double kTau = 2 * std::numbers::pi;
// Samples can hold frequencies up to half their rate, 22050 Hz. A sine above that would fold back
// as a lower, wrong tone, so partials are muted well before it.
constexpr double kHighestHertz = 15000;
constexpr double kVibratoHertz = 5.2;
constexpr double kTailSeconds = 3;
// Compared after Normalise, so it relates to the finished level: with a peak of 0.5 it is 0.4 per
// cent of the loudest sample.
constexpr float kSilence = 0.002f;
// Pitch changes slowly enough to be worked out once for this many samples.
constexpr std::size_t kBlock = 32;

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Applied once per sample, the factor leaves exp(-1), about 0.37, of the level after `decay`
// seconds. A factor of 1 leaves the level as it is.
double FallPerSample(double decay) {
    return decay > 0 ? std::exp(-1 / (decay * kSampleRate)) : 1;
}

/// The note's frequency for each block, with its glide and vibrato.
std::vector<double> PitchCurve(const Instrument& instrument, const Note& note, std::size_t frames) {
    std::vector<double> hertz;
    for (std::size_t frame = 0; frame < frames; frame += kBlock) {
        const double time = static_cast<double>(frame) / kSampleRate;
        // Halfway through a note from 60 to 64 the glide is at 62. From the note's end on the
        // ratio stays at 1, so the release sounds at endPitch.
        const double glide =
            std::lerp(note.pitch, note.endPitch, std::min(time / note.duration, 1.0));
        // The vibrato swells in over 0.4 seconds: a depth of 0.10 has reached 0.05 after 0.2
        // seconds.
        const double depth = instrument.vibrato * std::min(time / 0.4, 1.0);
        const double pitch = glide + depth * std::sin(kTau * kVibratoHertz * time);
        // Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
        hertz.push_back(440 * std::exp2((pitch - 69) / 12));
    }
    return hertz;
}

/// A sine is a point turning about the origin, and its decay is that point spiralling in.
void AddPartial(const Partial& partial, const std::vector<double>& hertz, std::vector<float>& out) {
    const double fall = FallPerSample(partial.decay);
    // The output is y, so starting on the x axis lets the sine begin at zero rather than with a
    // jump.
    double x = partial.level;
    double y = 0;
    // The squared radius is compared, so a sine stops at a level of about 0.00003, which spares
    // the rest of a long note the work.
    for (std::size_t block = 0; block < hertz.size() && x * x + y * y > 1e-9; ++block) {
        const double frequency = hertz[block] * partial.ratio;
        // The point keeps its place over a skipped block, so the sine resumes with the same phase
        // and level if a glide brings it back under the limit.
        if (frequency > kHighestHertz) continue;
        const double cosine = fall * std::cos(kTau * frequency / kSampleRate);
        const double sine = fall * std::sin(kTau * frequency / kSampleRate);
        float* sample = out.data() + block * kBlock;
        for (const float* end = sample + kBlock; sample != end; ++sample) {
            const double turned = x * cosine - y * sine;
            y = x * sine + y * cosine;
            x = turned;
            *sample += static_cast<float>(y);
        }
    }
}

/// White noise through a state-variable band-pass filter.
void AddNoise(const Partial& noise, const std::vector<double>& hertz, std::minstd_rand& random,
              std::vector<float>& out) {
    const double fall = FallPerSample(noise.decay);
    double level = noise.level;
    double low = 0;
    double band = 0;
    for (std::size_t block = 0; block < hertz.size(); ++block) {
        // At the cap of a sixth of the sample rate, 7350 Hz, `tuning` is 2 * sin(pi / 6) = 1. Far
        // above that the filter's feedback would grow without end.
        const double centre = std::min(hertz[block] * noise.ratio, kSampleRate / 6.0);
        const double tuning = 2 * std::sin(std::numbers::pi * centre / kSampleRate);
        // The band widens with its centre and lets more of the white noise through; dividing by
        // the root evens that out.
        const double evenLoudness = 0.7 / std::sqrt(tuning);
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double white = 2.0 * random() / std::minstd_rand::max() - 1;
            low += tuning * band;
            band += tuning * (white - low - 0.8 * band);
            out[block * kBlock + i] += static_cast<float>(band * evenLoudness * level);
            level *= fall;
        }
    }
}

std::vector<float> PlayNote(const Instrument& instrument, const Note& note,
                            std::minstd_rand& random) {
    const double held = note.duration * kSampleRate;
    // A note shorter than its attack gets a ramp of its own length, so the rise is over before the
    // release starts.
    const double attack = std::min(instrument.attack * kSampleRate, held);
    const double release = instrument.release * kSampleRate;
    const auto frames = static_cast<std::size_t>(held + release);

    const std::vector<double> hertz = PitchCurve(instrument, note, frames);
    // The generators write whole blocks: 100 frames take 4 blocks, or 128 samples. The excess may
    // be cut off only after they have run.
    std::vector<float> samples(hertz.size() * kBlock);
    for (const Partial& partial : instrument.partials) AddPartial(partial, hertz, samples);
    if (instrument.noise.level > 0) AddNoise(instrument.noise, hertz, random, samples);

    samples.resize(frames);
    for (std::size_t i = 0; i < attack; ++i) samples[i] *= static_cast<float>(i / attack);
    for (auto i = static_cast<std::size_t>(held); i < frames; ++i) {
        // Squaring makes the release drop fast and then ease out: halfway through, a quarter of
        // the level is left.
        const double left = (frames - i) / release;
        samples[i] *= static_cast<float>(left * left);
    }
    return samples;
}

void MixTrack(const Track& track, std::minstd_rand& random, StereoSamples& mix) {
    // Pan -1 gives angle 0, all left; 0 gives 0.707 on both sides; 1 is all right. The squares of
    // the two gains add up to 1, so panning keeps the power even.
    const double angle = (track.pan + 1) * std::numbers::pi / 4;
    const double sides[] = {std::cos(angle), std::sin(angle)};
    for (const Note& note : track.notes) {
        const std::vector<float> samples = PlayNote(*track.instrument, note, random);
        // No player strikes two notes exactly alike.
        const double touch = 0.9 + 0.1 * random() / std::minstd_rand::max();
        // The samples go in through a bare pointer, so the mix must already reach past the end of
        // this note's release.
        const std::size_t start = Frames(note.start);
        for (std::size_t side = 0; side < mix.size(); ++side) {
            const auto gain = static_cast<float>(track.gain * note.loudness * touch * sides[side]);
            float* out = mix[side].data() + start;
            for (const float sample : samples) *out++ += sample * gain;
        }
    }
}

/// A small hall: damped echoes side by side, then smeared. `spread` sets the two ears apart.
void AddReverb(std::vector<float>& samples, double amount, std::size_t spread) {
    std::vector<float> wet(samples.size());
    // Each delay line feeds itself, at 0.8 and with its highs softened, so echoes die away and
    // grow duller. The lengths, about 30 to 47 ms, differ so that the echoes don't fall together.
    for (const std::size_t delay : {1327, 1481, 1613, 1777, 1901, 2063}) {
        std::vector<float> echo(delay + spread);
        float damped = 0;
        for (std::size_t i = 0, at = 0; i < samples.size(); ++i) {
            wet[i] += echo[at];
            damped += 0.6f * (echo[at] - damped);
            echo[at] = samples[i] + 0.8f * damped;
            if (++at == echo.size()) at = 0;
        }
    }
    // These are all-pass stages in series: they multiply the echoes in time without favouring any
    // frequency.
    for (const std::size_t delay : {557, 353, 211}) {
        std::vector<float> echo(delay + spread);
        for (std::size_t i = 0, at = 0; i < wet.size(); ++i) {
            const float delayed = echo[at];
            echo[at] = wet[i] + 0.5f * delayed;
            wet[i] = delayed - 0.5f * echo[at];
            if (++at == echo.size()) at = 0;
        }
    }
    const auto gain = static_cast<float>(amount / 4);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * gain;
}

/// What rings on past the end is heard at the start, so the loop has no seam.
void FoldTail(std::vector<float>& samples, std::size_t frames) {
    // With 100 frames, sample 250 is added to sample 50, so a tail longer than the loop wraps more
    // than once. `frames` must be above zero.
    for (std::size_t i = frames; i < samples.size(); ++i) samples[i % frames] += samples[i];
    samples.resize(frames);
}

void Normalise(StereoSamples& mix, double peak) {
    float loudest = 0;
    for (const auto& side : mix) {
        for (const float sample : side) loudest = std::max(loudest, std::abs(sample));
    }
    // A silent mix has no level to scale from, and dividing by it would fill the samples with
    // invalid numbers.
    if (loudest == 0) return;
    // Both sides share one factor, which keeps the panning intact.
    for (auto& side : mix) {
        for (float& sample : side) sample *= static_cast<float>(peak) / loudest;
    }
}

// A frame goes only if both sides are quiet, so they stay equal in length. `shortest` keeps a
// silence that the score asks for at its end.
void TrimSilence(StereoSamples& mix, std::size_t shortest) {
    std::size_t frames = mix[0].size();
    const auto isSilent = [&](std::size_t i) {
        return std::abs(mix[0][i]) < kSilence && std::abs(mix[1][i]) < kSilence;
    };
    while (frames > shortest && isSilent(frames - 1)) --frames;
    for (auto& side : mix) side.resize(frames);
}

}  // namespace

// The result points into a constant table, so a Track may keep it for as long as the program runs.
// An unknown name gives null.
const Instrument* FindInstrument(std::string_view name) {
    const auto found = std::ranges::find(kInstruments, name, &Instrument::name);
    return found == std::end(kInstruments) ? nullptr : found;
}

StereoSamples Synthesise(const Score& score) {
    double lastSound = score.seconds;
    for (const Track& track : score.tracks) {
        for (const Note& note : track.notes) {
            lastSound = std::max(lastSound, note.start + note.duration + track.instrument->release);
        }
    }

    StereoSamples mix;
    // The extra seconds leave the reverb room to ring out, as no later step lengthens the mix.
    for (auto& side : mix) side.resize(Frames(lastSound + kTailSeconds));
    std::minstd_rand random;
    for (const Track& track : score.tracks) MixTrack(track, random, mix);

    for (std::size_t side = 0; side < mix.size(); ++side) {
        if (score.reverb > 0) AddReverb(mix[side], score.reverb, side * 29);
        if (score.loops) FoldTail(mix[side], Frames(score.seconds));
    }
    // Reverb and folding both add to the samples, so the peak can't be settled before them.
    Normalise(mix, score.peak);
    TrimSilence(mix, Frames(score.seconds));
    return mix;
}

}  // namespace quillmere::pack
