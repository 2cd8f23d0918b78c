// CameraParam: the six keys of a camera node.
#include "world/camera/CameraParam.h"

#include "engine/data/Attributes.h"

// Copies the camera keys of a node into the record; a missing PosCoef or ZoomCoef reads 1, which
// makes the view reach its target in one frame.
void CameraParam::Read(const Tolm::Node* node) {
    if (node == nullptr) {
        return;
    }
    Tolm::Vec2 size = Tolm::AttrPair(node, "Size");
    width = size.x;
    height = size.y;
    posCoef = Tolm::AttrFloat(node, "PosCoef", 1.0f);
    zoom = Tolm::AttrFloat(node, "Zoom", 1.0f);
    zoomCoef = Tolm::AttrFloat(node, "ZoomCoef", 1.0f);
    zoomMin = Tolm::AttrFloat(node, "ZoomMin");
    zoomMax = Tolm::AttrFloat(node, "ZoomMax");
}
