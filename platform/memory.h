// Process memory: how the C library's allocator treats large blocks, and the heap's large pages.
#pragma once

#include <cstddef>

namespace platform {

// Large blocks (a texture being decoded, the vertex storage the graphics driver renews as it
// fills) get pages of their own, given back to the system when freed. Left alone, glibc raises
// its threshold after the first such block is freed and serves the rest from the heap, where a
// driver's churn of 4 MB blocks keeps the resident size at several times what is in use and
// climbing through a mission. Call once at program start, before any thread.
void KeepLargeBlocksApart();

// Adds `bytes` of free room to the heap now, asks the kernel to back it with its 2 MB pages and makes
// it resident: a mission's thousands of small objects (attacks, units, effect instances, particle
// blocks) are cut from it and share a few address-translation entries rather than one per 4 KB page,
// which a heavy frame otherwise spends several percent of its time on. The room is never given back;
// the heap above it grows and shrinks as before. Returns whether the room was made and marked (once a
// process); false, with nothing changed, where the allocator is not glibc's heap, as under a
// sanitizer. Call at program start, after KeepLargeBlocksApart, before any thread.
bool ReserveLargePageHeap(size_t bytes);

// The heap the game runs on: KeepLargeBlocksApart, then a large-page room of what the heap holds
// between missions. Once a process; later calls do nothing. Call at program start, before any thread.
void PrepareHeap();

}  // namespace platform
