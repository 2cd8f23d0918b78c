// Fuzz target of map files: any bytes read as a map (or refused), then the running map built, stepped and hit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceManager.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/map/MapObject.h"

namespace {

// Pieces a map may lay before the target skips the running part: the loader's limit per
// ground times many grounds would only measure the allocator.
constexpr double kMaxPieces = 4096.0;

double Steps(float count) {
    return count > 0.0f ? std::ceil(std::fmin(count, 1.0e9f)) : 0.0;
}

}  // namespace

// The first byte picks the form (odd: ndx); sprite and effect paths name files of the
// working folder (the seed corpus holds a few).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (Tolm::SetLogPath("/dev/null"), CreateCollideManager(), true);
    (void)once;
    if (size < 1) {
        return 0;
    }
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, (data[0] & 1) != 0 ? "ndx" : "xml")->ReadBuffer(bytes);
    ResourceManager resources;
    MapData map;
    if (!map.Read(root, "fuzz.xml", resources)) {
        return 0;
    }
    double pieces = 0.0;
    for (const auto& ground : map.GetGrounds()) {
        pieces += Steps(ground->count.x) * Steps(ground->count.y);
    }
    if (pieces > kMaxPieces) {
        return 0;
    }
    Map stage(nullptr);
    stage.Setup(&map);
    for (const auto& [name, point] : map.GetPoints()) {
        stage.GetAnchorPosition(point.get());
    }
    stage.GetAnchorPosition(stage.FindPoint(map.GetPlayerPoint()));
    for (int frame = 0; frame < 24; ++frame) {
        stage.Update();
        stage.Draw();
        if (frame % 6 == 0) {
            for (const auto& object : stage.GetObjects()) {
                object->Damage(0.5f, static_cast<float>(frame % 3), 3.0f, -2.0f);
            }
        }
        stage.WaterDamping(static_cast<float>(frame), 0.0f, static_cast<float>(frame * 40));
    }
    return 0;
}
