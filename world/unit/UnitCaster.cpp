// UnitCaster: the body and foot probes, their push-out, the walkable slope and the contact effect.
#include "world/unit/UnitCaster.h"

#include <cmath>

#include "engine/math/Angle.h"
#include "framework/collide/CollideKinds.h"
#include "framework/interfere/InterfereManager.h"
#include "world/core/World.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitParts.h"

namespace {

// Map grounds, map objects and map areas; unit parts (group 0) never stop a probe.
constexpr int kProbeGroups = (1 << kCollideGroupGround) | (1 << kCollideGroupMapObject) | (1 << kCollideGroupMapArea);

// The nearest hit that pushes: areas and Solve="false" colliders are only touched, and a
// query that only touched them reports no push (its position would read as the origin).
const CollideHit* NearestSolid(const CollideResult& result) {
    for (const CollideHit& hit : result.hits) {
        if (hit.solid) {
            return &hit;
        }
    }
    return nullptr;
}

void SetUpProbe(CollideHandle& probe, CollideShapePoint* shape, UnitCaster* filter) {
    probe.SetShape(shape);
    // SetShape resets the mask and the flags.
    probe.SetGroupMask(kProbeGroups);
    probe.SetFlags(kCollideAllFlags);
    probe.SetFilter(filter);
}

}  // namespace

bool AcceptForUnit(const Unit* unit, const CollideTag& other) {
    if (other.kind != kCollideTagUnitPart || other.owner == nullptr) {
        return true;
    }
    return static_cast<const UnitParts*>(other.owner)->GetOwner() != unit;
}

UnitCaster::UnitCaster() = default;

UnitCaster::~UnitCaster() = default;

void UnitCaster::Setup(const UnitCollideData* data, Unit* unit, float x, float y) {
    data_ = data;
    unit_ = unit;
    position_ = {x, y};
    grounded_ = false;
    if (data == nullptr) {
        return;
    }
    bodyShape_ = std::make_unique<CollideShapePoint>(data->radius);
    footShape_ = std::make_unique<CollideShapePoint>(data->radius);
    SetUpProbe(body_, bodyShape_.get(), this);
    SetUpProbe(foot_, footShape_.get(), this);
}

void UnitCaster::Cast(float x, float y) {
    if (data_ == nullptr) {
        position_ = {x, y};
        return;
    }
    CollideResult& result = result_;
    const Tolm::Vec2 bodyAt{x, y - (data_->height - data_->radius)};
    const Tolm::Matrix bodyPlace = Tolm::Matrix::Translation(bodyAt.x, bodyAt.y);
    body_.SetTransform(&bodyPlace);
    body_.Query(&result);
    if (NearestSolid(result) != nullptr) {
        x += result.position.x - bodyAt.x;
        y += result.position.y - bodyAt.y;
    }

    grounded_ = false;
    const Tolm::Vec2 footAt{x, y - data_->radius};
    const Tolm::Matrix footPlace = Tolm::Matrix::Translation(footAt.x, footAt.y);
    foot_.SetTransform(&footPlace);
    result.hits.clear();
    foot_.Query(&result);
    if (const CollideHit* hit = NearestSolid(result)) {
        x += result.position.x - footAt.x;
        y += result.position.y - footAt.y;
        // A floor's normal points straight up, at pi.
        const float slope = Tolm::AngleOfVector(hit->normal) - Tolm::kPi;
        if (std::fabs(slope) < data_->groundAngle) {
            groundAngle_ = Tolm::NormalizeAngle(slope);
            grounded_ = true;
        }
        // Walkable or not, the contact spawns its effect and names the surface.
        const World* world = unit_ != nullptr ? unit_->GetWorld() : nullptr;
        if (InterfereManager* interfere = world != nullptr ? world->GetContext().interfere : nullptr) {
            groundName_ = interfere->Hit(*hit, data_->interfere, Tolm::NameKey()).receiver;
        }
    }
    position_ = {x, y};
}

bool UnitCaster::Accept(const CollideTag& other) {
    return AcceptForUnit(unit_, other);
}
