// Fuzz target of the player file reader: any bytes (ndx when they open with '{', else xml) read as a player
// file with the unit, HUD menu and sprites it names from the working folder, and everything released again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "tests/fuzz/DataFileFuzz.h"
#include "world/player/PlayerData.h"
#include "world/unit/UnitData.h"

// The working folder is the run's corpus: the seeds hold a unit, a HUD menu and a sprite
// file that the player seeds name.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Tolm::SetLogPath("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Tolm::Node root;
    const size_t first = bytes.find_first_not_of(" \t\r\n");
    Tolm::NodeReader::Create(&root, first != std::string_view::npos && bytes[first] == '{' ? "ndx" : "xml")
        ->ReadBuffer(bytes);
    if (!fuzzsupport::NamesOnlyFolderFiles(root)) {
        return 0;
    }
    ResourceManager resources;
    {
        PlayerData player;
        if (player.Read(root, "fuzz.xml", resources)) {
            const PlayerParam& param = player.GetParam();
            if (player.GetUnitData() != nullptr && param.unitPath.empty()) {
                std::abort();  // a unit from nowhere
            }
            if (player.GetFEMenuData() != nullptr && param.fePath.empty()) {
                std::abort();
            }
            if (const UnitData* unit = player.GetUnitData()) {
                for (const char* part : {"Body", "Engine", "Front", "Cockpit"}) {
                    unit->FindParts(part);
                }
            }
            const PlayerRadarData& radar = player.GetRadar();
            player.FindSpriteFrame(radar.layer);
            player.FindSpriteFrame(player.GetIndicate().feLayer);
        }
        // A second read of the same tree into the same data replaces what the first held.
        player.Read(root, "fuzz.xml", resources);
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
