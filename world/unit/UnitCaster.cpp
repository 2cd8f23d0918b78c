// UnitCaster: the body and foot probes.
#include "world/unit/UnitCaster.h"

UnitCaster::UnitCaster() = default;
UnitCaster::~UnitCaster() = default;

bool AcceptForUnit(const Unit*, const CollideTag&) {
    return true;
}

void UnitCaster::Setup(const UnitCollideData* data, Unit* unit, float x, float y) {
    data_ = data;
    unit_ = unit;
    position_ = {x, y};
    grounded_ = false;
}

void UnitCaster::Cast(float x, float y) {
    position_ = {x, y};
}

bool UnitCaster::Accept(const CollideTag& other) {
    return AcceptForUnit(unit_, other);
}
