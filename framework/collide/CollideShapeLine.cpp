// CollideShapeLine: capsule placement and its tests as the hit object.
#include "framework/collide/CollideShapeLine.h"

#include <algorithm>
#include <cmath>

#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideTests.h"

using Tolm::Vec2;

// Places a capsule in the world and tests circles and lines against it. The matrix gives an origin
// and a direction, from_ and to_ become world ends along it, and the box is the ends' bounds grown
// by the radius. The tests read the stored ends, so a change made with update false leaves the
// ends or the box behind until the next placement. The length is taken as to_ - from_, which
// matches the world ends only while the matrix's row 1 has unit length.
CollideShapeLine::CollideShapeLine(float from, float to, float radius)
    : CollideShape(kCollideShapeLine), from_(from), to_(to), radius_(radius) {}

void CollideShapeLine::SetTransform(const Tolm::Matrix* matrix) {
    if (matrix != nullptr) {
        Place(*matrix);
    }
}

void CollideShapeLine::Place(const Tolm::Matrix& matrix) {
    matrix_ = matrix;
    UpdateEnds();
    UpdateBox();
}

void CollideShapeLine::SetRadius(float radius, bool update) {
    radius_ = radius;
    if (update) {
        UpdateBox();
    }
}

void CollideShapeLine::SetFromTo(float from, float to, bool update) {
    from_ = from;
    to_ = to;
    if (update) {
        UpdateEnds();
        UpdateBox();
    }
}

void CollideShapeLine::SetLength(float length, bool update) {
    SetFromTo(0.0f, length, update);
}

void CollideShapeLine::UpdateEnds() {
    Vec2 origin = matrix_.GetTranslation();
    Vec2 axis = GetDirection();
    // With origin (10, 0), axis (0, 1), from_ 2 and to_ 5 the ends are (10, 2) and (10, 5).
    start_ = origin + axis * from_;
    end_ = origin + axis * to_;
}

void CollideShapeLine::UpdateBox() {
    SetBox({std::min(start_.x, end_.x) - radius_, std::min(start_.y, end_.y) - radius_,
            std::max(start_.x, end_.x) + radius_, std::max(start_.y, end_.y) + radius_});
}

bool CollideShapeLine::TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const {
    Vec2 axis = GetDirection();
    collide::Segment body{start_, end_, to_ - from_, radius_, {axis.y, -axis.x}};
    return collide::CapsuleTest(hit, query.GetCenter(), query.GetRadius(), body, flags, push);
}

bool CollideShapeLine::TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const {
    using collide::Dot;
    constexpr float e = kCollideEpsilon;
    const Vec2 p = query.GetStart();
    const Vec2 axis = GetDirection();
    const Vec2 normal{axis.y, -axis.x};
    const float length = to_ - from_;
    if (radius_ < e) {
        return collide::SegmentTest(hit, query, {start_, end_, length, 0.0f, normal}, false, flags);
    }
    const Vec2 o = normal * radius_;
    const Vec2 minusO{-o.x, -o.y};
    // o reaches from the axis to one long side, so a positive product puts the query's start
    // beyond that side, and only that side is tested. A miss goes on to the caps.
    if (Dot(p - (start_ + o), o) > e) {
        if (collide::SegmentTest(hit, query, {start_ + o, end_ + o, length, 0.0f, normal}, false, flags)) {
            return true;
        }
    } else if (Dot(p - (start_ - o), minusO) > e) {
        if (collide::SegmentTest(hit, query, {start_ - o, end_ - o, length, 0.0f, normal}, false, flags)) {
            return true;
        }
    } else if (Dot(p - start_, axis) > e && Dot(p - end_, Vec2{-axis.x, -axis.y}) > e) {
        // The query starts inside the capsule's body.
        return collide::StartInside(hit, query);
    }
    if (!(radius_ > e)) {
        return false;
    }
    // The end caps: the end one first when the query starts past the start.
    bool endFirst = Dot(p - start_, axis) >= e;
    // The || below stops at the first cap hit, so this order decides which is reported: with ends
    // (0, 0) and (10, 0), a query from (12, 0) towards -x tries the cap at (10, 0) first.
    Vec2 first = endFirst ? end_ : start_;
    Vec2 other = endFirst ? start_ : end_;
    return collide::LineCircleTest(hit, query, first, radius_, flags) ||
           collide::LineCircleTest(hit, query, other, radius_, flags);
}

CollideShapeLineFromTo::CollideShapeLineFromTo(float x0, float y0, float x1, float y1, float radius)
    : CollideShapeLine(0.0f, std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)), radius) {
    segment_.SetSegment(x0, y0, x1, y1);
}

void CollideShapeLineFromTo::SetTransform(const Tolm::Matrix* matrix) {
    // Calls Place directly because the base version ignores null, which would leave the segment
    // unplaced.
    Place(matrix != nullptr ? segment_ * *matrix : segment_);
}
