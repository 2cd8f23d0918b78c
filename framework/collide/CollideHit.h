// CollideHit, CollideResult and the push record: what a query reports.
#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideTag.h"

// One object hit by a query.
struct CollideHit {
    int group = 0;
    CollideTag tag;
    Tolm::Vec2 contact;
    Tolm::Vec2 normal;  // unit, from the object towards the querier
    // Point queries: the opposite normal. Line queries: the query line's direction (end minus start).
    Tolm::Vec2 second;
    float distance = kCollideFarDistance;  // the ordering distance
    int child = -1;                        // child (or bone) of a composite that was hit
    // Whether the object hit is solid, so push-out queries can tell what pushed them from what they
    // only touched (an area, say).
    bool solid = false;
};

// The hits of one query, nearest first, and the point query's (possibly pushed) position.
struct CollideResult {
    std::vector<CollideHit> hits;
    Tolm::Vec2 position;
};

// The largest push-out proposal so far; lengthSq < 0 means no push yet.
struct CollidePush {
    Tolm::Vec2 position;
    float lengthSq = -1.0f;
};
