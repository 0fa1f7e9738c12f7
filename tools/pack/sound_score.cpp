/*
 * Parses the text of a sound recipe into a Score. Settings come first, and the first track line
 * ends them; each further line adds steps to the latest track. Notes are collected in beats, and
 * Finish turns them into seconds once the longest track is known, repeating shorter tracks if the
 * sound loops. Faults are thrown through Fail, and ParseScore puts the line number in front of
 * those found while reading.
 */
#include "tools/pack/sound_score.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/strings.h"
#include "tools/pack/sound_synth.h"

namespace quillmere::pack {
namespace {

using engine::Split;

constexpr double kMaxSeconds = 300;
// Keeps steps and durations above zero. With a step of zero, the loop in Arpeggiate would not end.
constexpr double kShortestBeats = 0.01;
// In beats. Sums of fractions such as 1/3 miss whole numbers by a little, so comparisons allow for
// this much.
constexpr double kTolerance = 1e-4;
constexpr double kAccent = 1.35;
constexpr double kSoft = 0.55;

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

/// The words of a line, up to a word that starts with '#' (which elsewhere is a sharp).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    // Just the first character is tested, so C#4 is a word while #4 starts a comment.
    for (std::string word; stream >> word && word.front() != '#';) words.push_back(word);
    return words;
}

// The whole text must be a number: 1.5x and an empty text both fail. std::from_chars does not
// depend on the locale.
double Decimal(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last) Fail("\"{}\" is not a number", text);
    return value;
}

/// A decimal or a fraction such as 1/3.
double Number(std::string_view text, double low, double high) {
    const std::size_t slash = text.find('/');
    double value = Decimal(text.substr(0, slash));
    if (slash != text.npos) value /= Decimal(text.substr(slash + 1));
    // Written as a negation so that NaN, which 0/0 gives, is refused too. 1/0 gives infinity and
    // fails against `high`.
    if (!(value >= low && value <= high)) Fail("{} is not between {} and {}", text, low, high);
    return value;
}

// Returns semitones, with C4 as 60. A letter's place in kScale is its distance from C, the spaces
// standing for the notes between. A4 is (4 + 1) * 12 + 9 = 69, and Bb3 is (3 + 1) * 12 + 11 - 1 =
// 58.
double Pitch(std::string_view name) {
    constexpr std::string_view kScale = "C D EF G A B";
    const bool sharp = name.size() == 3 && name[1] == '#';
    const bool flat = name.size() == 3 && name[1] == 'b';
    // The length is tested first, so that an empty name is refused before its characters are read.
    if ((name.size() != 2 && !sharp && !flat) || kScale.find(name[0]) == kScale.npos ||
        name.back() < '0' || name.back() > '8') {
        Fail("\"{}\" is not a note", name);
    }
    return (name.back() - '0' + 1) * 12 + static_cast<int>(kScale.find(name[0])) + sharp - flat;
}

/// A track as it is written: its times are still in beats.
struct Line {
    Track track;
    // Beats that a step takes when it names no duration, and the distance between the notes of an
    // arpeggio.
    double step = 1;
    // Factor on how long a note sounds. It does not move the notes that follow.
    double hold = 1;
    // Beats between the starts of a chord's notes.
    double strum = 0;
    double transpose = 0;
    // Places in the chord, counted from 1, with 0 for a rest. When empty, the chord is struck at
    // once.
    std::vector<int> arpeggio;
    // Length written so far, rests included, and so the start of the next step.
    double beats = 0;
};

class Parser {
public:
    // Because settings end at the first track, tempo and bar are fixed before any step is read,
    // which ReadStep and CheckBarLine rely on.
    void ReadLine(const std::vector<std::string>& words) {
        if (words.empty()) return;
        if (words[0] == "track") {
            StartTrack(words);
        } else if (mLines.empty()) {
            ReadSetting(words);
        } else {
            for (const std::string& word : words) ReadStep(mLines.back(), word);
        }
    }

