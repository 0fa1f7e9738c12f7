#pragma once

#include <string_view>
#include <vector>

namespace quillmere::pack {

struct Instrument;

/// Times are in seconds; pitches in semitones, with 69 for A4.
struct Note {
    double start = 0;
    double duration = 0;
    double pitch = 0;
    double endPitch = 0;
    double loudness = 1;
};

struct Track {
    const Instrument* instrument = nullptr;
    double gain = 1;
    double pan = 0;
    std::vector<Note> notes;
};

/// A sound recipe with its repeats and arpeggios written out.
struct Score {
    bool loops = false;
    double seconds = 0;
    double reverb = 0.15;
    double peak = 0.5;
    std::vector<Track> tracks;
};

/// Throws std::runtime_error naming the line at fault.
Score ParseScore(std::string_view recipe);

}  // namespace quillmere::pack
