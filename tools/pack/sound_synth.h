#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillmere::pack {

struct Instrument;
struct Score;

inline constexpr int kSampleRate = 44100;

/// Left and right, of equal length.
using StereoSamples = std::array<std::vector<float>, 2>;

const Instrument* FindInstrument(std::string_view name);

StereoSamples Synthesise(const Score& score);

}  // namespace quillmere::pack
