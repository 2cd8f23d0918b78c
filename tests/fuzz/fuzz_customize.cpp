// Fuzz target of the customize lists: any bytes as the four weapon and equipment lists, the weapons
// and equipment they name loaded, and the loadout edited through every page.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "frontend/customize/SelectCustomize.h"
#include "tests/fuzz/DataFileFuzz.h"

namespace {

const char* const kListFiles[] = {"Data/List/MainWeaponList.ndx", "Data/List/SideWeaponList.ndx",
                                  "Data/List/PodWeaponList.ndx", "Data/List/EquipList.ndx"};

// A new file each time: ext4 flushes a file that is truncated and written again to the disk
// at its close, which would make every run wait for it.
void WriteFile(const char* path, const void* data, size_t size) {
    std::remove(path);
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

void WriteText(const char* path, const char* text) {
    WriteFile(path, text, std::char_traits<char>::length(text));
}

// Every slot of the loadout is empty or names an item its list offers.
void CheckLoadout(const SelectCustomize& customize) {
    const CustomizeSlots& slots = customize.GetLoadout();
    const std::string* weapons[kWeaponSlotCount] = {&slots.main, &slots.side, &slots.pod};
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        bool listed = weapons[slot]->empty();
        for (const WeaponResource* w : customize.GetWeapons(slot)) {
            listed = listed || w->GetPath() == *weapons[slot];
        }
        if (!listed) {
            std::abort();
        }
    }
    for (const std::string* equip : {&slots.slot1, &slots.slot2}) {
        bool listed = equip->empty();
        for (const EquipResource* e : customize.GetEquipment()) {
            listed = listed || e->GetPath() == *equip;
        }
        if (!listed) {
            std::abort();
        }
    }
}

}  // namespace

// An empty folder of its own with one weapon and one equipment file the seeds name.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzzsupport::EnterDataFuzzFolder();
    for (const char* folder : {"Data/List", "Data/Weapon", "Data/Equip"}) {
        std::filesystem::create_directories(folder);
    }
    WriteText("Data/Weapon/Gun.xml", "<Param Name=\"Gun\" Icon=\"GunIcon\" Ammo=\"10\" />\n");
    WriteText("Data/Weapon/Rocket.xml", "<Param Name=\"Rocket\" Ammo=\"2\" />\n");
    WriteText("Data/Equip/Plate.xml",
              "<Param Name=\"Plate\" Part=\"Body\" />\n<Value><A Name=\"Defense\" Value=\"2\" /></Value>\n");
    WriteText("Data/Equip/Tank.xml", "<Param Name=\"Tank\" />\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The list names no file outside the folder (a device would read forever).
        Tolm::Node root;
        WriteFile("probe.ndx", data, size);
        root.Load("probe.ndx");
        if (!fuzzsupport::NamesOnlyFolderFiles(root)) {
            return 0;
        }
    }
    for (const char* file : kListFiles) {
        WriteFile(file, data, size);
    }

    ResourceManager resources;
    {
        SelectCustomize customize(nullptr, resources);
        CustomizeSlots saved;
        saved.main = "Data/Weapon/Gun.xml";
        saved.side = "Data/Weapon/Missing.xml";
        saved.slot1 = "Data/Equip/Plate.xml";
        saved.slot2 = "Data/Equip/Plate.xml";
        customize.Load(nullptr, saved);
        CheckLoadout(customize);
        for (const char* slot : {"Main", "Side", "Pod", "Other"}) {
            customize.OpenWeaponPage(nullptr, slot);
            const int shown = static_cast<int>(customize.GetShownWeapons().size());
            for (int i = -1; i <= shown; ++i) {
                customize.SelectWeapon(nullptr, i);
            }
            CheckLoadout(customize);
        }
        for (const char* slot : {"Equip1", "Equip2"}) {
            customize.OpenEquipPage(nullptr, slot);
            const int shown = static_cast<int>(customize.GetShownEquipment().size());
            for (int i = shown; i >= -1; --i) {
                customize.SelectEquip(nullptr, i);
            }
            CheckLoadout(customize);
        }
        customize.FindWeaponData("Gun");
        customize.FindEquipData("Plate");
        // The lists read again replace what the first read held.
        customize.Load(nullptr, customize.GetLoadout());
        CheckLoadout(customize);
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
