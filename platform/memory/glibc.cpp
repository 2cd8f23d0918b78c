// Process memory on glibc: a fixed threshold above which blocks are mapped on their own.
#include <malloc.h>

#include "platform/memory.h"

namespace platform {

namespace {
// Above the largest small-object churn, below a texture row block or a vertex ring.
constexpr int kMapThreshold = 1 << 20;
}  // namespace

void KeepLargeBlocksApart() {
    // Setting the threshold also turns off glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
}

}  // namespace platform
