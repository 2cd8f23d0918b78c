// A Vec2 in the low half of an SSE register and back: the plain spark walk steps its pairs there.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include "engine/math/Vec2.h"

// (x, y, 0, 0).
[[gnu::always_inline]] inline __m128 LoadEffectPair(const Tolm::Vec2& v) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v)));
}
// The low pair into v.
[[gnu::always_inline]] inline void StoreEffectPair(Tolm::Vec2* v, __m128 pair) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(v), _mm_castps_si128(pair));
}
#endif
