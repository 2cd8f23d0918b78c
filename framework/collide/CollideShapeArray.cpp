// CollideShapeArray: children placed by their local matrices times the array's.
#include "framework/collide/CollideShapeArray.h"

#include "framework/collide/CollideKinds.h"

CollideShapeArray::CollideShapeArray() : CollideShapeComposite(kCollideShapeArray) {}

void CollideShapeArray::AddChild(CollideShape* shape) {
    if (shape == nullptr) {
        return;
    }
    AddChildEntry(shape, shape->GetTransform(), GetChildCount());
    UpdateBox();
}

void CollideShapeArray::SetTransform(const Tolm::Matrix* matrix) {
    if (matrix == nullptr) {
        return;
    }
    matrix_ = *matrix;
    for (Child& child : children_) {
        Tolm::Matrix world = child.local * matrix_;
        child.shape->SetTransform(&world);
    }
    UpdateBox();
}
