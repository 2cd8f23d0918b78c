// CollideShapeComposite: child bookkeeping, the union box and the nearest-child test.
#include "framework/collide/CollideShapeComposite.h"

#include <algorithm>

#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideHit.h"

void CollideShapeComposite::AddChildEntry(CollideShape* shape, const Tolm::Matrix& local, int index) {
    children_.push_back({std::unique_ptr<CollideShape>(shape), local, index});
}

void CollideShapeComposite::UpdateBox() {
    if (children_.empty()) {
        SetBox({});
        return;
    }
    // The first child's box is the start (taking it in again would change nothing).
    Tolm::Rect box = children_.front().shape->GetBox();
    for (size_t i = 1; i < children_.size(); ++i) {
        const Tolm::Rect& b = children_[i].shape->GetBox();
        box.x0 = std::min(box.x0, b.x0);
        box.y0 = std::min(box.y0, b.y0);
        box.x1 = std::max(box.x1, b.x1);
        box.y1 = std::max(box.y1, b.y1);
    }
    SetBox(box);
}

bool CollideShapeComposite::TestHandle(CollideHit* hit, const CollideHandle& handle, CollidePush* push) const {
    const CollideShape* query = handle.GetShape();
    if (query == nullptr || !BoxOverlaps(query->GetBox())) {
        return false;
    }
    bool found = false;
    for (const Child& child : children_) {
        // Every child is tested, so each may add to the push record.
        CollideHit candidate;
        if (!child.shape->TestHandle(&candidate, handle, push)) {
            continue;
        }
        if (!found || candidate.distance < hit->distance) {
            *hit = candidate;
            hit->child = child.index;
            found = true;
        }
    }
    return found;
}
