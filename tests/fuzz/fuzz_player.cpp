// Fuzz target of the player file reader: any bytes loaded as a player file, its unit, menu and sprites
// looked up, and everything released again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/DataFileFuzz.h"
#include "world/player/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Player");
    ResourceManager resources;
    if (PlayerResource* resource = GetPlayerResource(resources, path.c_str())) {
        const PlayerData& p = *resource->Get();
        p.GetUnitData();
        p.GetFEMenuData();
        p.FindSpriteFrame(Tolm::NameKey("Player"));
        p.FindSpriteFrame(p.GetIndicate().feLayer);
        resource->Release();
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
