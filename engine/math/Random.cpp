// The xorshift generator and the float draws on top of any generator.
#include "engine/math/Random.h"

#include <bit>

namespace Tolm {

float Rand::NextUnit() {
    uint32_t v = Next();
    // 23 bits rounded by the next one: m reaches 2^23, so 1.0 itself can come out.
    uint32_t m = (v >> 9) + ((v >> 8) & 1u);
    return std::bit_cast<float>(0x3F800000u + m) - 1.0f;
}

float Rand::Range(float lo, float hi) {
    float d = hi - lo;
    if (d == 0.0f) {
        return lo;
    }
    return lo + d * NextUnit();
}

float Rand::RangeAround(float centre, float spread) {
    float low = centre - spread;
    float width = (centre + spread) - low;
    if (width == 0.0f) {
        return low;
    }
    return low + width * NextUnit();
}

void XORRand::Seed(uint32_t value) {
    SeedDefault();
    x_ = value;
}

void XORRand::SeedDefault() {
    x_ = kDefaultX;
    y_ = kDefaultY;
    z_ = kDefaultZ;
    w_ = kDefaultW;
}

uint32_t XORRand::Next() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

}  // namespace Tolm
