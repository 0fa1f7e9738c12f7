#pragma once

#include <filesystem>

namespace quillmere::engine {

/// Where a World keeps its files. A World service; one that is given no root (a test) gets a
/// scratch folder that goes away with it.
class Folders {
public:
    Folders() = default;
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders();

    /// Call before anything reads or writes. Makes the folder if it can.
    void SetRoot(const std::filesystem::path& root);

    /// The engine's own files (preferences, bundle cache) lie here, out of reach of downloads.
    const std::filesystem::path& Root();
    /// The game's files, kept between runs.
    std::filesystem::path Data();
    /// Files that may be cleared at any time.
    std::filesystem::path Cache();

private:
    std::filesystem::path mRoot;
    std::filesystem::path mScratch;
};

}  // namespace quillmere::engine
