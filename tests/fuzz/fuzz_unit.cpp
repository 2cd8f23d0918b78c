// Fuzz target of the unit file reader: any bytes loaded as a unit file, every part, trouble and mount
// looked up with what it names, and everything released again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/DataFileFuzz.h"
#include "world/unit/UnitData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Unit");
    ResourceManager resources;
    if (UnitResource* resource = GetUnitResource(resources, path.c_str())) {
        const UnitData& u = *resource->Get();
        FindSpriteFrameFile(u.GetSprites(), u.GetParam().sprite);
        for (const auto& [name, part] : u.Parts()) {
            if (u.FindParts(name) != part.get()) {
                std::abort();
            }
            u.FindParts(part->parent);
            u.FindEffectFile(part->destroyEffect);
            FindSpriteFrameFile(u.GetSprites(), part->sprite);
        }
        for (const auto& [name, trouble] : u.Troubles()) {
            u.FindParts(trouble->parts);
        }
        for (const auto& [name, mount] : u.Mounts()) {
            if (const WeaponData* weapon = u.FindWeaponData(mount->path)) {
                weapon->GetRange();
            }
            u.FindParts(mount->troubleParts);
        }
        resource->Release();
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
