// NodeStore: bump allocation in growing blocks; a loaded file's text is kept
// whole and its names and values point into it.
#include "engine/data/NodeStore.h"

#include <cstdint>
#include <cstring>

namespace Tolm {

namespace {

constexpr size_t kLargestBlock = 64 << 10;

}  // namespace

void* NodeStore::AllocateSlow(size_t size, size_t align) {
    if (size + align > kLargestBlock / 4) {
        // Large requests get a block of their own; the current one stays.
        blocks_.emplace_back(new char[size + align]);
        char* p = blocks_.back().get();
        return p + (align - reinterpret_cast<uintptr_t>(p) % align) % align;
    }
    NewBlock(size + align);
    return Allocate(size, align);
}

void NodeStore::NewBlock(size_t size) {
    // Blocks stay below the size malloc maps afresh, so freed ones are reused.
    while (blockSize_ < size) {
        blockSize_ *= 2;
    }
    blocks_.emplace_back(new char[blockSize_]);
    next_ = blocks_.back().get();
    left_ = blockSize_;
    if (blockSize_ < kLargestBlock) {
        blockSize_ *= 2;
    }
}

std::string_view NodeStore::Keep(std::string_view text) {
    if (text.empty()) {
        return std::string_view("", 0);
    }
    char* p = static_cast<char*>(Allocate(text.size() + 1, 1));
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return std::string_view(p, text.size());
}

char* NodeStore::Adopt(std::string&& bytes) {
    adopted_.push_back(std::make_unique<std::string>(std::move(bytes)));
    // std::string keeps a zero byte after its last character.
    return adopted_.back()->data();
}

void NodeStore::Reset() {
    blocks_.clear();
    adopted_.clear();
    next_ = nullptr;
    left_ = 0;
    blockSize_ = 256;
    holdsOwners_ = false;
}

}  // namespace Tolm
