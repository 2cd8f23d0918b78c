// Fuzz target of the equipment file reader: any bytes loaded as an item, equipped twice over a parent
// chain, and every entry's name asked for with and without its option.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/DataFileFuzz.h"
#include "world/equip/EquipData.h"
#include "world/equip/ParamChain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Equip");
    ResourceManager resources;
    {
        EquipContainer items;
        const EquipData* item = items.FindPayload(items.Add(path.c_str(), &resources));
        if (item != nullptr) {
            ParamChain parent;
            parent.AddEquip(item);
            auto* chain = new ParamChain(&parent);
            chain->AddEquip(item);
            chain->AddEquip(item);
            for (const auto& entry : item->Values()) {
                chain->Apply(1.0f, entry->name, entry->option);
                chain->Apply(1.0f, entry->name);
                chain->GetString(entry->name, entry->option);
            }
            chain->FirstAttack();
            DeleteParamChain(chain);
        }
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
