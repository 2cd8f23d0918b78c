// Fuzz target of mission files: any bytes read as a mission (or refused), with the map and sprite files it names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/mission/MissionData.h"

// The first byte picks the form (odd: ndx); the map and sprite paths name files of the
// working folder (the seed corpus holds a map and a telop sprite).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (Tolm::SetLogPath("/dev/null"), true);
    (void)once;
    if (size < 1) {
        return 0;
    }
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, (data[0] & 1) != 0 ? "ndx" : "xml")->ReadBuffer(bytes);
    ResourceManager resources;
    MissionData mission;
    if (!mission.Read(root, "fuzz.xml", resources)) {
        return 0;
    }
    for (const auto& [name, telop] : mission.GetTelops()) {
        mission.FindSpriteFrame(telop->sprite);
    }
    mission.FindTelopData(mission.GetTalk().telop);
    mission.GetStateTable().Find("Root");
    return 0;
}
