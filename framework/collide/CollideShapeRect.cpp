// CollideShapeRect: corner placement and the side-by-side tests against points and lines.
#include "framework/collide/CollideShapeRect.h"

#include <algorithm>

#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideTests.h"

using collide::Dot;
using collide::Segment;
using Tolm::Vec2;

namespace {

// Tests circles and lines against a rectangle that may be rotated. Update turns the snapped local
// rectangle into four world corners and a box. The tests read those corners but take width and
// height from the local rectangle, so the matrix must not scale and Update must have run after the
// last change. Measure tells which sides a point lies outside of, and that picks an edge, a corner
// or the inside case. Edges go to the shared tests as segments of radius 0.
constexpr float e = kCollideEpsilon;

// Where a point lies against the four sides, each measure scaled by the side vector it is taken along;
// a measure below zero is outside that side.
struct SideMeasures {
    // The distance from the left side times the width: a point 3 units inside the left of a
    // rectangle 10 wide has left 30 and right 70.
    float left;
    float right;
    float top;
    float bottom;
};

SideMeasures Measure(const Vec2* c, Vec2 p) {
    return {Dot(p - c[0], c[1] - c[0]), Dot(p - c[1], c[0] - c[1]), Dot(p - c[0], c[3] - c[0]),
            Dot(p - c[3], c[0] - c[3])};
}

// The edges, each with its outward normal, made one at a time: a test needs one or two of them.
Segment TopEdge(const Vec2* c, float w) {
    // The four edges run round the corners in the order 0, 1, 2, 3. Dividing by w gives a unit
    // normal, as u is w long.
    const Vec2 u = c[1] - c[0];
    return {c[0], c[1], w, 0.0f, {u.y / w, -u.x / w}};
}
Segment BottomEdge(const Vec2* c, float w) {
    const Vec2 u = c[1] - c[0];
    return {c[2], c[3], w, 0.0f, {-u.y / w, u.x / w}};
}
Segment LeftEdge(const Vec2* c, float h) {
    const Vec2 v = c[3] - c[0];
    return {c[3], c[0], h, 0.0f, {-v.y / h, v.x / h}};
}
Segment RightEdge(const Vec2* c, float h) {
    const Vec2 v = c[3] - c[0];
    return {c[1], c[2], h, 0.0f, {v.y / h, -v.x / h}};
}

}  // namespace

// Snapping can take the area away: edges at 0.1 and 0.9 both become 0, and such a rectangle is
// never hit.
CollideShapeRect::CollideShapeRect(float left, float top, float right, float bottom)
    : CollideShape(kCollideShapeRect), rect_(Tolm::SnapRect({left, top, right, bottom})) {}

void CollideShapeRect::SetTransform(const Tolm::Matrix* matrix) {
    if (matrix == nullptr) {
        return;
    }
    matrix_ = *matrix;
    Update();
}

void CollideShapeRect::SetRect(const Tolm::Rect& rect, bool update) {
    rect_ = Tolm::SnapRect(rect);
    if (update) {
        Update();
    }
}

void CollideShapeRect::Update() {
    corners_[0] = matrix_.TransformPoint({rect_.x0, rect_.y0});
    corners_[1] = matrix_.TransformPoint({rect_.x1, rect_.y0});
    corners_[2] = matrix_.TransformPoint({rect_.x1, rect_.y1});
    corners_[3] = matrix_.TransformPoint({rect_.x0, rect_.y1});
    Tolm::Rect box{corners_[0].x, corners_[0].y, corners_[0].x, corners_[0].y};
    for (const Vec2& c : corners_) {
        box.x0 = std::min(box.x0, c.x);
        box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x);
        box.y1 = std::max(box.y1, c.y);
    }
    SetBox(box);
}

