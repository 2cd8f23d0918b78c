// The xorshift generator's seeding.
#include "engine/math/Random.h"

namespace Tolm {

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

}  // namespace Tolm
