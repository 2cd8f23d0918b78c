// Process memory: how the C library's allocator treats large blocks.
#pragma once

namespace platform {

// Large blocks (a texture being decoded, the vertex storage the graphics driver renews as it
// fills) get pages of their own, given back to the system when freed. Left alone, glibc raises
// its threshold after the first such block is freed and serves the rest from the heap, where a
// driver's churn of 4 MB blocks keeps the resident size at several times what is in use and
// climbing through a mission. Call once at program start, before any thread.
void KeepLargeBlocksApart();

}  // namespace platform
