#include "engine/host/allocator.h"

#include <malloc.h>

namespace quillmere::engine {

void ReturnLargeBlocksAtOnce() {
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
    // Fixing the one threshold also fixes the other, which starts so low that frames would trim.
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

void ReturnFreeMemory() {
    malloc_trim(0);
}

}  // namespace quillmere::engine
