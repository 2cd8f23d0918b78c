// Shape builders for the collision tests: placed circles, capsules, rectangles and line queries.
#pragma once

#include "engine/math/Matrix.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"

namespace collidetest {

// Exact rotation whose row 1 is the unit direction dir (no table sine), translated to origin.
inline Tolm::Matrix AxisMatrix(Tolm::Vec2 dir, Tolm::Vec2 origin) {
    Tolm::Matrix m;
    m.m00 = dir.y;
    m.m01 = -dir.x;
    m.m10 = dir.x;
    m.m11 = dir.y;
    m.SetTranslation(origin.x, origin.y);
    return m;
}

inline CollideShapePoint* Circle(float radius, float x, float y) {
    auto* shape = new CollideShapePoint(radius);
    Tolm::Matrix m = Tolm::Matrix::Translation(x, y);
    shape->SetTransform(&m);
    return shape;
}

// A capsule from `from` to `to` along dir, starting at origin.
inline CollideShapeLine* Capsule(float from, float to, float radius, Tolm::Vec2 dir = {0, 1}, Tolm::Vec2 origin = {}) {
    auto* shape = new CollideShapeLine(from, to, radius);
    Tolm::Matrix m = AxisMatrix(dir, origin);
    shape->SetTransform(&m);
    return shape;
}

// A line query of the given length from start along dir.
inline CollideShapeLine* Ray(Tolm::Vec2 start, Tolm::Vec2 dir, float length, float radius) {
    return Capsule(0.0f, length, radius, dir, start);
}

inline CollideShapeRect* Box(float left, float top, float right, float bottom,
                             const Tolm::Matrix& m = Tolm::kIdentityMatrix) {
    auto* shape = new CollideShapeRect(left, top, right, bottom);
    shape->SetTransform(&m);
    return shape;
}

}  // namespace collidetest
