// The geometry the shape tests share: circles, capsules, line queries and the push-out rule.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class CollideShapeLine;
struct CollideHit;
struct CollidePush;

namespace collide {

inline float Dot(Tolm::Vec2 a, Tolm::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Cross(Tolm::Vec2 a, Tolm::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Tolm::SnapRect without its calls to trunc: every shape's box goes through it each time it moves. Below
// 2^23 the conversion to int drops exactly the fraction; from there on every float is whole, and NaN
// and the infinities stay as they are. A zero keeps its sign. CollideShape.SnapBoxTruncatesAsSnapRect
// holds the two equal.
inline float TruncWhole(float v) {
    return std::fabs(v) < 8388608.0f ? std::copysign(static_cast<float>(static_cast<int32_t>(v)), v) : v;
}
// The plain reference of SnapBox.
inline Tolm::Rect SnapBoxEach(const Tolm::Rect& r) {
    return {TruncWhole(r.x0), TruncWhole(r.y0), TruncWhole(r.x1), TruncWhole(r.y1)};
}
// TruncWhole on the four edges at once, lane by lane the same steps: every shape calls it each time it
// moves. CollideShape.SnapBoxTruncatesAsSnapRect holds it equal to SnapBoxEach and to Tolm::SnapRect.
inline Tolm::Rect SnapBox(const Tolm::Rect& r) {
#if defined(__SSE2__)
    static_assert(sizeof(Tolm::Rect) == 4 * sizeof(float), "a box is its four edges");
    const __m128 v = _mm_loadu_ps(&r.x0);
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(INT32_MIN));
    // Below 2^23 (false for NaN) the truncation is exact; its sign bit comes back from the value.
    const __m128 small = _mm_cmplt_ps(_mm_andnot_ps(sign, v), _mm_set1_ps(8388608.0f));
    const __m128 whole = _mm_or_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(v)), _mm_and_ps(v, sign));
    Tolm::Rect out;
    _mm_storeu_ps(&out.x0, _mm_or_ps(_mm_and_ps(small, whole), _mm_andnot_ps(small, v)));
    return out;
#else
    return SnapBoxEach(r);
#endif
}

// A segment of an object: its ends, its length, its capsule radius and a unit normal of it.
struct Segment {
    Tolm::Vec2 start;
    Tolm::Vec2 end;
    float length = 0.0f;
    float radius = 0.0f;
    Tolm::Vec2 normal;
};

// Keeps proposal p for query centre q when it moves q at least as far as the kept one.
void KeepLargestPush(CollidePush* push, Tolm::Vec2 q, Tolm::Vec2 p);

// Circle 1 is the querier's side, circle 2 the object's.
bool CircleTest(CollideHit* hit, Tolm::Vec2 c1, float r1, Tolm::Vec2 c2, float r2, int flags, CollidePush* push);
// A circle against a capsule; a circle beyond either end is tested against that end.
bool CapsuleTest(CollideHit* hit, Tolm::Vec2 p, float rp, const Segment& segment, int flags, CollidePush* push);
// A line query against a circle.
bool LineCircleTest(CollideHit* hit, const CollideShapeLine& query, Tolm::Vec2 c, float rc, int flags);
// A line query whose start lies inside the object: a hit at distance 0 at its start, facing back along it.
bool StartInside(CollideHit* hit, const CollideShapeLine& query);
// A line query against a segment (its radius unused). endOrder picks which end point is tried first.
bool SegmentTest(CollideHit* hit, const CollideShapeLine& query, const Segment& segment, bool endOrder, int flags);

}  // namespace collide
