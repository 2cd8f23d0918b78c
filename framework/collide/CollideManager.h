// CollideManager: the registered objects of the four groups, and the queries against them.
#pragma once

#include <vector>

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
    void UpdateBox(const CollideObject* object);
    void Collect(CollideResult* result, const CollideHandle& handle, CollidePush* push);

    // One group's objects with copies of their shapes' boxes, side by side, so a query can skip the
    // far ones without touching each object.
    struct Group {
        std::vector<CollideObject*> objects;
        std::vector<float> left;
        std::vector<float> top;
        std::vector<float> right;
        std::vector<float> bottom;
    };
    Group groups_[kCollideGroupCount];
};

// The single manager: creating it again does nothing; the accessor answers null outside its lifetime.
void CreateCollideManager();
CollideManager* GetCollideManager();
void DestroyCollideManager();
