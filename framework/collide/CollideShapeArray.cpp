// CollideShapeArray: children placed by their local matrices times the array's.
#include "framework/collide/CollideShapeArray.h"

#include <cstring>

#include "framework/collide/CollideKinds.h"

// Fast path, run by every unit part each frame. Invariants: a child's place is always local x matrix_,
// taken as the array's matrix itself when the local equals the identity and that product keeps the
// matrix bit for bit; once placed_, the children and the box are those of matrix_, so the same matrix again
// changes nothing. CollideShape.ArrayPlacesChildrenAsTheirProducts holds both against the plain products.
CollideShapeArray::CollideShapeArray() : CollideShapeComposite(kCollideShapeArray) {}

void CollideShapeArray::AddChild(CollideShape* shape) {
    if (shape == nullptr) {
        return;
    }
    const Tolm::Matrix local = shape->GetTransform();
    AddChildEntry(shape, local, GetChildCount());
    identityLocal_.push_back(local == Tolm::kIdentityMatrix);
    // The new child is not yet where the array's matrix would put it.
    placed_ = false;
    UpdateBox();
}

void CollideShapeArray::SetTransform(const Tolm::Matrix* matrix) {
    if (matrix == nullptr) {
        return;
    }
    // Bits, not values: -0 against +0 or a NaN must place the children again.
    if (placed_ && std::memcmp(&matrix_, matrix, sizeof matrix_) == 0) {
        return;
    }
    matrix_ = *matrix;
    const bool keepsMatrix = matrix_.IsIdentityProductExact();
    for (size_t i = 0; i < children_.size(); ++i) {
        Child& child = children_[i];
        if (keepsMatrix && identityLocal_[i]) {
            child.shape->SetTransform(&matrix_);
            continue;
        }
        Tolm::Matrix world = child.local * matrix_;
        child.shape->SetTransform(&world);
    }
    placed_ = true;
    UpdateBox();
}
