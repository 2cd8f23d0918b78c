// MapArea: the area's shape from its parameters, as a non-solid collider in the area group.
#include "world/map/MapArea.h"

#include <cmath>

#include "engine/data/ParamSet.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"

// Turns an area's parameters into one non-solid collider for area tests. The constructor only
// keeps the two borrowed pointers; Setup reads the parameters, picks a shape and its transform,
// and makes the collider, so there is none before it runs.
MapArea::MapArea(Map* map, const Tolm::ParamSet* params) : map_(map), params_(params) {}

MapArea::~MapArea() = default;

void MapArea::Setup() {
    const Tolm::ParamSet& p = *params_;
    const float rot = p.GetFloat("Rot", 0.0f);
    const Tolm::Vec2 pos = p.GetPoint("Pos", 0.0f, 0.0f);
    const float radius = p.GetFloat("Radius", 0.0f);
    Tolm::Matrix m = Tolm::Matrix::Rotation(rot);
    m.SetTranslation(pos.x, pos.y);
    CollideShape* shape = nullptr;
    if (p.Has("Rect")) {
        Tolm::Rect r = p.GetRect("Rect", {});
        shape = new CollideShapeRect(r.x0, r.y0, r.x1, r.y1);
    } else if (p.Has("Start") && p.Has("End")) {
        // Both ends are absolute here, so Pos and Rot are ignored: Start (0, 0) and End (30, 40)
        // give a line of length 50 placed along that segment.
        Tolm::Vec2 a = p.GetPoint("Start", 0.0f, 0.0f);
        Tolm::Vec2 b = p.GetPoint("End", 0.0f, 0.0f);
        Tolm::Vec2 d = b - a;
        shape = new CollideShapeLine(std::sqrt(d.x * d.x + d.y * d.y), radius);
        m = Tolm::Matrix();
        m.SetSegment(a.x, a.y, b.x, b.y);
    } else if (p.Has("Length")) {
        shape = new CollideShapeLine(p.GetFloat("Length", 0.0f), radius);
    } else if (p.Has("Radius")) {
        shape = new CollideShapePoint(radius);
        // Turning a circle about its own centre changes nothing, so the rotation is left out.
        m = Tolm::Matrix::Translation(pos.x, pos.y);
    }
    if (shape == nullptr) {
        return;
    }
    collider_ = std::make_unique<CollideObject>();
    collider_->SetShape(shape, kCollideGroupMapArea);
    collider_->SetTransform(&m);
    // The tag holds this area's address, so the area must not move while the collider lives.
    collider_->SetTag({kCollideTagMapArea, this});
    collider_->SetSolid(false);
}
