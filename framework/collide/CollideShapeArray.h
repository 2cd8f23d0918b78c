// CollideShapeArray: an ordered list of child shapes that move together.
#pragma once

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
    bool identityLocals_ = true;  // every child's local matrix equals the identity
};
