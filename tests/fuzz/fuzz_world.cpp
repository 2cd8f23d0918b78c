// Fuzz target of the world file reader: any bytes read (as ndx when they open with '{', else xml) as a
// world file, its camera run for a few frames; nothing may crash, hang or divide by zero.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/camera/CameraView.h"
#include "world/core/WorldData.h"

namespace {

// Menu paths are looked up in an empty folder; a path that could leave it (absolute, or
// with "..") drops its whole list, so no input opens a file of the machine.
void KeepMenusLocal(Tolm::Node& root) {
    for (Tolm::Node* menus = root.FindChild("Menu"); menus != nullptr;) {
        bool local = true;
        for (const Tolm::Node* child : menus->Children()) {
            const std::string path = Tolm::AttrString(child, "Path");
            local = local && (path.empty() || (path[0] != '/' && path.find("..") == std::string::npos));
        }
        if (local) {
            return;
        }
        // Nameless, the list is not read; the next "Menu" node may be.
        menus->Clear();
        menus = root.FindChild("Menu");
    }
}

bool Finite(const Tolm::Rect& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    static char folder[] = "/tmp/veskaro-fuzz-world-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
        std::abort();
    }
    Tolm::SetLogPath("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Tolm::Node root;
    const bool ndx = !bytes.empty() && bytes[0] == '{';
    Tolm::NodeReader::Create(&root, ndx ? "ndx" : "xml")->ReadBuffer(bytes);
    KeepMenusLocal(root);

    ResourceManager resources;
    WorldData world;
    world.Read(root, "fuzz.ndx", resources);
    world.FindPauseMenu();

    // The camera on what was read, chasing a target it may never reach; the clamp and the
    // screen-to-world mapping must stay finite for finite parameters.
    const CameraParam& param = world.GetCameraParam();
    CameraView view(nullptr);
    view.Setup(&param, Tolm::NameKey("Main"), 0.0f, 0.0f, false);
    view.SetClampRect({-500.0f, -400.0f, 500.0f, 400.0f});
    view.SetTarget(1000.0f, -1000.0f);
    view.SetTargetZoom(param.zoomMax);
    const bool finiteParams =
        std::isfinite(param.width) && std::isfinite(param.height) && std::isfinite(param.posCoef) &&
        std::isfinite(param.zoom) && std::isfinite(param.zoomCoef) && std::isfinite(param.zoomMax) &&
        std::fabs(param.posCoef) <= 1.0f && std::fabs(param.zoomCoef) <= 1.0f && std::fabs(param.width) < 1e6f &&
        std::fabs(param.height) < 1e6f && std::fabs(param.zoom) < 1e6f && std::fabs(param.zoomMax) < 1e6f;
    for (int frame = 0; frame < 8; ++frame) {
        view.Update();
        if (finiteParams && !Finite(view.GetVisibleRect())) {
            std::abort();
        }
        view.ScreenToWorld(512.0f, 384.0f);
    }
    return 0;
}
