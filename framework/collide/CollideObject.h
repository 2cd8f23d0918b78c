// CollideObject: something that queries can hit, registered with the CollideManager through its shape.
#pragma once

#include <cstdint>

#include "framework/collide/CollideShape.h"
#include "framework/collide/CollideTag.h"

class CollideManager;

class CollideObject {
public:
    CollideObject() = default;
    virtual ~CollideObject();
    CollideObject(const CollideObject&) = delete;
    CollideObject& operator=(const CollideObject&) = delete;

    // Takes ownership of shape (deleting a different earlier one) and registers this object at the end
    // of group's list. Calling it again moves the object: it is never in two lists. Without a manager,
    // with a null shape or with a group outside 0..3 the object stays unregistered and is never hit.
    void SetShape(CollideShape* shape, int group);
    // Passes the matrix to the shape; call it before the frame's queries whenever the object moves.
    void SetTransform(const Tolm::Matrix* matrix);

    CollideShape* GetShape() const { return shape_; }
    int GetGroup() const { return group_; }
    bool IsRegistered() const { return manager_ != nullptr; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A solid object pushes push-out queries.
    bool IsSolid() const { return solid_; }
    void SetSolid(bool solid) { solid_ = solid; }
    // Set when a query hits it; cleared at the end of every frame.
    bool IsHit() const { return hitMark_; }
    const CollideTag& GetTag() const { return tag_; }
    void SetTag(const CollideTag& tag) { tag_ = tag; }
    // Not owned.
    CollideListener* GetFilter() const { return filter_; }
    void SetFilter(CollideListener* filter) { filter_ = filter; }

private:
    friend class CollideManager;
    friend class CollideShape;
    void OnShapeBoxChanged();

    bool enabled_ = true;
    bool solid_ = false;
    int group_ = 0;
    bool hitMark_ = false;
    CollideShape* shape_ = nullptr;  // owned
    CollideTag tag_;
    CollideListener* filter_ = nullptr;
    CollideManager* manager_ = nullptr;  // set while registered; the manager clears it when it goes
    int slot_ = -1;                      // position in the group's list while registered
    uint32_t entry_ = 0;                 // the manager's id for it while registered
};