bool CollideShapeRect::TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const {
    // Also keeps the divisions by w and h below from meeting 0.
    if (!HasArea()) {
        return false;
    }
    const float w = rect_.Width();
    const float h = rect_.Height();
    const Vec2* c = corners_;
    const Vec2 p = query.GetCenter();
    const float rq = query.GetRadius();
    const SideMeasures t = Measure(c, p);
    const bool outLeft = t.left < -e;
    const bool outRight = t.right < -e;
    // Top and bottom come first and settle the corner cases, so the left and right cases further
    // down only see centres level with those sides.
    if (t.top < -e) {
        if (!outLeft && !outRight) {
            return collide::CapsuleTest(hit, p, rq, TopEdge(c, w), flags, push);
        }
        // Beyond two sides the nearest point is the corner they share, tested as a circle of
        // radius 0.
        return collide::CircleTest(hit, p, rq, outLeft ? c[0] : c[1], 0.0f, flags, push);
    }
    if (t.bottom < -e) {
        if (!outLeft && !outRight) {
            return collide::CapsuleTest(hit, p, rq, BottomEdge(c, w), flags, push);
        }
        return collide::CircleTest(hit, p, rq, outLeft ? c[3] : c[2], 0.0f, flags, push);
    }
    if (outLeft) {
        return collide::CapsuleTest(hit, p, rq, LeftEdge(c, h), flags, push);
    }
    if (outRight) {
        return collide::CapsuleTest(hit, p, rq, RightEdge(c, h), flags, push);
    }
    // Inside: leave by the nearest side, comparing the measures as they stand.
    const Vec2 u = c[1] - c[0];
    const Vec2 v = c[3] - c[0];
    Vec2 n;
    float depth;
    if (t.left < t.right && t.left < t.top && t.left < t.bottom) {
        n = {-u.x / w, -u.y / w};
        // Back to a real distance: left 30 at width 10 is a depth of 3.
        depth = t.left / w;
    } else if (t.right < t.top && t.right < t.bottom) {
        n = {u.x / w, u.y / w};
        depth = t.right / w;
    } else if (t.top < t.bottom) {
        n = {-v.x / h, -v.y / h};
        depth = t.top / h;
    } else {
        n = {v.x / h, v.y / h};
        depth = t.bottom / h;
    }
    hit->distance = 0.0f;
    hit->contact = p;
    hit->normal = n;
    hit->second = {-n.x, -n.y};
    if (push != nullptr) {
        // The push covers depth and radius: depth 3 and radius 2 move the centre by 5, which
        // leaves the circle just touching the side.
        collide::KeepLargestPush(push, p, p + n * (rq + depth));
    }
    return true;
}

bool CollideShapeRect::TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const {
    if (!HasArea()) {
        return false;
    }
    const Vec2 p = query.GetStart();
    const SideMeasures t = Measure(corners_, p);
    // Stricter than TestPoint: a start on a side, or less than the tolerance within it, counts as
    // outside and is tested against that edge.
    const bool inLeft = t.left >= e;
    const bool inRight = t.right >= e;
    const bool inTop = t.top >= e;
    const bool inBottom = t.bottom >= e;
    if (inLeft && inRight && inTop && inBottom) {
        return collide::StartInside(hit, query);
    }
    // The top or bottom edge the start lies outside first, then the left or right one.
    const float w = rect_.Width();
    const float h = rect_.Height();
    // A line from outside enters through an edge its start lies beyond, so at most two edges are
    // tested: a start above and to the left tries the top edge, then the left one.
    if (!inTop || !inBottom) {
        const Segment edge = !inTop ? TopEdge(corners_, w) : BottomEdge(corners_, w);
        if (collide::SegmentTest(hit, query, edge, true, flags)) {
            return true;
        }
    }
    if (!inLeft || !inRight) {
        const Segment edge = !inLeft ? LeftEdge(corners_, h) : RightEdge(corners_, h);
        if (collide::SegmentTest(hit, query, edge, true, flags)) {
            return true;
        }
    }
    return false;
}
