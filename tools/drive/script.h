#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/drive/driver.h"

namespace quillmere::drive {

/// A journey: one command a line (docs/testing.md), with its includes worked in.
class Script {
public:
    struct Word {
        std::string text;
        bool quoted = false;
    };
    struct Line {
        /// "file:line: text".
        std::string place;
        std::vector<Word> words;
    };

    explicit Script(const std::filesystem::path& file);

    /// The words of its `flags` lines.
    const std::vector<std::string>& Flags() const { return mFlags; }
    /// The pictures that its `shot` lines take on a run with these options, named as the run
    /// names them.
    std::vector<std::string> ShotNames(const DriverOptions& options) const;
    /// Throws `Failure`, naming the line.
    void Play(Driver& driver) const;

private:
    void Read(const std::filesystem::path& file, int depth);

    std::vector<std::string> mFlags;
    std::vector<Line> mLines;
};

/// Where `shot` leaves its pictures: build/shots.
std::filesystem::path ShotFolder();

}  // namespace quillmere::drive
