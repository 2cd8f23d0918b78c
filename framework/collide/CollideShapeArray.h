// CollideShapeArray: an ordered list of child shapes that move together.
#pragma once

#include <vector>

#include "framework/collide/CollideShapeComposite.h"

class CollideShapeArray : public CollideShapeComposite {
public:
    CollideShapeArray();

    // Takes ownership; the child's current matrix becomes its place in the array. Null adds nothing.
    void AddChild(CollideShape* shape);
    // Every child gets its place times matrix.
    void SetTransform(const Tolm::Matrix* matrix) override;
    Tolm::Matrix GetTransform() const override { return matrix_; }

private:
    Tolm::Matrix matrix_;
    std::vector<bool> identityLocal_;  // by child: its local matrix equals the identity
    bool placed_ = false;              // every child sits at its local x matrix_
};
