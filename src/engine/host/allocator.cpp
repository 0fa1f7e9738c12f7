#include "engine/host/allocator.h"

#include <malloc.h>

namespace quillmere::engine {

void ReturnLargeBlocksAtOnce() {
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
    // Fixing the one threshold also fixes the other, which starts so low that frames would trim.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

}  // namespace quillmere::engine
