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

bool CollideHandle::Query(CollideResult* result) const {
    if (!enabled_) {
        return false;
    }
    CollideManager* manager = GetCollideManager();
    if (manager == nullptr) {
        result->hits.clear();
        return false;
    }
    return manager->Query(result, *this);
}
