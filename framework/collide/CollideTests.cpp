// The shared collision geometry; every threshold is the one tolerance kCollideEpsilon.
#include "framework/collide/CollideTests.h"

#include <cmath>

#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"

using Tolm::Vec2;

namespace collide {

namespace {

// Does the arithmetic behind the shape tests for circles, capsules and lines. The larger tests are
// built from the smaller: SegmentTest uses CapsuleTest for the query's round ends and
// LineCircleTest for the segment's end points, and both of those fall back on CircleTest. Results
// go straight into the caller's hit, and flags decide how much of it is filled. Line queries pass
// no push record, so only circle queries propose pushes.
constexpr float e = kCollideEpsilon;

Vec2 Neg(Vec2 v) {
    return {-v.x, -v.y};
}

}  // namespace

void KeepLargestPush(CollidePush* push, Vec2 q, Vec2 p) {
    Vec2 d = p - q;
    float lengthSq = d.x * d.x + d.y * d.y;
    // On equal lengths the later proposal replaces the kept one.
    if (lengthSq >= push->lengthSq) {
        push->position = p;
        push->lengthSq = lengthSq;
    }
}

bool CircleTest(CollideHit* hit, Vec2 c1, float r1, Vec2 c2, float r2, int flags, CollidePush* push) {
    Vec2 d = c2 - c1;
    float m = d.x * d.x + d.y * d.y;
    float reach = r1 + r2;
    // Touching counts as a hit: radii 2 and 3 with centres 5 apart pass.
    if (m > reach * reach) {
        return false;
    }
    if (flags == 0) {
        return true;
    }
    if (m <= e) {
        // Coincident centres have no direction: no normal, distance or push.
        hit->contact = c1;
        return true;
    }
    float dist = std::sqrt(m);
    hit->distance = dist;
    if (flags & kCollideContact) {
        // The point of circle 2's edge that faces circle 1: centres (0, 0) and (10, 0) with r2 4
        // give (6, 0).
        hit->contact = c1 + d * ((dist - r2) / dist);
    }
    if (flags & kCollideNormal) {
        hit->normal = {-d.x / dist, -d.y / dist};
        hit->second = {d.x / dist, d.y / dist};
    }
    if (push != nullptr) {
        // Sets the centre exactly reach away from c2, on the side it is already on: with those
        // centres, r1 8 and r2 4, it moves to (-2, 0).
        KeepLargestPush(push, c1, c2 - d * (reach / dist));
    }
    return true;
}

bool CapsuleTest(CollideHit* hit, Vec2 p, float rp, const Segment& segment, int flags, CollidePush* push) {
    const Vec2 s = segment.start;
    const Vec2 t = segment.end;
    float a = Dot(p - s, t - s);
    float b = Dot(p - t, s - t);
    // A segment without length fails this as well, so the division by length below never meets 0.
    if (!(a > e && b > e)) {
        return CircleTest(hit, p, rp, a < e ? s : t, segment.radius, flags, push);
    }
    // Signed distance from the segment's line, negative on the normal's side. For a segment from
    // (0, 0) to (10, 0) and a centre at (4, 3), h is 3; with rp 2 and radius 1.5 the contact is
    // (4, 1.5) and the push leads to (4, 3.5).
    float h = ((p.y - s.y) * (t.x - s.x) - (t.y - s.y) * (p.x - s.x)) / segment.length;
    float absH = std::fabs(h);
    if (absH > rp + segment.radius) {
        return false;
    }
    hit->distance = absH - segment.radius;
    if (flags == 0) {
        return true;
    }
    Vec2 n = h < 0.0f ? segment.normal : Neg(segment.normal);
    hit->normal = n;
    hit->second = Neg(n);
    if (flags & kCollideContact) {
        hit->contact = p - n * (absH - segment.radius);
    }
    if (push != nullptr) {
        KeepLargestPush(push, p, p + n * (rp + segment.radius - absH));
    }
    return true;
}

bool LineCircleTest(CollideHit* hit, const CollideShapeLine& query, Vec2 c, float rc, int flags) {
    const Vec2 s = query.GetStart();
    const Vec2 t = query.GetEnd();
    const Vec2 dir = query.GetDirection();
    const float rq = query.GetRadius();
    const float length = query.GetTo() - query.GetFrom();
    if (CircleTest(hit, s, rq, c, rc, flags, nullptr)) {
        // Starting inside: nearer than any hit along the line.
        hit->contact = s;
        hit->distance = -hit->distance;
        return true;
    }
    float a = Dot(t - s, c - s);
    float b = Dot(c - t, s - t);
    // The start was ruled out above, so a circle that is not level with the line can only be met
    // by the round end at t.
    if (!(a > e && b > e)) {
        if (!CircleTest(hit, t, rq, c, rc, flags, nullptr)) {
            return false;
        }
        // Counted on past the line's end, so it ranks behind hits along the line.
        hit->distance = length + hit->distance;
        return true;
    }
    float h = ((c.y - s.y) * (t.x - s.x) - (c.x - s.x) * (t.y - s.y)) / length;
    float absH = std::fabs(h);
    if (absH > rc + rq) {
        return false;
    }
    if (absH > rc) {
        // Only the line's thickness reaches the circle.
        float dist = a / length;
        Vec2 n = h >= 0.0f ? Vec2{dir.y, -dir.x} : Vec2{-dir.y, dir.x};
        hit->distance = dist;
        hit->contact = s + dir * dist - n * (absH - rc);
        hit->normal = n;
    } else {
        // The axis enters the circle.
        float dist = a / length - std::sqrt(rc * rc - h * h);
        Vec2 contact = s + dir * dist;
        hit->distance = dist;
        hit->contact = contact;
        // A circle of radius 0 met head-on has no radius to divide by: it faces the line.
        hit->normal = rc > 0.0f ? Vec2{(contact.x - c.x) / rc, (contact.y - c.y) / rc} : Neg(dir);
    }
    hit->second = t - s;
    return true;
}

bool StartInside(CollideHit* hit, const CollideShapeLine& query) {
    const Vec2 dir = query.GetDirection();
    hit->distance = 0.0f;
    hit->contact = query.GetStart();
    hit->normal = Neg(dir);
    hit->second = dir;
    return true;
}

bool SegmentTest(CollideHit* hit, const CollideShapeLine& query, const Segment& segment, bool endOrder, int flags) {
    const Vec2 s = query.GetStart();
    const Vec2 t = query.GetEnd();
    const Vec2 dir = query.GetDirection();
    const float rq = query.GetRadius();
    const float length = query.GetTo() - query.GetFrom();
    const Vec2 pa = segment.start;
    const Vec2 pb = segment.end;
    const Vec2 d = t - s;
    const Vec2 g = pb - pa;
    float cA = Cross(d, pa - s);
    float cB = Cross(d, pb - s);
    float sS = Cross(g, s - pa);
    float sE = Cross(g, t - pa);
    // Opposite signs mean that each segment has its ends on both sides of the other's line;
    // parallel or merely touching segments do not pass.
    if (cA * cB < -e && sS * sE < -e) {
        // The two segments cross.
        float fromS = std::fabs(sS) / segment.length;
        float fromE = std::fabs(sE) / segment.length;
        // Splits the query in the ratio of its ends' distances from the segment's line: 2 and 6 on
        // a length of 16 give 4.
        float dist = fromS / (fromE + fromS) * length;
        Vec2 contact = s + dir * dist;
        if (Dot(contact - pa, g) > e && Dot(contact - pb, Neg(g)) > e) {
            hit->distance = dist;
            hit->contact = contact;
            // Faces the side the query starts on.
            hit->normal = sS >= 0.0f ? Neg(segment.normal) : segment.normal;
            hit->second = d;
            return true;
        }
    }
    if (rq <= e) {
        return false;
    }
    Segment thin = segment;
    thin.radius = 0.0f;
    // The axis missed, but the thickness may still reach: the round end at t is tried first, then
    // the one at s, then the segment's end points against the line's body.
    if (CapsuleTest(hit, t, rq, thin, flags, nullptr)) {
        hit->distance = length + hit->distance;
        return true;
    }
    if (CapsuleTest(hit, s, rq, thin, flags, nullptr)) {
        return true;
    }
    // With endOrder set, the end point nearer a start beyond the segment goes first; without it,
    // pb does.
    bool endFirst = !endOrder || Dot(s - pa, g) >= e;
    Vec2 first = endFirst ? pb : pa;
    Vec2 other = endFirst ? pa : pb;
    return LineCircleTest(hit, query, first, 0.0f, flags) || LineCircleTest(hit, query, other, 0.0f, flags);
}

}  // namespace collide
