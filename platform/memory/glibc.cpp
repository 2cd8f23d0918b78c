// Process memory on glibc: a fixed threshold above which blocks are mapped on their own, and
// heap room marked for large pages.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/memory.h"

namespace platform {

namespace {
// Above the largest small-object churn, below a texture row block or a vertex ring.
constexpr int kMapThreshold = 1 << 20;
constexpr uintptr_t kLargePage = 2u << 20;
// Larger than most free blocks a heap holds at start, far under the map threshold.
constexpr size_t kCapSize = 128 * 1024;
constexpr int kCapTries = 8;
// What the heap holds between missions, the graphics driver's blocks included: free blocks left
// scattered above the room keep their pages resident, so the room holds it all.
constexpr size_t kGameHeapRoom = 40u << 20;

uintptr_t Break() {
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

// Holds the room's upper end, so the room is never part of the heap's top and never trimmed.
void* roomCap = nullptr;
}  // namespace

void KeepLargeBlocksApart() {
    // Setting the threshold also turns off glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
}

bool ReserveLargePageHeap(size_t bytes) {
    if (roomCap != nullptr || bytes < kLargePage || bytes > (1u << 30)) {
        return false;
    }
    const uintptr_t before = Break();
    // The room is cut from the heap's top as one block, capped by a small block above it, then freed:
    // a free block below the top is never given back, and the heap's later blocks are cut from it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes) + kMapThreshold);
    void* room = std::malloc(bytes);
    const auto roomAt = reinterpret_cast<uintptr_t>(room);
    // A small request may be met by a free block lower down: the cap is the first that lies above.
    void* tries[kCapTries] = {};
    void* cap = nullptr;
    for (int i = 0; i < kCapTries && cap == nullptr && room != nullptr; ++i) {
        tries[i] = std::malloc(kCapSize);
        if (reinterpret_cast<uintptr_t>(tries[i]) > roomAt) {
            cap = std::exchange(tries[i], nullptr);
        }
    }
    for (void* missed : tries) {
        std::free(missed);
    }
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    const uintptr_t start = (roomAt + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (roomAt + bytes) & ~(kLargePage - 1);
    // Only glibc's own heap grows the break for them: under a sanitizer the blocks come from elsewhere.
    const uintptr_t after = Break();
    const auto capAt = reinterpret_cast<uintptr_t>(cap);
    const bool fromHeap = room != nullptr && cap != nullptr && before != static_cast<uintptr_t>(-1) && after > before &&
                          capAt < after && end > start;
    bool marked = false;
    if (fromHeap) {
        void* const at = reinterpret_cast<void*>(start);
        marked = madvise(at, end - start, MADV_HUGEPAGE) == 0;
        if (marked) {
            // Resident from the start: pages first touched mid-mission would show as growth, 2 MB at a
            // time. An older kernel without the request touches them as the heap fills the room.
            madvise(at, end - start, MADV_POPULATE_WRITE);
        }
    }
    std::free(room);
    if (fromHeap) {
        roomCap = cap;
    } else {
        std::free(cap);
    }
    return marked;
}

void PrepareHeap() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    KeepLargeBlocksApart();
    ReserveLargePageHeap(kGameHeapRoom);
}

}  // namespace platform
