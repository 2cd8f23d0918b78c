// The numbers the game gives collision groups, tag kinds and query flags.
#pragma once

// Groups: a query's group mask has bit g set to look at group g.
constexpr int kCollideGroupUnitPart = 0;   // solid: pushes probes that look at it
constexpr int kCollideGroupGround = 1;     // map grounds
constexpr int kCollideGroupMapObject = 2;  // map objects
constexpr int kCollideGroupMapArea = 3;    // map areas
constexpr int kCollideGroupCount = 4;

// Tag kinds.
constexpr int kCollideTagGround = 1;
constexpr int kCollideTagMapObject = 2;
constexpr int kCollideTagMapArea = 3;
constexpr int kCollideTagUnitPart = 4;
constexpr int kCollideTagAttack = 5;

// Query flags. 0 stops at the first accepted hit and skips most geometry; anything else collects every hit.
constexpr int kCollideContact = 1;
constexpr int kCollideNormal = 2;
constexpr int kCollidePushOut = 4;
constexpr int kCollideAllFlags = kCollideContact | kCollideNormal | kCollidePushOut;

// Shape kinds.
constexpr int kCollideShapePoint = 0;
constexpr int kCollideShapeLine = 1;
constexpr int kCollideShapeRect = 2;
constexpr int kCollideShapeFrame = 3;
constexpr int kCollideShapeArray = 4;

// The one tolerance of the collision geometry, and the distance of a hit that has none yet.
constexpr float kCollideEpsilon = 1.1920929e-7f;
constexpr float kCollideFarDistance = 3.4028235e38f;
