// Two adjacent floats into the low half of an SSE register and back, without an unaligned double access.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include "engine/math/Vec2.h"

namespace Tolm {

// (p[0], p[1], 0, 0), the floats' own bits. Floats are only 4-byte aligned, which a load through a
// double would violate: the 64-bit integer moves take any alignment.
inline __m128 LoadFloatPair(const float* p) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
static_assert(sizeof(Vec2) == 2 * sizeof(float), "a Vec2 is its two floats");
inline __m128 LoadFloatPair(const Vec2& v) {
    return LoadFloatPair(&v.x);
}
// The low pair into p[0], p[1], bits unchanged.
inline void StoreFloatPair(float* p, __m128 pair) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(pair));
}
inline void StoreFloatPair(Vec2* v, __m128 pair) {
    StoreFloatPair(&v->x, pair);
}

}  // namespace Tolm
#endif
