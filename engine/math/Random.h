// Random numbers: the generator interface and the xorshift generator every owner embeds.
#pragma once

#include <bit>
#include <cstdint>

namespace Tolm {

class Rand {
public:
    virtual ~Rand() = default;
    virtual void Seed(uint32_t value) = 0;
    virtual void SeedDefault() = 0;
    virtual uint32_t Next() = 0;

    // lo + (hi - lo) x u with u in [0, 1], both ends included; lo without a draw when hi == lo.
    // Inline, like RangeAround: on an XORRand the draw then needs no call.
    float Range(float lo, float hi) {
        float d = hi - lo;
        if (d == 0.0f) {
            return lo;
        }
        return lo + d * NextUnit();
    }
    // Uniform in [centre - spread, centre + spread]; no draw when the width is 0.
    float RangeAround(float centre, float spread) {
        float low = centre - spread;
        float width = (centre + spread) - low;
        if (width == 0.0f) {
            return low;
        }
        return low + width * NextUnit();
    }

private:
    // One draw turned into a float in [0, 1].
    float NextUnit() {
        uint32_t v = Next();
        // 23 bits rounded by the next one: m reaches 2^23, so 1.0 itself can come out.
        uint32_t m = (v >> 9) + ((v >> 8) & 1u);
        return std::bit_cast<float>(0x3F800000u + m) - 1.0f;
    }
};

// xorshift128 on four 32-bit words; starts on the default words, so every run
// draws the same sequence.
class XORRand final : public Rand {
public:
    static constexpr uint32_t kDefaultX = 123456789u;
    static constexpr uint32_t kDefaultY = 362436069u;
    static constexpr uint32_t kDefaultZ = 521288629u;
    static constexpr uint32_t kDefaultW = 88675123u;

    // x = value, the other words the defaults.
    void Seed(uint32_t value) override;
    void SeedDefault() override;
    uint32_t Next() override {
        uint32_t t = x_ ^ (x_ << 11);
        x_ = y_;
        y_ = z_;
        z_ = w_;
        w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
        return w_;
    }

private:
    uint32_t x_ = kDefaultX;
    uint32_t y_ = kDefaultY;
    uint32_t z_ = kDefaultZ;
    uint32_t w_ = kDefaultW;
};

}  // namespace Tolm
