// Two adjacent floats into the low half of an SSE register, without an unaligned double access.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

namespace Tolm {

// (p[0], p[1], 0, 0). The copy goes through a double, so the bits are the floats' own; floats are
// only 4-byte aligned, which a direct double load would violate.
inline __m128 LoadFloatPair(const float* p) {
    double bits;
    std::memcpy(&bits, p, sizeof bits);
    return _mm_castpd_ps(_mm_set_sd(bits));
}

}  // namespace Tolm
#endif
