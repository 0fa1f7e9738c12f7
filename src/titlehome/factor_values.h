#pragma once

#include <cstdint>

namespace quillmere::titlehome {

/// What the story's choices have earned; 0 when the title has no such factor.
int StoryFactorValue(int index);
/// The player's value of a unique factor plus that of the story factor linked to it. Whatever is
/// missing counts as 0.
int TotalFactorValue(std::int64_t seqFactor);

}  // namespace quillmere::titlehome
