#include "engine/host/allocator.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

WorldLocal<std::optional<MemoryFigures>> sReported;

}  // namespace

void ReturnLargeBlocksAtOnce() {
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
    // Fixing the one threshold also fixes the other, which starts so low that frames would trim.
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    // Every thread would otherwise come to have a heap of its own, the rasteriser's, the
    // decoder's and the local server's among them, and each keeps what it has freed.
    mallopt(M_ARENA_MAX, 2);
}

void ReturnFreeMemory() {
    malloc_trim(0);
}

void ReportMemoryFigures(std::optional<MemoryFigures> figures) {
    sReported = figures;
}

MemoryFigures ReadMemoryFigures() {
    if (World::Exists()) {
        if (const auto& reported = *sReported) return *reported;
    }
    const struct mallinfo2 heap = mallinfo2();
    MemoryFigures figures{.allocated = std::int64_t(heap.uordblks + heap.hblkhd),
                          .reserved = std::int64_t(heap.arena + heap.hblkhd)};
    // The second number of statm is the resident pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    if (statm >> pages >> pages) figures.resident = pages * sysconf(_SC_PAGESIZE);
    return figures;
}

}  // namespace quillmere::engine
