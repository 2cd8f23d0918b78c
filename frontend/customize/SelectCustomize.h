// SelectCustomize: the loadout editor of mission selection: the slots on "Top", the "Weapon" and "Equip" pages.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "world/equip/EquipResource.h"
#include "world/mission/CustomizeSlots.h"
#include "world/weapon/WeaponResource.h"

class EquipData;
class MenuLayer;
class ResourceManager;
class TechnologyTable;
class WeaponData;

inline constexpr int kWeaponSlotCount = 3;
inline constexpr int kEquipSlotCount = 2;

class SelectCustomize {
public:
    // Both outlive the pages.
    SelectCustomize(const TechnologyTable* technology, ResourceManager& resources);
    ~SelectCustomize();
    SelectCustomize(const SelectCustomize&) = delete;
    SelectCustomize& operator=(const SelectCustomize&) = delete;

    // Reads the four list files, takes the saved loadout and shows the five slots on the top
    // layer (which may be null: no menu). A saved item that is no longer listed is dropped from
    // the loadout, so what the slots show is what flies.
    void Load(MenuLayer* top, const CustomizeSlots& saved);
    // The page of the slot the notification named ("Main", "Side", "Pod"; else "Main").
    void OpenWeaponPage(MenuLayer* layer, const Tolm::NameKey& slot);
    // The page of "Equip1" or "Equip2" (else "Equip1"); "none" first, the other slot's item left out.
    void OpenEquipPage(MenuLayer* layer, const Tolm::NameKey& slot);
    // The player moved the list: the item under the cursor goes into the slot at once.
    // An index that names no offered item changes nothing.
    void SelectWeapon(MenuLayer* layer, int index);
    void SelectEquip(MenuLayer* layer, int index);

    // The first weapon of that key in the Main, Side, then Pod list; null when none.
    const WeaponData* FindWeaponData(const Tolm::NameKey& key) const;
    const EquipData* FindEquipData(const Tolm::NameKey& key) const;

    const CustomizeSlots& GetLoadout() const { return loadout_; }
    const std::vector<WeaponResource*>& GetWeapons(int slot) const { return weapons_[slot]; }
    const std::vector<EquipResource*>& GetEquipment() const { return equipment_; }
    const std::vector<WeaponResource*>& GetShownWeapons() const { return shownWeapons_; }
    // The first entry is null: "none".
    const std::vector<EquipResource*>& GetShownEquipment() const { return shownEquipment_; }
    int GetWeaponSlot() const { return weaponSlot_; }
    int GetEquipSlot() const { return equipSlot_; }

private:
    std::string& WeaponPath(int slot);
    std::string& EquipPath(int slot);
    WeaponResource* FindWeapon(int slot) const;
    EquipResource* FindEquip(int slot) const;
    void ShowWeaponSlot(MenuLayer* layer, int slot) const;
    void ShowEquipSlot(MenuLayer* layer, int slot) const;
    void ShowWeaponDetail(MenuLayer* layer) const;
    void ShowEquipDetail(MenuLayer* layer) const;
    void ReleaseAll();

    const TechnologyTable* technology_;
    ResourceManager& resources_;
    std::vector<WeaponResource*> weapons_[kWeaponSlotCount];
    std::vector<EquipResource*> equipment_;
    std::vector<WeaponResource*> shownWeapons_;
    std::vector<EquipResource*> shownEquipment_;
    int weaponSlot_ = 0;
    int equipSlot_ = 0;
    CustomizeSlots loadout_;
};
