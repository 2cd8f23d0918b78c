// CollideTag and CollideListener: who owns a collider or a query, and the filter that refuses partners.
#pragma once

// What a collider or a query belongs to; the owners choose the kinds (see CollideKinds.h).
struct CollideTag {
    int kind = 0;
    void* owner = nullptr;  // not owned
};

// Owners derive from it to refuse partners, e.g. a unit's probe refusing the unit's own parts.
// Accept must only answer: it must not register, move or destroy colliders while a query runs.
class CollideListener {
public:
    virtual ~CollideListener() = default;
    virtual bool Accept(const CollideTag& other);
};
