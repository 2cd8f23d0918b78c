// Fuzz target of the weapon file reader: any bytes loaded as a weapon file, its screen figures and
// named parts asked for, and everything released again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/DataFileFuzz.h"
#include "world/weapon/WeaponData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Weapon");
    ResourceManager resources;
    if (WeaponResource* resource = GetWeaponResource(resources, path.c_str())) {
        const WeaponData& w = *resource->Get();
        w.GetPower();
        w.GetRange();
        const std::string kind = w.TargetKindName();
        if (kind != "None" && kind != "Both" && kind != "Air" && kind != "Grd") {
            std::abort();
        }
        w.FindSpriteFrame(w.GetParam().sprite);
        if (const WeaponLockData* lock = w.GetLock()) {
            w.FindSpriteFrame(lock->cursorSprite);
        }
        resource->Release();
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
