// CollideHandle: shape setting and the query entry point.
#include "framework/collide/CollideHandle.h"

#include "framework/collide/CollideManager.h"

void CollideHandle::SetShape(CollideShape* shape) {
    shape_ = shape;
    groupMask_ = -1;
    flags_ = 0;
}

void CollideHandle::SetTransform(const Tolm::Matrix* matrix) {
    if (shape_ != nullptr) {
        shape_->SetTransform(matrix);
    }
}

// Query lives beside the manager's (CollideManager.cpp): every attack asks each frame, and there the
// two calls fold into one.
