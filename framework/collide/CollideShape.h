// CollideShape: the base of every collision shape, with its bounding box and the test dispatch.
#pragma once

#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class CollideHandle;
class CollideObject;
class CollideShapeLine;
class CollideShapePoint;
struct CollideHit;
struct CollidePush;

// Kinds (CollideKinds.h): 0 point, 1 line, 2 rect, 3 sprite frame, 4 array. Points and lines can query;
// every kind can be hit. A new kind overrides TestPoint and TestLine (a simple shape) or TestHandle
// (a composite), and keeps its box current through SetBox.
class CollideShape {
public:
    virtual ~CollideShape();
    CollideShape(const CollideShape&) = delete;
    CollideShape& operator=(const CollideShape&) = delete;

    int GetKind() const { return kind_; }
    // Whole numbers: each edge truncated toward zero.
    const Tolm::Rect& GetBox() const { return box_; }
    // Touching boxes overlap.
    bool BoxOverlaps(const Tolm::Rect& other) const {
        return other.x1 >= box_.x0 && other.x0 <= box_.x1 && other.y1 >= box_.y0 && other.y0 <= box_.y1;
    }

    // A null matrix changes nothing.
    virtual void SetTransform(const Tolm::Matrix* matrix) = 0;
    virtual Tolm::Vec2 GetPosition() const { return {}; }
    virtual Tolm::Matrix GetTransform() const { return {}; }
    // With update false the values are stored but world data and box stay as they were.
    virtual void SetRadius(float, bool) {}
    virtual void SetFromTo(float, float, bool) {}
    virtual void SetLength(float, bool) {}
    virtual void SetRect(const Tolm::Rect&, bool) {}

    // This shape as the object, query as the querier: the box test, then TestPoint or TestLine.
    // Line queries get no push record.
    virtual bool Test(CollideHit* hit, const CollideShape& query, int flags, CollidePush* push) const;
    // Test with the handle's shape and flags; composites test their children here.
    virtual bool TestHandle(CollideHit* hit, const CollideHandle& handle, CollidePush* push) const;
    virtual bool TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const;
    virtual bool TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const;

protected:
    explicit CollideShape(int kind) : kind_(kind) {}
    // Truncates the edges, stores the box and tells the registered object that owns this shape.
    void SetBox(const Tolm::Rect& box);

private:
    friend class CollideObject;
    int kind_;
    Tolm::Rect box_;
    CollideObject* owner_ = nullptr;  // the object this shape is registered through, if any
};
