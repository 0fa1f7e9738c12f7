#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillmere::test {

/// A mono 16-bit WAV file at 8 kHz in which every sample is a quarter of full scale.
std::string MakeWave(float seconds);

/// A ZIP file of the given paths and contents, stored without compression unless asked.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                    bool deflate = false);

}  // namespace quillmere::test
