// CollideManager: registration lists, the query with its push-out, and the single instance.
#include "framework/collide/CollideManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/collide/CollideShapePoint.h"

namespace {

CollideManager* g_manager = nullptr;

// Stable: equal distances keep the order found. Hit lists are short, so insert without allocating.
void SortByDistance(std::vector<CollideHit>* hits) {
    auto nearer = [](const CollideHit& a, const CollideHit& b) { return a.distance < b.distance; };
    if (hits->size() > 32) {
        std::stable_sort(hits->begin(), hits->end(), nearer);
        return;
    }
    for (size_t i = 1; i < hits->size(); ++i) {
        CollideHit hit = (*hits)[i];
        size_t j = i;
        for (; j > 0 && nearer(hit, (*hits)[j - 1]); --j) {
            (*hits)[j] = (*hits)[j - 1];
        }
        (*hits)[j] = hit;
    }
}

// The shapes' own box rule: touching counts.
bool BoxesMeet(const Tolm::Rect& q, const Tolm::Rect& box) {
    return q.x1 >= box.x0 && q.x0 <= box.x1 && q.y1 >= box.y0 && q.y0 <= box.y1;
}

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
    for (std::vector<CollideObject*>& group : groups_) {
        for (CollideObject* object : group) {
            object->manager_ = nullptr;
            object->slot_ = -1;
        }
    }
}

int CollideManager::GetObjectCount(int group) const {
    return group >= 0 && group < kCollideGroupCount ? static_cast<int>(groups_[group].size()) : 0;
}

CollideObject* CollideManager::GetObject(int group, int index) const {
    if (index < 0 || index >= GetObjectCount(group)) {
        return nullptr;
    }
    return groups_[group][index];
}

void CollideManager::Add(CollideObject* object) {
    std::vector<CollideObject*>& group = groups_[object->group_];
    uint32_t id;
    if (freeIds_.empty()) {
        id = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        id = freeIds_.back();
        freeIds_.pop_back();
    }
    Entry& entry = entries_[id];
    entry.box = object->shape_->GetBox();
    entry.object = object;
    entry.group = object->group_;
    entry.order = (static_cast<uint64_t>(object->group_) << 56) | serial_++;
    entry.cells = grid_.Insert(id, entry.group, entry.box);
    object->manager_ = this;
    object->entry_ = id;
    object->slot_ = static_cast<int>(group.size());
    group.push_back(object);
}

void CollideManager::Remove(CollideObject* object) {
    std::vector<CollideObject*>& group = groups_[object->group_];
    Entry& entry = entries_[object->entry_];
    grid_.Remove(object->entry_, entry.cells);
    entry.object = nullptr;
    freeIds_.push_back(object->entry_);
    const size_t slot = static_cast<size_t>(object->slot_);
    group.erase(group.begin() + slot);
    for (size_t i = slot; i < group.size(); ++i) {
        group[i]->slot_ = static_cast<int>(i);
    }
    object->manager_ = nullptr;
    object->slot_ = -1;
}

