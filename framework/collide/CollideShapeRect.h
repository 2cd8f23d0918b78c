// CollideShapeRect: an oriented rectangle; it can be hit but not query.
#pragma once

#include "framework/collide/CollideShape.h"

class CollideShapeRect : public CollideShape {
public:
    // Edges are truncated toward zero; the corners are computed on the first SetTransform.
    CollideShapeRect(float left, float top, float right, float bottom);

    void SetTransform(const Tolm::Matrix* matrix) override;
    Tolm::Vec2 GetPosition() const override { return matrix_.GetTranslation(); }
    Tolm::Matrix GetTransform() const override { return matrix_; }
    void SetRect(const Tolm::Rect& rect, bool update) override;

    // A rectangle without area (width or height not above 0) is never hit.
    bool TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const override;
    bool TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const override;

    const Tolm::Rect& GetRect() const { return rect_; }
    // 0 (left, top), 1 (right, top), 2 (right, bottom), 3 (left, bottom), in world units.
    Tolm::Vec2 GetCorner(int i) const { return corners_[i]; }

private:
    void Update();
    bool HasArea() const { return rect_.Width() > 0.0f && rect_.Height() > 0.0f; }

    Tolm::Rect rect_;
    Tolm::Matrix matrix_;
    Tolm::Vec2 corners_[4];
};
