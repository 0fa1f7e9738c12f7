#pragma once

namespace quillmere::engine {

/// Has freed blocks of a picture's size go back to the system. Left to itself, the allocator
/// comes to keep them among the small ones, where they leave holes of tens of megabytes.
void ReturnLargeBlocksAtOnce();
/// Gives back the free stretches between small blocks too.
void ReturnFreeMemory();

}  // namespace quillmere::engine
