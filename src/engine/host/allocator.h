#pragma once

#include <cstdint>
#include <optional>

namespace quillmere::engine {

/// Has freed blocks of a picture's size go back to the system. Left to itself, the allocator
/// comes to keep them among the small ones, where they leave holes of tens of megabytes. The
/// threads share two heaps rather than have one each. Called before any thread is started.
void ReturnLargeBlocksAtOnce();
/// Gives back the free stretches between small blocks too.
void ReturnFreeMemory();

/// What this process takes, in bytes.
struct MemoryFigures {
    /// Held by the allocator for the program's blocks, and obtained from the system.
    std::int64_t allocated = 0;
    std::int64_t reserved = 0;
    /// Of the process's pages, those in memory.
    std::int64_t resident = 0;
};
/// Measured, unless the current world has been given figures to report.
MemoryFigures ReadMemoryFigures();
/// From now on the current world reports these figures rather than measuring: a scripted run that
/// shows them then draws the same screens every time. None measures again.
void ReportMemoryFigures(std::optional<MemoryFigures> figures);

}  // namespace quillmere::engine
