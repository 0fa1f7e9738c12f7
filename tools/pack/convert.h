#pragma once

#include <filesystem>
#include <string>

namespace quillmere::pack {

/// One file as the game gets it.
struct PackedFile {
    std::string path;
    std::string bytes;
};

/// Turns sources into what the game loads: SVG into PNG, sound recipes into Ogg Vorbis, and the
/// rest into itself. Results are cached by their input, across checkouts. Safe on any thread.
class Converter {
public:
    Converter(const std::filesystem::path& sourceRoot, std::filesystem::path cache);

    PackedFile Convert(const std::filesystem::path& folder, const std::string& path) const;

private:
    std::string RenderSvg(const std::filesystem::path& file) const;
    template <class Make>
    std::string Cached(const std::string& input, Make make) const;

    std::filesystem::path mCache;
    /// Part of every sound's cache key: another synthesiser gives another sound.
    std::string mSynthesiser;
};

}  // namespace quillmere::pack
