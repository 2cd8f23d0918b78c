// CollideShapePoint: circle placement and its tests as the hit object.
#include "framework/collide/CollideShapePoint.h"

#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideTests.h"

// Keeps a circle as a centre and a radius and hands its hit tests to the shared geometry, with
// itself as the object being hit. The constructor sets the box, so one exists before the first
// placement.
CollideShapePoint::CollideShapePoint(float radius) : CollideShape(kCollideShapePoint), radius_(radius) {
    UpdateBox();
}

Tolm::Matrix CollideShapePoint::GetTransform() const {
    return Tolm::Matrix::Translation(center_.x, center_.y);
}

void CollideShapePoint::SetRadius(float radius, bool update) {
    radius_ = radius;
    // Without the update the box keeps the old radius until the next SetTransform, while the tests
    // use the new one at once.
    if (update) {
        UpdateBox();
    }
}

bool CollideShapePoint::TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const {
    return collide::LineCircleTest(hit, query, center_, radius_, flags);
}

bool CollideShapePoint::TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const {
    return collide::CircleTest(hit, query.GetCenter(), query.GetRadius(), center_, radius_, flags, push);
}
