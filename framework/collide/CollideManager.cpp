// CollideManager: registration lists, the query with its push-out, and the single instance.
#include "framework/collide/CollideManager.h"

#include <algorithm>

namespace {

CollideManager* g_manager = nullptr;

}  // namespace

void CreateCollideManager() {
    if (g_manager == nullptr) {
        g_manager = new CollideManager();
    }
}

CollideManager* GetCollideManager() {
    return g_manager;
}

void DestroyCollideManager() {
    delete g_manager;
    g_manager = nullptr;
}

CollideManager::~CollideManager() {
    // Objects destroyed later must not reach back into freed lists.
    for (Group& group : groups_) {
        for (CollideObject* object : group.objects) {
            object->manager_ = nullptr;
            object->slot_ = -1;
        }
    }
}

int CollideManager::GetObjectCount(int group) const {
    return group >= 0 && group < kCollideGroupCount ? static_cast<int>(groups_[group].objects.size()) : 0;
}

CollideObject* CollideManager::GetObject(int group, int index) const {
    if (index < 0 || index >= GetObjectCount(group)) {
        return nullptr;
    }
    return groups_[group].objects[index];
}

void CollideManager::Add(CollideObject* object) {
    Group& group = groups_[object->group_];
    object->manager_ = this;
    object->slot_ = static_cast<int>(group.objects.size());
    group.objects.push_back(object);
    const Tolm::Rect& box = object->shape_->GetBox();
    group.left.push_back(box.x0);
    group.top.push_back(box.y0);
    group.right.push_back(box.x1);
    group.bottom.push_back(box.y1);
}

void CollideManager::Remove(CollideObject* object) {
    Group& group = groups_[object->group_];
    const size_t slot = static_cast<size_t>(object->slot_);
    group.objects.erase(group.objects.begin() + slot);
    group.left.erase(group.left.begin() + slot);
    group.top.erase(group.top.begin() + slot);
    group.right.erase(group.right.begin() + slot);
    group.bottom.erase(group.bottom.begin() + slot);
    for (size_t i = slot; i < group.objects.size(); ++i) {
        group.objects[i]->slot_ = static_cast<int>(i);
    }
    object->manager_ = nullptr;
    object->slot_ = -1;
}

void CollideManager::UpdateBox(const CollideObject* object) {
    Group& group = groups_[object->group_];
    const size_t slot = static_cast<size_t>(object->slot_);
    const Tolm::Rect& box = object->shape_->GetBox();
    group.left[slot] = box.x0;
    group.top[slot] = box.y0;
    group.right[slot] = box.x1;
    group.bottom[slot] = box.y1;
}

bool CollideManager::Query(CollideResult* result, const CollideHandle& handle) {
    result->hits.clear();
    const CollideShape* query = handle.GetShape();
    if (query == nullptr) {
        return false;
    }
    if (query->GetKind() == kCollideShapePoint) {
        result->position = query->GetPosition();
    }
    CollidePush push;
    const bool pushOut = (handle.GetFlags() & kCollidePushOut) != 0;
    Collect(result, handle, pushOut ? &push : nullptr);
    if (pushOut && push.lengthSq >= 0.0f) {
        result->position = push.position;
    }
    std::stable_sort(result->hits.begin(), result->hits.end(),
                     [](const CollideHit& a, const CollideHit& b) { return a.distance < b.distance; });
    return !result->hits.empty();
}

void CollideManager::Collect(CollideResult* result, const CollideHandle& handle, CollidePush* push) {
    const Tolm::Rect& q = handle.GetShape()->GetBox();
    const int mask = handle.GetGroupMask();
    const int flags = handle.GetFlags();
    CollideListener* const handleFilter = handle.GetFilter();
    for (int g = 0; g < kCollideGroupCount; ++g) {
        if (((mask >> g) & 1) == 0) {
            continue;
        }
        const Group& group = groups_[g];
        const size_t count = group.objects.size();
        for (size_t i = 0; i < count; ++i) {
            // The same box test the shape makes first; it only spares touching far objects.
            if (q.x1 < group.left[i] || q.x0 > group.right[i] || q.y1 < group.top[i] || q.y0 > group.bottom[i]) {
                continue;
            }
            CollideObject* object = group.objects[i];
            if (!object->enabled_) {
                continue;
            }
            if (object->filter_ != nullptr && !object->filter_->Accept(handle.GetTag())) {
                continue;
            }
            if (handleFilter != nullptr && !handleFilter->Accept(object->tag_)) {
                continue;
            }
            CollideHit hit;
            if (!object->shape_->TestHandle(&hit, handle, object->solid_ ? push : nullptr)) {
                continue;
            }
            hit.group = g;
            hit.tag = object->tag_;
            object->hitMark_ = true;
            result->hits.push_back(hit);
            if (flags == 0) {
                return;
            }
        }
    }
}

void CollideManager::DebugUpdate() {
    for (Group& group : groups_) {
        for (CollideObject* object : group.objects) {
            object->hitMark_ = false;
        }
    }
}
