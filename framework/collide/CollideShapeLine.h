// CollideShapeLine: a capsule along its matrix's row 1; CollideShapeLineFromTo builds one from two points.
#pragma once

#include "framework/collide/CollideShape.h"

class CollideShapeLine : public CollideShape {
public:
    CollideShapeLine() : CollideShapeLine(0.0f, 0.0f, 0.0f) {}
    CollideShapeLine(float length, float radius) : CollideShapeLine(0.0f, length, radius) {}
    // from and to are positions along the axis; the world ends are computed on the first SetTransform.
    CollideShapeLine(float from, float to, float radius);

    void SetTransform(const Tolm::Matrix* matrix) override;
    Tolm::Vec2 GetPosition() const override { return matrix_.GetTranslation(); }
    Tolm::Matrix GetTransform() const override { return matrix_; }
    // Updating recomputes only the box.
    void SetRadius(float radius, bool update) override;
    void SetFromTo(float from, float to, bool update) override;
    void SetLength(float length, bool update) override;

    bool TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const override;
    bool TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const override;

    float GetFrom() const { return from_; }
    float GetTo() const { return to_; }
    float GetRadius() const { return radius_; }
    Tolm::Vec2 GetStart() const { return start_; }
    Tolm::Vec2 GetEnd() const { return end_; }
    // Row 1 of the matrix: the way the capsule runs.
    Tolm::Vec2 GetDirection() const { return {matrix_.m10, matrix_.m11}; }

protected:
    // Stores the matrix, then the world ends and the box.
    void Place(const Tolm::Matrix& matrix);

private:
    void UpdateEnds();
    void UpdateBox();

    float from_;
    float to_;
    float radius_;
    Tolm::Matrix matrix_;
    Tolm::Vec2 start_;
    Tolm::Vec2 end_;
};

// A capsule from (x0, y0) to (x1, y1), taken as local to the matrix it is given.
class CollideShapeLineFromTo : public CollideShapeLine {
public:
    CollideShapeLineFromTo(float x0, float y0, float x1, float y1, float radius);

    // The segment's own matrix times matrix; a null matrix places the segment alone.
    void SetTransform(const Tolm::Matrix* matrix) override;

private:
    Tolm::Matrix segment_;
};
