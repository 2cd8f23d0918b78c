// CollideShapeComposite: the base of shapes made of child shapes (the array, and the sprite-frame shape).
#pragma once

#include <memory>
#include <vector>

#include "framework/collide/CollideShape.h"

class CollideShapeComposite : public CollideShape {
public:
    // No hit unless the query's box meets this box; then every child is tested and the nearest
    // child hit (the first on a tie) is reported with that child's index.
    bool TestHandle(CollideHit* hit, const CollideHandle& handle, CollidePush* push) const override;

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    const CollideShape* GetChild(int i) const { return children_[i].shape.get(); }

protected:
    explicit CollideShapeComposite(int kind) : CollideShape(kind) {}

    struct Child {
        std::unique_ptr<CollideShape> shape;
        Tolm::Matrix local;  // where the child sits in this shape (unused by shapes that place children otherwise)
        int index;           // reported as the hit's child: list position or bone index
    };

    void AddChildEntry(CollideShape* shape, const Tolm::Matrix& local, int index);
    // The union of the children's boxes; (0, 0, 0, 0) without children.
    void UpdateBox();

    std::vector<Child> children_;
};
