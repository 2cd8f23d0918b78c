// CollideHandle: a query (a point or line shape, a group mask and flags) owned by whoever looks for hits.
#pragma once

#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideShape.h"
#include "framework/collide/CollideTag.h"

class CollideHandle {
public:
    // Not owned: the querier keeps and deletes the shape. Resets the group mask to -1 and the flags
    // to 0, so set those afterwards.
    void SetShape(CollideShape* shape);
    CollideShape* GetShape() const { return shape_; }
    // Passes the matrix to the query shape.
    void SetTransform(const Tolm::Matrix* matrix);
    // False, the result untouched, when disabled; else CollideManager::Query (false without a manager).
    bool Query(CollideResult* result) const;

    // Bit g selects group g; -1 is every group.
    int GetGroupMask() const { return groupMask_; }
    void SetGroupMask(int mask) { groupMask_ = mask; }
    // kCollideContact | kCollideNormal | kCollidePushOut; 0 stops at the first accepted hit.
    int GetFlags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const CollideTag& GetTag() const { return tag_; }
    void SetTag(const CollideTag& tag) { tag_ = tag; }
    // Not owned.
    CollideListener* GetFilter() const { return filter_; }
    void SetFilter(CollideListener* filter) { filter_ = filter; }

private:
    CollideShape* shape_ = nullptr;
    CollideTag tag_;
    int groupMask_ = -1;
    int flags_ = 0;
    bool enabled_ = true;
    CollideListener* filter_ = nullptr;
};
