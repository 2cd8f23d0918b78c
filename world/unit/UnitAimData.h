// UnitAimData: an aiming bone, its turn speed and its angle range (units, unit parts and weapons).
#pragma once

#include <memory>

#include "engine/core/NameKey.h"

namespace Tolm {
class Node;
}

// Radians; a range of 0 to 0 is no limit.
struct UnitAimData {
    Tolm::NameKey bone;
    float rotSpeed = 0.0f;  // per frame
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
};

// The record of an "Aim" node ("Bone", "RotSpeed" in degrees, "Range" as "min,max" in
// degrees); null when node is null.
std::unique_ptr<UnitAimData> ReadUnitAimData(const Tolm::Node* node);
