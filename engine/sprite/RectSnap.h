// Quad corner snapping four values at once: lane by lane the same float operations as SnapRectCorner.
#pragma once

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
