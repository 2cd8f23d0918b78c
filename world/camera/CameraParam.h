// CameraParam: the parameters of one camera, read from a camera node.
#pragma once

namespace Tolm {
class Node;
}

struct CameraParam {
    float width = 0.0f;  // "Size"; (0, 0) means the window's size
    float height = 0.0f;
    float posCoef = 1.0f;   // share of the distance to the target covered per frame
    float zoom = 1.0f;      // starting zoom
    float zoomCoef = 1.0f;  // share of the zoom difference covered per frame
    float zoomMin = 0.0f;   // kept for the camera's users; the view never limits its zoom
    float zoomMax = 0.0f;

    // The six keys; a missing key reads its default. A null node leaves the record as it is.
    void Read(const Tolm::Node* node);
};
