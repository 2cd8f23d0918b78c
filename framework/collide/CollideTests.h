// The geometry the shape tests share: circles, capsules, line queries and the push-out rule.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>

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
inline Tolm::Rect SnapBox(const Tolm::Rect& r) {
#if defined(__SSE2__)
    // TruncWhole on the four edges side by side. The converted value has the edge's sign unless it is 0,
    // so or-ing the sign bit in is copysign; lanes of 2^23 or more, NaN and the infinities keep the edge.
    static_assert(sizeof(Tolm::Rect) == 4 * sizeof(float), "a rect is its four edges");
    __m128 edges;
    std::memcpy(&edges, &r, sizeof edges);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 small = _mm_cmplt_ps(_mm_andnot_ps(sign, edges), _mm_set1_ps(8388608.0f));
    const __m128 whole = _mm_or_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(edges)), _mm_and_ps(edges, sign));
    const __m128 snapped = _mm_or_ps(_mm_and_ps(small, whole), _mm_andnot_ps(small, edges));
    alignas(16) float out[4];
    _mm_store_ps(out, snapped);
    return {out[0], out[1], out[2], out[3]};
#else
    return {TruncWhole(r.x0), TruncWhole(r.y0), TruncWhole(r.x1), TruncWhole(r.y1)};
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
