// CollideShapePoint: a circle; it can query and be hit.
#pragma once

#include "framework/collide/CollideShape.h"

class CollideShapePoint : public CollideShape {
public:
    explicit CollideShapePoint(float radius);

    // Only the translation row is taken, as the centre. Inline: an attack places its point every frame.
    void SetTransform(const Tolm::Matrix* matrix) override {
        if (matrix == nullptr) {
            return;
        }
        center_ = matrix->GetTranslation();
        UpdateBox();
    }
    Tolm::Vec2 GetPosition() const override { return center_; }
    Tolm::Matrix GetTransform() const override;
    void SetRadius(float radius, bool update) override;

    bool TestLine(CollideHit* hit, const CollideShapeLine& query, int flags) const override;
    bool TestPoint(CollideHit* hit, const CollideShapePoint& query, int flags, CollidePush* push) const override;

    Tolm::Vec2 GetCenter() const { return center_; }
    float GetRadius() const { return radius_; }

private:
    void UpdateBox() { SetBox({center_.x - radius_, center_.y - radius_, center_.x + radius_, center_.y + radius_}); }

    Tolm::Vec2 center_;
    float radius_;
};
