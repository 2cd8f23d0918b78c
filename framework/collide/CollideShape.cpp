// CollideShape: box bookkeeping and the dispatch by the query's kind.
#include "framework/collide/CollideShape.h"

#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideTests.h"

// Answers a query in two steps, a cheap box comparison and then an exact test chosen by the
// query's kind, and passes box changes through the owning object to the manager's grid.
CollideShape::~CollideShape() = default;

void CollideShape::SetBox(const Tolm::Rect& box) {
    box_ = collide::SnapBox(box);
    // The new box is stored first because the manager reads it back through GetBox; an unowned
    // shape, such as a query's, has nobody to tell.
    if (owner_ != nullptr) {
        owner_->OnShapeBoxChanged();
    }
}

bool CollideShape::Test(CollideHit* hit, const CollideShape& query, int flags, CollidePush* push) const {
    if (!BoxOverlaps(query.GetBox())) {
        return false;
    }
    // The casts rely on the kind matching the class; a rect query, kind 2, hits nothing.
    switch (query.GetKind()) {
        case kCollideShapePoint:
            return TestPoint(hit, static_cast<const CollideShapePoint&>(query), flags, push);
        case kCollideShapeLine:
            return TestLine(hit, static_cast<const CollideShapeLine&>(query), flags);
        default:
            return false;
    }
}

bool CollideShape::TestHandle(CollideHit* hit, const CollideHandle& handle, CollidePush* push) const {
    const CollideShape* query = handle.GetShape();
    return query != nullptr && Test(hit, *query, handle.GetFlags(), push);
}

bool CollideShape::TestLine(CollideHit*, const CollideShapeLine&, int) const {
    return false;
}

bool CollideShape::TestPoint(CollideHit*, const CollideShapePoint&, int, CollidePush*) const {
    return false;
}