    // To be called once, after the last line, since it appends to the score's tracks.
    Score Finish() {
        double beats = 0;
        for (const Line& line : mLines) beats = std::max(beats, line.beats);
        if (beats == 0) Fail("the recipe has no notes");
        // 8 beats at tempo 120 last 8 * 60 / 120 = 4 seconds.
        mScore.seconds = beats * 60 / mTempo;
        for (const Line& line : mLines) mScore.tracks.push_back(WriteOut(line, beats));
        return mScore;
    }

private:
    void ReadSetting(const std::vector<std::string>& words) {
        const std::string& name = words[0];
        // The one setting without a value, so it is tested before the number of words.
        if (name == "loop" && words.size() == 1) {
            mScore.loops = true;
        } else if (words.size() != 2) {
            Fail("expected a setting with one value, or a track");
        } else if (name == "tempo") {
            mTempo = Number(words[1], 10, 1000);
        } else if (name == "bar") {
            mBar = Number(words[1], 1, 32);
        } else if (name == "reverb") {
            mScore.reverb = Number(words[1], 0, 1);
        } else if (name == "peak") {
            mScore.peak = Number(words[1], 0.01, 1);
        } else {
            Fail("unknown setting \"{}\"", name);
        }
    }

    void StartTrack(const std::vector<std::string>& words) {
        if (words.size() < 2) Fail("a track needs an instrument");
        // The reference points into mLines and holds until the next track is added.
        Line& line = mLines.emplace_back();
        line.track.instrument = FindInstrument(words[1]);
        if (!line.track.instrument) Fail("unknown instrument \"{}\"", words[1]);
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::vector<std::string> option = Split(words[i], '=');
            if (option.size() != 2) Fail("expected name=value, not \"{}\"", words[i]);
            ReadOption(line, option[0], option[1]);
        }
    }

    static void ReadOption(Line& line, const std::string& name, const std::string& value) {
        if (name == "gain") {
            line.track.gain = Number(value, 0, 10);
        } else if (name == "pan") {
            line.track.pan = Number(value, -1, 1);
        } else if (name == "step") {
            line.step = Number(value, kShortestBeats, 64);
        } else if (name == "hold") {
            line.hold = Number(value, 0.05, 16);
        } else if (name == "strum") {
            line.strum = Number(value, 0, 1);
        } else if (name == "transpose") {
            line.transpose = Number(value, -36, 36);
        } else if (name == "arp") {
            for (const std::string& place : Split(value, ',')) {
                // arp=1,r,2 is kept as 1, 0, 2.
                line.arpeggio.push_back(place == "r" ? 0 : static_cast<int>(Number(place, 1, 16)));
            }
        } else {
            Fail("unknown option \"{}\"", name);
        }
    }

    // Takes a word apart from its end: accent, duration, then the notes. C4>E4+G4:2! is two beats
    // long with loudness 1.35, and holds a glide from C4 to E4 together with a steady G4.
    void ReadStep(Line& line, std::string_view word) const {
        if (word == "|") return CheckBarLine(line);

        Note note{.start = line.beats, .duration = line.step};
        // The mark has to go before the duration is read, or 2! would not be a number.
        if (word.ends_with('!') || word.ends_with('?')) {
            note.loudness = word.back() == '!' ? kAccent : kSoft;
            word.remove_suffix(1);
        }
        if (const std::size_t colon = word.find(':'); colon != word.npos) {
            note.duration = Number(word.substr(colon + 1), kShortestBeats, 1024);
            word = word.substr(0, colon);
        }
        // `note` already has its start, so the track can move on here. A rest does no more than
        // this, and a chord moves it by one duration however many notes it has.
        line.beats += note.duration;
        if (line.beats * 60 / mTempo > kMaxSeconds) Fail("longer than {} seconds", kMaxSeconds);
        if (word == "r") return;

        std::vector<Note> chord;
        for (const std::string_view name : Split(word, '+')) {
            const std::size_t glide = name.find('>');
            note.pitch = Pitch(name.substr(0, glide));
            note.endPitch = glide == name.npos ? note.pitch : Pitch(name.substr(glide + 1));
            // All notes of a chord share the start, duration and loudness set above.
            chord.push_back(note);
        }
        line.arpeggio.empty() ? Strike(line, chord) : Arpeggiate(line, chord);
    }

    void CheckBarLine(const Line& line) const {
        // std::remainder measures to the nearest bar line on either side, so 3.99999 beats pass in
        // a bar of 4. std::fmod would give 3.99999 there.
        if (std::abs(std::remainder(line.beats, mBar)) > kTolerance) {
            Fail("the bar line falls {:g} beats into a bar", std::fmod(line.beats, mBar));
        }
    }

    // With a strum of 0.1 the notes start 0, 0.1 and 0.2 beats after the step. Their durations
    // stay the same.
    static void Strike(Line& line, const std::vector<Note>& chord) {
        double delay = 0;
        for (Note note : chord) {
            note.start += delay;
            delay += line.strum;
            line.track.notes.push_back(note);
        }
    }

    /// Places past the top of the chord start over an octave higher.
    static void Arpeggiate(Line& line, const std::vector<Note>& chord) {
        const int size = static_cast<int>(chord.size());
        // A chord of 2 beats with a step of 0.5 gives 4 notes. The tolerance stops rounding from
        // adding a fifth. The pattern starts afresh with each chord.
        for (std::size_t i = 0; i * line.step < chord[0].duration - kTolerance; ++i) {
            const int place = line.arpeggio[i % line.arpeggio.size()] - 1;
            if (place < 0) continue;
            // In a chord of three, place 5 has index 4 here: 4 % 3 picks the second note, and 4 /
            // 3 raises it by one octave.
            Note note = chord[place % size];
            note.start += i * line.step;
            note.duration = line.step;
            const auto octave = place / size;
            // Both ends get the same pitch, so a glide written in the chord is not heard in an
            // arpeggio.
            note.endPitch = note.pitch += 12 * octave;
            line.track.notes.push_back(note);
        }
    }

    /// Turns beats into seconds. In a loop, a short track repeats until the longest one ends.
    Track WriteOut(const Line& line, double totalBeats) const {
        Track track = line.track;
        track.notes.clear();
        // A track without notes may have a length of 0, and as a period that would keep the loop
        // below from ending.
        if (line.track.notes.empty()) return track;

        // Without a loop the period is the whole length, so the notes are written once.
        const double period = mScore.loops ? line.beats : totalBeats;
        for (double offset = 0; offset < totalBeats - kTolerance; offset += period) {
            for (Note note : line.track.notes) {
                // In a loop of 8 beats, a track of 3 starts at 0, 3 and 6. Its last round drops
                // the notes from beat 2 on, as they would start at or after the end.
                if (mScore.loops && offset + note.start > totalBeats - kTolerance) continue;
                note.start = (offset + note.start) * 60 / mTempo;
                // One beat with hold 0.5 at tempo 120 sounds for 0.25 seconds.
                note.duration *= line.hold * 60 / mTempo;
                note.pitch += line.transpose;
                note.endPitch += line.transpose;
                track.notes.push_back(note);
            }
        }
        return track;
    }

    Score mScore;
    // Beats per minute, so one beat lasts a second unless the recipe sets a tempo.
    double mTempo = 60;
    // Beats between bar lines.
    double mBar = 4;
    std::vector<Line> mLines;
};

}  // namespace

// Blank lines and comments count too, so the number matches the line in the recipe.
Score ParseScore(std::string_view recipe) {
    Parser parser;
    int number = 0;
    for (const std::string& line : Split(recipe, '\n')) {
        ++number;
        try {
            parser.ReadLine(Words(line));
        } catch (const std::runtime_error& error) {
            Fail("line {}: {}", number, error.what());
        }
    }
    // Outside the try block, because what Finish reports concerns the recipe as a whole.
    return parser.Finish();
}

}  // namespace quillmere::pack
