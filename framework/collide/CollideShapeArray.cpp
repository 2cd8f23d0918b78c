// CollideShapeArray: children placed by their local matrices times the array's.
#include "framework/collide/CollideShapeArray.h"

#include "framework/collide/CollideKinds.h"

// Fast path, run by every unit part each frame. Invariant: a child's place is always local x matrix_,
// taken as the array's matrix itself when every local equals the identity and that product keeps the
// matrix bit for bit. CollideShape.ArrayPlacesChildrenAsTheirProducts holds it against the plain products.
CollideShapeArray::CollideShapeArray() : CollideShapeComposite(kCollideShapeArray) {}

void CollideShapeArray::AddChild(CollideShape* shape) {
    if (shape == nullptr) {
        return;
    }
    const Tolm::Matrix local = shape->GetTransform();
    AddChildEntry(shape, local, GetChildCount());
    identityLocals_ = identityLocals_ && local == Tolm::kIdentityMatrix;
    UpdateBox();
}

void CollideShapeArray::SetTransform(const Tolm::Matrix* matrix) {
    if (matrix == nullptr) {
        return;
    }
    matrix_ = *matrix;
    if (identityLocals_ && matrix_.IsIdentityProductExact()) {
        for (Child& child : children_) {
            child.shape->SetTransform(&matrix_);
        }
    } else {
        for (Child& child : children_) {
            Tolm::Matrix world = child.local * matrix_;
            child.shape->SetTransform(&world);
        }
    }
    UpdateBox();
}
