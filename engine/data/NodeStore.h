// NodeStore: the memory of one node tree (nodes, arrays, texts), freed all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tolm {

class NodeStore {
public:
    NodeStore() = default;
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;

    // Uninitialised memory that lives as long as the store.
    void* Allocate(size_t size, size_t align) {
        size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
        if (pad + size <= left_) {
            char* p = next_ + pad;
            next_ = p + size;
            left_ -= pad + size;
            return p;
        }
        return AllocateSlow(size, align);
    }
    template <class T>
    T* AllocateArray(size_t count) {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    // The memory the next allocation of alignment 1 would start at, with at least want bytes of
    // it free (want at most 16 KB); *room says how many. A text of unknown length is written
    // there, then Commit takes what it used.
    char* Peek(size_t want, size_t* room) {
        if (left_ < want) {
            NewBlock(want);
        }
        *room = left_;
        return next_;
    }
    void Commit(size_t size) {
        next_ += size;
        left_ -= size;
    }
    // A copy of text followed by a zero byte.
    std::string_view Keep(std::string_view text);
    // Keeps the bytes themselves (no copy) for texts that point into them; a
    // zero byte follows the last byte.
    char* Adopt(std::string&& bytes);

    // Frees everything.
    void Reset();

    // Set once a node of this store owns memory of its own (a heap child or a
    // store of its own): then deleting the tree must visit every node.
    void MarkHoldsOwners() { holdsOwners_ = true; }
    bool HoldsOwners() const { return holdsOwners_; }

private:
    void* AllocateSlow(size_t size, size_t align);
    // A fresh current block of at least size bytes.
    void NewBlock(size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<std::string>> adopted_;  // stable addresses
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t blockSize_ = 256;
    bool holdsOwners_ = false;
};

}  // namespace Tolm