void CollideManager::UpdateBox(CollideObject* object) {
    Entry& entry = entries_[object->entry_];
    const Tolm::Rect& box = object->shape_->GetBox();
    if (box == entry.box) {
        return;
    }
    grid_.Move(object->entry_, entry.group, &entry.cells, box);
    entry.box = box;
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

bool CollideManager::Query(CollideResult* result, const CollideHandle& handle) {
    result->hits.clear();
    const CollideShape* query = handle.GetShape();
    if (query == nullptr) {
        return false;
    }
    if (query->GetKind() == kCollideShapePoint) {
        // The point kind is CollideShapePoint's alone; its position is its centre.
        result->position = static_cast<const CollideShapePoint*>(query)->GetCenter();
    }
    // Nearly every query meets no box in its cells: it is answered here, with no push record, candidate
    // list or sort, and the frame Gather's many registers would need. Collect's own walk gives the same
    // answer (BroadPhaseTest.AgreesWithEveryListWalkedInOrder, AgreesWhenEveryObjectIsFiledByCells).
    const Tolm::Rect q = query->GetBox();
    const CollideGrid::Cells cells = CollideGrid::CellsOf(q);
    if (!cells.large) {
        const int mask = handle.GetGroupMask();
        const CollideGrid::BoxTest meets(q);
        if (!grid_.Any(cells, [&](const CollideGrid::Slot& slot) {
                return ((mask >> slot.group) & 1) != 0 && meets(slot.box);
            })) {
            return false;
        }
    }
    return Gather(result, handle);
}

[[gnu::noinline]] bool CollideManager::Gather(CollideResult* result, const CollideHandle& handle) {
    CollidePush push;
    const bool pushOut = (handle.GetFlags() & kCollidePushOut) != 0;
    Collect(result, handle, pushOut ? &push : nullptr);
    if (pushOut && push.lengthSq >= 0.0f) {
        result->position = push.position;
    }
    SortByDistance(&result->hits);
    return !result->hits.empty();
}

bool CollideManager::Visit(CollideObject* object, int group, CollideResult* result, const CollideHandle& handle,
                           CollidePush* push) {
    if (!object->enabled_) {
        return false;
    }
    if (object->filter_ != nullptr && !object->filter_->Accept(handle.GetTag())) {
        return false;
    }
    CollideListener* const handleFilter = handle.GetFilter();
    if (handleFilter != nullptr && !handleFilter->Accept(object->tag_)) {
        return false;
    }
    CollideHit hit;
    if (!object->shape_->TestHandle(&hit, handle, object->solid_ ? push : nullptr)) {
        return false;
    }
    hit.group = group;
    hit.tag = object->tag_;
    hit.solid = object->solid_;
    object->hitMark_ = true;
    result->hits.push_back(hit);
    return handle.GetFlags() == 0;
}

void CollideManager::Collect(CollideResult* result, const CollideHandle& handle, CollidePush* push) {
    // Objects whose boxes miss the query's box are skipped before their filters are asked: the
    // shapes' own first test would refuse them anyway. The rest are visited in group order, then
    // registration order, however they were found.
    const Tolm::Rect q = handle.GetShape()->GetBox();
    const int mask = handle.GetGroupMask();
    auto meets = [&q](const Entry& entry) { return BoxesMeet(q, entry.box); };
    const CollideGrid::Cells cells = CollideGrid::CellsOf(q);
    if (cells.large) {
        // A query over too many cells looks at every object.
        for (int g = 0; g < kCollideGroupCount; ++g) {
            if (((mask >> g) & 1) == 0) {
                continue;
            }
            for (CollideObject* object : groups_[g]) {
                if (meets(entries_[object->entry_]) && Visit(object, g, result, handle, push)) {
                    return;
                }
            }
        }
        return;
    }
    // Filtered as they are found: most queries keep none or one, and need no sorting. The plain walk
    // above gives the same hits in the same order (BroadPhaseTest.AgreesWithEveryListWalkedInOrder).
    candidates_.clear();
    const CollideGrid::BoxTest meetsSlot(q);
    auto wanted = [&](const CollideGrid::Slot& slot) { return ((mask >> slot.group) & 1) != 0 && meetsSlot(slot.box); };
    if (const std::vector<CollideGrid::Slot>* bucket = grid_.OnlyBucket(cells)) {
        // Within one cell, the common small query: the first candidate waits outside the list, and a
        // query that keeps one visits it straight away.
        const CollideGrid::Slot* first = nullptr;
        for (const CollideGrid::Slot& slot : *bucket) {
            if (!wanted(slot)) {
                continue;
            }
            if (first == nullptr) {
                first = &slot;
                continue;
            }
            if (candidates_.empty()) {
                candidates_.push_back(first->id);
            }
            candidates_.push_back(slot.id);
        }
        if (candidates_.empty()) {
            if (first != nullptr) {
                const Entry& entry = entries_[first->id];
                Visit(entry.object, entry.group, result, handle, push);
            }
            return;
        }
    } else {
        grid_.ForEach(cells, [&](const CollideGrid::Slot& slot) {
            if (wanted(slot)) {
                candidates_.push_back(slot.id);
            }
        });
    }
    // Ids in hit order, each once. Distinct ids have distinct orders, so two need one comparison.
    if (candidates_.size() == 2) {
        if (candidates_[0] == candidates_[1]) {
            candidates_.pop_back();
        } else if (entries_[candidates_[1]].order < entries_[candidates_[0]].order) {
            std::swap(candidates_[0], candidates_[1]);
        }
    } else if (candidates_.size() > 2) {
        std::sort(candidates_.begin(), candidates_.end(),
                  [this](uint32_t a, uint32_t b) { return entries_[a].order < entries_[b].order; });
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    }
    for (uint32_t id : candidates_) {
        const Entry& entry = entries_[id];
        if (Visit(entry.object, entry.group, result, handle, push)) {
            return;
        }
    }
}

void CollideManager::DebugUpdate() {
    for (std::vector<CollideObject*>& group : groups_) {
        for (CollideObject* object : group) {
            object->hitMark_ = false;
        }
    }
}
