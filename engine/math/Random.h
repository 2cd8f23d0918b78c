// Random numbers: the generator interface and the xorshift generator every owner embeds.
#pragma once

#include <cstdint>

namespace Tolm {

class Rand {
public:
    virtual ~Rand() = default;
    virtual void Seed(uint32_t value) = 0;
    virtual void SeedDefault() = 0;
    virtual uint32_t Next() = 0;

    // lo + (hi - lo) x u with u in [0, 1], both ends included; lo without a draw when hi == lo.
    float Range(float lo, float hi);
    // Uniform in [centre - spread, centre + spread]; no draw when the width is 0.
    float RangeAround(float centre, float spread);

private:
    // One draw turned into a float in [0, 1].
    float NextUnit();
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
    uint32_t Next() override;

private:
    uint32_t x_ = kDefaultX;
    uint32_t y_ = kDefaultY;
    uint32_t z_ = kDefaultZ;
    uint32_t w_ = kDefaultW;
};

}  // namespace Tolm
