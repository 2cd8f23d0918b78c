// EffectParticleList: an instance's particles in emission order, the first few held in the instance itself.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

class EffectParticle;

// Most instances (a shot's body and flash) hold a handful of particles: kept inline, the walk over
// many instances reads the list with the instance instead of from a block of its own.
class EffectParticleList {
public:
    static constexpr size_t kInline = 4;

    EffectParticleList() = default;
    ~EffectParticleList() {
        if (data_ != inline_) {
            delete[] data_;
        }
    }
    EffectParticleList(const EffectParticleList&) = delete;
    EffectParticleList& operator=(const EffectParticleList&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    EffectParticle* const* data() const { return data_; }
    EffectParticle* const* begin() const { return data_; }
    EffectParticle* const* end() const { return data_ + size_; }
    EffectParticle* operator[](size_t i) const { return data_[i]; }
    EffectParticle*& operator[](size_t i) { return data_[i]; }

    void push_back(EffectParticle* particle) {
        if (size_ == capacity_) {
            Grow();
        }
        data_[size_++] = particle;
    }
    // Shrinks only: the sweep keeps the first n.
    void resize(size_t n) {
        assert(n <= size_);
        size_ = static_cast<uint32_t>(n);
    }
    void clear() { size_ = 0; }

private:
    void Grow() {
        const uint32_t capacity = capacity_ * 2;
        auto** grown = new EffectParticle*[capacity];
        for (uint32_t i = 0; i < size_; ++i) {
            grown[i] = data_[i];
        }
        if (data_ != inline_) {
            delete[] data_;
        }
        data_ = grown;
        capacity_ = capacity;
    }

    EffectParticle** data_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInline;
    EffectParticle* inline_[kInline] = {};
};
