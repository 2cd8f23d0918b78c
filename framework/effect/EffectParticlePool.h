// EffectParticlePool: the slots an instance's particles live in, side by side in a few large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A particle, its mover, draw object and key player share one slot; slots are
// cut from blocks in emission order, so a walk over the particles reads memory
// front to back. Freed slots are kept by size for the next particles of that size.
class EffectParticlePool {
public:
    // Each part in a slot starts on this boundary (the strictest alignment of the parts).
    static constexpr size_t kAlign = 8;
    // Slots start on, and fill whole, cache lines: a walk reads no line of a neighbour's.
    static constexpr size_t kLine = 64;

    EffectParticlePool() = default;
    // Slots are cut from `first` (size bytes, starting on a line, owned by the caller and outliving
    // the pool) before any block is made: an instance lends the pool room inside itself.
    EffectParticlePool(void* first, size_t size);
    // Every slot must be freed first; the blocks go with the pool.
    ~EffectParticlePool();
    EffectParticlePool(const EffectParticlePool&) = delete;
    EffectParticlePool& operator=(const EffectParticlePool&) = delete;

    // size: a multiple of kLine.
    void* Allocate(size_t size);
    void Free(void* slot, size_t size);

    static constexpr size_t RoundUp(size_t size, size_t to) { return (size + to - 1) / to * to; }

private:
    // The freed slots of one size, last freed first: each freed slot's first word holds the next, so
    // ending a particle allocates nothing.
    struct FreeList {
        size_t size = 0;
        void* head = nullptr;
    };
    // The list of the size; null when there is none and make is false.
    FreeList* FindFree(size_t size, bool make);

    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
    };

    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;  // the unused tail of the newest block
    std::byte* end_ = nullptr;
    std::byte* first_ = nullptr;  // the lent room, before any block
    size_t firstSize_ = 0;
    // An instance's particles come in few sizes: their lists live in the pool, more in moreFree_.
    static constexpr size_t kFreeLists = 4;
    FreeList free_[kFreeLists];
    std::vector<FreeList> moreFree_;
};
