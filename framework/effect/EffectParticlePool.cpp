// EffectParticlePool: blocks that grow with the instance, and slots reused by size.
#include "framework/effect/EffectParticlePool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define EFFECT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EFFECT_POOL_ASAN 1
#endif
#endif

#ifdef EFFECT_POOL_ASAN
#include <sanitizer/asan_interface.h>
// Freed and unused slot memory is poisoned: a particle used after its end is still caught.
#define EFFECT_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define EFFECT_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define EFFECT_POOL_POISON(p, n) ((void)(p), (void)(n))
#define EFFECT_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// A small effect takes little; a big one gets few, large blocks.
constexpr size_t kFirstBlock = 2048;
constexpr size_t kLargestBlock = 256 * 1024;

}  // namespace

EffectParticlePool::EffectParticlePool(void* first, size_t size)
    : next_(static_cast<std::byte*>(first)),
      end_(static_cast<std::byte*>(first) + size),
      first_(static_cast<std::byte*>(first)),
      firstSize_(size) {
    EFFECT_POOL_POISON(first_, firstSize_);
}

EffectParticlePool::~EffectParticlePool() {
    for (Block& block : blocks_) {
        EFFECT_POOL_UNPOISON(block.bytes.get(), block.size);
    }
    // The lent room goes back to its owner whole.
    EFFECT_POOL_UNPOISON(first_, firstSize_);
}

EffectParticlePool::FreeList* EffectParticlePool::FindFree(size_t size, bool make) {
    for (FreeList& list : free_) {
        if (list.size == size) {
            return &list;
        }
        if (list.size == 0) {
            if (!make) {
                return nullptr;
            }
            list.size = size;
            return &list;
        }
    }
    for (FreeList& list : moreFree_) {
        if (list.size == size) {
            return &list;
        }
    }
    if (!make) {
        return nullptr;
    }
    moreFree_.push_back(FreeList{size, nullptr});
    return &moreFree_.back();
}

void* EffectParticlePool::Allocate(size_t size) {
    FreeList* list = FindFree(size, false);
    if (list != nullptr && list->head != nullptr) {
        void* slot = list->head;
        EFFECT_POOL_UNPOISON(slot, size);
        std::memcpy(&list->head, slot, sizeof(void*));
        return slot;
    }
    if (static_cast<size_t>(end_ - next_) < size) {
        // Blocks double up to the largest size; a bigger slot gets a block of its own size.
        const size_t grown = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
        const size_t blockSize = std::max(grown, size);
        // One line more, to start the first slot on a line.
        blocks_.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[blockSize + kLine]), blockSize + kLine});
        next_ = blocks_.back().bytes.get();
        next_ += (kLine - reinterpret_cast<uintptr_t>(next_) % kLine) % kLine;
        end_ = next_ + blockSize;
        EFFECT_POOL_POISON(next_, blockSize);
    }
    void* slot = next_;
    next_ += size;
    EFFECT_POOL_UNPOISON(slot, size);
    return slot;
}

void EffectParticlePool::Free(void* slot, size_t size) {
    FreeList* list = FindFree(size, true);
    std::memcpy(slot, &list->head, sizeof(void*));
    list->head = slot;
    EFFECT_POOL_POISON(slot, size);
}
