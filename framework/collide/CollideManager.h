// CollideManager: the registered objects of the four groups, and the queries against them.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/collide/CollideGrid.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"

class CollideManager {
public:
    CollideManager(const CollideManager&) = delete;
    CollideManager& operator=(const CollideManager&) = delete;

    // Every hit of the handle's shape, nearest first (equal distances in group, then registration order),
    // or only the first accepted one when the handle's flags are 0. Earlier hits in result are dropped.
    // A point query's result position is its centre, or in push-out mode the single largest push that
    // a solid object gave it; hits that pushed nothing leave it where it was. True when anything was hit.
    bool Query(CollideResult* result, const CollideHandle& handle);
    // End of every game frame: clears the hit mark of every registered object.
    void DebugUpdate();

    // Registered objects of a group, in registration order.
    int GetObjectCount(int group) const;
    CollideObject* GetObject(int group, int index) const;

private:
    friend class CollideObject;
    friend void CreateCollideManager();
    friend void DestroyCollideManager();

    CollideManager() = default;
    // Unregisters the objects that are still alive; they stay the caller's.
    ~CollideManager();

    void Add(CollideObject* object);
    void Remove(CollideObject* object);
    void UpdateBox(CollideObject* object);
    // The query's work once some box in the grid meets its own: the visits, the push-out and the sort.
    bool Gather(CollideResult* result, const CollideHandle& handle);
    void Collect(CollideResult* result, const CollideHandle& handle, CollidePush* push);
    // Filters, exact test and the hit's record for one object whose box meets the query's; true when
    // the query is to stop there (flags 0).
    bool Visit(CollideObject* object, int group, CollideResult* result, const CollideHandle& handle, CollidePush* push);

    // A registered object as the grid knows it, under a stable id.
    struct Entry {
        Tolm::Rect box;              // a copy of the shape's box
        CollideGrid::Cells cells{};  // those the grid filed it under
        CollideObject* object = nullptr;
        int group = 0;
        uint64_t order = 0;  // group, then registration: the order in which hits are found
    };

    std::vector<CollideObject*> groups_[kCollideGroupCount];  // registration order
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeIds_;
    uint64_t serial_ = 0;
    CollideGrid grid_;
    std::vector<uint32_t> candidates_;  // reused by every query
};

// The single manager: creating it again does nothing; the accessor answers null outside its lifetime.
void CreateCollideManager();
CollideManager* GetCollideManager();
void DestroyCollideManager();
