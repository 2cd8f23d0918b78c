// Fuzz target of the enemy file reader: any bytes loaded as an enemy file (which may name itself as
// its unit and marker), its sensor, program and what it holds looked at, and everything released again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/fuzz/DataFileFuzz.h"
#include "world/enemy/EnemyData.h"
#include "world/unit/UnitData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Enemy");
    ResourceManager resources;
    if (EnemyResource* resource = GetEnemyResource(resources, path.c_str())) {
        const EnemyData& e = *resource->Get();
        // A unit path that is named must have loaded.
        if (!e.GetUnitPath().empty() && e.GetUnitData() == nullptr) {
            std::abort();
        }
        if (const UnitData* unit = e.GetUnitData()) {
            unit->GetParam();
        }
        if (const SpriteFrameFile* marker = e.GetMarker()) {
            marker->HasAnime();
        }
        if (const EnemySensorData* sensor = e.GetSensorData()) {
            (void)(sensor->frontRange + sensor->backRange + sensor->loseRange);
        }
        e.GetStateTable().Find("Root");
        resource->Release();
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
