// CollideObject: registration with the manager, kept single, and shape ownership.
#include "framework/collide/CollideObject.h"

#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideManager.h"

// Keeps an object's shape and its registration in step: the object leaves the manager's lists
// before its shape is freed, and box changes travel from shape to manager.
CollideObject::~CollideObject() {
    if (manager_ != nullptr) {
        manager_->Remove(this);
    }
    delete shape_;
}

void CollideObject::SetShape(CollideShape* shape, int group) {
    // Remove finds the list through group_, so it must run before group_ changes.
    if (manager_ != nullptr) {
        manager_->Remove(this);
    }
    // Moving the same shape from group 1 to 2 must not free it.
    if (shape != shape_) {
        delete shape_;
    }
    shape_ = shape;
    group_ = group;
    if (shape_ == nullptr) {
        return;
    }
    shape_->owner_ = this;
    CollideManager* manager = GetCollideManager();
    if (manager != nullptr && group >= 0 && group < kCollideGroupCount) {
        manager->Add(this);
    }
}

void CollideObject::SetTransform(const Tolm::Matrix* matrix) {
    if (shape_ != nullptr) {
        shape_->SetTransform(matrix);
    }
}

void CollideObject::OnShapeBoxChanged() {
    if (manager_ != nullptr) {
        manager_->UpdateBox(this);
    }
}
