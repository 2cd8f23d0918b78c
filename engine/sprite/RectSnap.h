// Quad corner snapping four values at once: lane by lane the same float operations as SnapRectCorner.
#pragma once

#include <cstdint>

#include "engine/sprite/Sprite.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolm {

#if defined(__SSE2__)
// Truncation inside the int range, stepped down where it rounded up; outside it (and for NaN and the
// infinities) the value is already whole, so the floor is the value itself.
inline __m128 SnapRectCorner4(__m128 v) {
    const __m128 w = _mm_add_ps(v, _mm_set1_ps(0.5f));
    const __m128 magnitude = _mm_and_ps(w, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    const __m128 inRange = _mm_cmplt_ps(magnitude, _mm_set1_ps(2147483520.0f));
    const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(w));
    const __m128 up = _mm_cmpgt_ps(t, w);
    const __m128 stepped = _mm_sub_ps(t, _mm_set1_ps(1.0f));
    const __m128 floored = _mm_or_ps(_mm_and_ps(up, stepped), _mm_andnot_ps(up, t));
    const __m128 whole = _mm_or_ps(_mm_and_ps(inRange, floored), _mm_andnot_ps(inRange, w));
    return _mm_sub_ps(whole, _mm_set1_ps(0.1f));
}

// Snaps the corner pairs (x0, y0, x1, y1) and (x2, y2, x3, y3) into the quad.
[[gnu::always_inline]] inline void StoreSnappedCorners(DrawVertex* quad, __m128 first, __m128 second) {
    // Every corner inside the int range, the common case: the floor is the truncation, stepped down where it
    // rounded up. Truncation gives INT_MIN for NaN, the infinities and whatever lies outside; those quads
    // (and an exact -2^31) take the general routine.
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 w0 = _mm_add_ps(first, half);
    const __m128 w1 = _mm_add_ps(second, half);
    const __m128i i0 = _mm_cvttps_epi32(w0);
    const __m128i i1 = _mm_cvttps_epi32(w1);
    const __m128i outside = _mm_set1_epi32(INT32_MIN);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(i0, outside), _mm_cmpeq_epi32(i1, outside))) == 0) {
        const __m128 t0 = _mm_cvtepi32_ps(i0);
        const __m128 t1 = _mm_cvtepi32_ps(i1);
        // t - 0 is t itself, so one subtraction of 1 or 0 does the step.
        first = _mm_sub_ps(_mm_sub_ps(t0, _mm_and_ps(_mm_cmpgt_ps(t0, w0), one)), _mm_set1_ps(0.1f));
        second = _mm_sub_ps(_mm_sub_ps(t1, _mm_and_ps(_mm_cmpgt_ps(t1, w1), one)), _mm_set1_ps(0.1f));
    } else {
        first = SnapRectCorner4(first);
        second = SnapRectCorner4(second);
    }
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[0].x), first);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[1].x), first);
    _mm_storel_pi(reinterpret_cast<__m64*>(&quad[2].x), second);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&quad[3].x), second);
}
#endif

// in and out may be the same array.
inline void SnapRectCorners4(const float in[4], float out[4]) {
#if defined(__SSE2__)
    _mm_storeu_ps(out, SnapRectCorner4(_mm_loadu_ps(in)));
#else
    for (int i = 0; i < 4; ++i) {
        out[i] = SnapRectCorner(in[i]);
    }
#endif
}

}  // namespace Tolm
