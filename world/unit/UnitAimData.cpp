// UnitAimData: reading an "Aim" node.
#include "world/unit/UnitAimData.h"

#include "engine/data/Attributes.h"

std::unique_ptr<UnitAimData> ReadUnitAimData(const Tolm::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    auto aim = std::make_unique<UnitAimData>();
    aim->bone = Tolm::AttrKey(node, "Bone");
    aim->rotSpeed = Tolm::AttrAngle(node, "RotSpeed");
    // One number sets only the minimum.
    Tolm::Vec2 range = Tolm::AttrPair(node, "Range");
    aim->rangeMin = range.x * Tolm::kDataDegreesToRadians;
    aim->rangeMax = range.y * Tolm::kDataDegreesToRadians;
    return aim;
}
