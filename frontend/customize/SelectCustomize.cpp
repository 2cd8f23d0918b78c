// SelectCustomize: list files, slot panels, the weapon and equipment pages and their details.
#include "frontend/customize/SelectCustomize.h"

#include "engine/core/NameTable.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "frontend/customize/Texts.h"
#include "frontend/technology/TechnologyTable.h"
#include "world/equip/EquipData.h"
#include "world/weapon/WeaponData.h"

namespace {

// Keeps a working loadout of three weapon paths and two equipment paths and draws it into menu
// layers. Load fills the resource lists and the loadout; opening a page filters one list into a
// shown vector, and the index a selection brings is a position in that vector, so the page must be
// opened first. A selection writes a path into the loadout, then redraws the page's detail and the
// slot on the top layer. The loadout holds paths, not pointers, so each drawing looks its resource
// up again in the full lists.
struct WeaponSlotInfo {
    const char* name;
    const char* listFile;
    const char* nameBone;
    const char* iconBone;
    const char* title;
};
// The row number is the slot number: weapons_, weaponSlot_ and WeaponPathIn count the same way, so
// reordering rows here alone would pair a list file with another slot's path.
constexpr WeaponSlotInfo kWeaponSlots[kWeaponSlotCount] = {
    {"Main", "Data/List/MainWeaponList.ndx", "MainText", "MainIcon", "Main Weapon"},
    {"Side", "Data/List/SideWeaponList.ndx", "SideText", "SideIcon", "Side Weapon"},
    {"Pod", "Data/List/PodWeaponList.ndx", "PodText", "PodIcon", "Pod Weapon"},
};

struct EquipSlotInfo {
    const char* name;
    const char* nameBone;
    const char* iconBone;
};
// Row order matches EquipPathIn, and OpenEquipPage finds the other slot as 1 - equipSlot_, which
// works for exactly two rows.
constexpr EquipSlotInfo kEquipSlots[kEquipSlotCount] = {
    {"Equip1", "Equip1Text", "Equip1Icon"},
    {"Equip2", "Equip2Text", "Equip2Icon"},
};

constexpr const char* kEquipListFile = "Data/List/EquipList.ndx";
constexpr const char* kNone = "----";
const Tolm::NameKey kBlank("Blank");
const Tolm::NameKey kTopLayer("Top");
const Tolm::NameKey kList("List");

// Every root child's non-empty "Path", in file order; none when the file cannot be read.
template <class R, class Get>
void ReadList(const char* file, ResourceManager& resources, std::vector<R*>& out, Get get) {
    Tolm::Node root;
    if (!root.Load(file)) {
        return;
    }
    for (const Tolm::Node* child : root.Children()) {
        const char* path = Tolm::AttrText(child, "Path");
        if (path[0] == '\0') {
            continue;
        }
        // Each resource kept here is released once by ReleaseAll. A path that gives no resource
        // leaves no gap, so a position in the list is not the child's position in the file.
        if (R* resource = get(resources, path)) {
            out.push_back(resource);
        }
    }
}

// The first match wins. An empty path is an empty slot and gives null, as does a path the list
// lacks; callers treat both as nothing equipped.
template <class R>
R* FindByPath(const std::vector<R*>& list, const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    for (R* resource : list) {
        if (resource->GetPath() == path) {
            return resource;
        }
    }
    return nullptr;
}

// The path of a slot; const or not as the loadout is.
template <class Slots>
auto& WeaponPathIn(Slots& slots, int slot) {
    // Gives a reference to the member itself, so a caller with a non-const loadout writes straight
    // into it. Any slot but 0 and 1 lands on the pod, so callers must keep to 0..2.
    return slot == 0 ? slots.main : (slot == 1 ? slots.side : slots.pod);
}
template <class Slots>
auto& EquipPathIn(Slots& slots, int slot) {
    return slot == 0 ? slots.slot1 : slots.slot2;
}

// Page and slot panels are layers of one menu, so the page's layer leads to the top one. A null
// page gives null, which the slot drawing accepts.
MenuLayer* TopOf(MenuLayer* layer) {
    return layer != nullptr ? layer->GetMenu()->FindLayer(kTopLayer) : nullptr;
}

}  // namespace

// A null technology table is allowed: the pages then offer every listed item as unlocked.
SelectCustomize::SelectCustomize(const TechnologyTable* technology, ResourceManager& resources)
    : technology_(technology), resources_(resources) {}

SelectCustomize::~SelectCustomize() {
    ReleaseAll();
}

// Gives back the references taken by ReadList. The loadout and the open slot numbers stay as they
// are.
void SelectCustomize::ReleaseAll() {
    for (auto& list : weapons_) {
        for (WeaponResource* resource : list) {
            resource->Release();
        }
        list.clear();
    }
    for (EquipResource* resource : equipment_) {
        resource->Release();
    }
    equipment_.clear();
    // These point at the same resources without a reference of their own, so they must go together
    // with the full lists or they would dangle.
    shownWeapons_.clear();
    shownEquipment_.clear();
}

std::string& SelectCustomize::WeaponPath(int slot) {
    return WeaponPathIn(loadout_, slot);
}

std::string& SelectCustomize::EquipPath(int slot) {
    return EquipPathIn(loadout_, slot);
}

// Searches only the slot's own list: a path found in the Side list alone gives null for slot 0.
WeaponResource* SelectCustomize::FindWeapon(int slot) const {
    return FindByPath(weapons_[slot], WeaponPathIn(loadout_, slot));
}

EquipResource* SelectCustomize::FindEquip(int slot) const {
    return FindByPath(equipment_, EquipPathIn(loadout_, slot));
}

void SelectCustomize::Load(MenuLayer* top, const CustomizeSlots& saved) {
    // ReadList appends, so a second Load without this would list each item twice.
    ReleaseAll();
    for (int i = 0; i < kWeaponSlotCount; ++i) {
        ReadList(kWeaponSlots[i].listFile, resources_, weapons_[i], GetWeaponResource);
    }
    ReadList(kEquipListFile, resources_, equipment_, GetEquipResource);
    loadout_.Assign(saved);
    // The panels show what flies: a saved item the lists no longer offer would fly unseen.
    for (int i = 0; i < kWeaponSlotCount; ++i) {
        // Needs both the filled lists and the assigned loadout: run before the reads, this would
        // clear every saved path. An already empty path also comes back null, and clearing it
        // changes nothing.
        if (FindWeapon(i) == nullptr) {
            WeaponPath(i).clear();
        }
    }
    for (int j = 0; j < kEquipSlotCount; ++j) {
        if (FindEquip(j) == nullptr) {
            EquipPath(j).clear();
        }
    }
    for (int i = 0; i < kWeaponSlotCount; ++i) {
        ShowWeaponSlot(top, i);
    }
    for (int j = 0; j < kEquipSlotCount; ++j) {
        ShowEquipSlot(top, j);
    }
}

void SelectCustomize::ShowWeaponSlot(MenuLayer* layer, int slot) const {
    if (layer == nullptr) {
        return;
    }
    const WeaponSlotInfo& info = kWeaponSlots[slot];
    const WeaponResource* resource = FindWeapon(slot);
    const WeaponData* data = resource != nullptr ? resource->Get() : nullptr;
    // Three cases end here: an empty slot, a path not in the list, and a resource that holds no
    // data.
    if (data == nullptr) {
        layer->SetText(info.nameBone, "%s", kNone);
        layer->SetBonePiece(info.iconBone, kBlank);
        layer->SetHelpText(info.name, "%s", customizetext::NothingEquipped);
        return;
    }
    // Names and help come from data, so they are passed as arguments to "%s"; used as the format
    // itself, a percent sign in them would be read as a conversion.
    layer->SetText(info.nameBone, "%s", data->GetParam().name.c_str());
    layer->SetBonePiece(info.iconBone, data->GetParam().icon);
    layer->SetHelpText(info.name, "%s", data->GetParam().help.c_str());
}

void SelectCustomize::ShowEquipSlot(MenuLayer* layer, int slot) const {
    if (layer == nullptr) {
        return;
    }
    const EquipSlotInfo& info = kEquipSlots[slot];
    const EquipResource* resource = FindEquip(slot);
    const EquipData* data = resource != nullptr ? resource->Get() : nullptr;
    if (data == nullptr) {
        layer->SetText(info.nameBone, "%s", kNone);
        layer->SetBonePiece(info.iconBone, kBlank);
        layer->SetHelpText(info.name, "%s", customizetext::NothingEquipped);
        return;
    }
    layer->SetText(info.nameBone, "%s", data->GetName().c_str());
    layer->SetBonePiece(info.iconBone, data->GetIcon());
    layer->SetHelpText(info.name, "%s", data->GetHelp().c_str());
}

void SelectCustomize::OpenWeaponPage(MenuLayer* layer, const Tolm::NameKey& slot) {
    const Tolm::NameKey names[kWeaponSlotCount] = {kWeaponSlots[0].name, kWeaponSlots[1].name, kWeaponSlots[2].name};
    weaponSlot_ = Tolm::FindNameKeyIndex(slot, names, kWeaponSlotCount, 0);
    shownWeapons_.clear();
    for (WeaponResource* resource : weapons_[weaponSlot_]) {
        // Locked weapons are left out of the page only; they stay in weapons_, so an equipped one
        // is still found and shown in its slot.
        if (technology_ == nullptr || technology_->IsUnlocked("Weapon", resource->GetKey())) {
            shownWeapons_.push_back(resource);
        }
    }
    // The slot and the offers are set by now, so SelectWeapon also works without a menu.
    if (layer == nullptr) {
        return;
    }
    layer->SetText("Title", "%s", kWeaponSlots[weaponSlot_].title);
    if (MenuObject* list = layer->FindObject(kList)) {
        list->SetItemCount(static_cast<int>(shownWeapons_.size()));
        // Stays on the first row when the slot is empty or its weapon is not among the offers.
        int selected = 0;
        for (size_t k = 0; k < shownWeapons_.size(); ++k) {
            const WeaponData* data = shownWeapons_[k]->Get();
            const int item = static_cast<int>(k);
            // A weapon without data keeps its row, so that row k is still shownWeapons_[k] when
            // the player selects it.
            if (data != nullptr) {
                list->SetItemText(item, "Name", "%s", data->GetParam().name.c_str());
                list->SetItemPiece(item, "Icon", data->GetParam().icon);
            }
            if (shownWeapons_[k]->GetPath() == WeaponPath(weaponSlot_)) {
                selected = item;
            }
        }
        list->SetIndex(selected);
    }
    // Drawn from the loadout, not from the cursor: opening a page changes no slot.
    ShowWeaponDetail(layer);
}

void SelectCustomize::OpenEquipPage(MenuLayer* layer, const Tolm::NameKey& slot) {
    const Tolm::NameKey names[kEquipSlotCount] = {kEquipSlots[0].name, kEquipSlots[1].name};
    equipSlot_ = Tolm::FindNameKeyIndex(slot, names, kEquipSlotCount, 0);
    // The other of the two slots: 0 gives 1, and 1 gives 0.
    const std::string& other = EquipPath(1 - equipSlot_);
    // Drops the last page's offers and puts "none" in row 0, so three offered items make four rows
    // and the first of them is row 1.
    shownEquipment_.assign(1, nullptr);
    for (EquipResource* resource : equipment_) {
        if (resource->GetPath() != other &&
            (technology_ == nullptr || technology_->IsUnlocked("Equip", resource->GetKey()))) {
            shownEquipment_.push_back(resource);
        }
    }
    if (layer == nullptr) {
        return;
    }
    if (MenuObject* list = layer->FindObject(kList)) {
        list->SetItemCount(static_cast<int>(shownEquipment_.size()));
        int selected = 0;
        for (size_t k = 0; k < shownEquipment_.size(); ++k) {
            const int item = static_cast<int>(k);
            const EquipData* data = shownEquipment_[k] != nullptr ? shownEquipment_[k]->Get() : nullptr;
            // Covers the "none" row and an item without data. The continue also keeps the null
            // entry from the GetPath call below.
            if (data == nullptr) {
                list->SetItemText(item, "Name", "%s", kNone);
                list->SetItemPiece(item, "Icon", kBlank);
                continue;
            }
            list->SetItemText(item, "Name", "%s", data->GetName().c_str());
            list->SetItemPiece(item, "Icon", data->GetIcon());
            if (shownEquipment_[k]->GetPath() == EquipPath(equipSlot_)) {
                selected = item;
            }
        }
        list->SetIndex(selected);
    }
    ShowEquipDetail(layer);
}

// The index counts offered weapons, not listed ones: with A, B and C listed and B locked, index 1
// is C.
void SelectCustomize::SelectWeapon(MenuLayer* layer, int index) {
    if (index < 0 || index >= static_cast<int>(shownWeapons_.size())) {
        return;
    }
    // Written before the two redraws, since both read the slot back from the loadout.
    WeaponPath(weaponSlot_) = shownWeapons_[static_cast<size_t>(index)]->GetPath();
    ShowWeaponDetail(layer);
    ShowWeaponSlot(TopOf(layer), weaponSlot_);
}

void SelectCustomize::SelectEquip(MenuLayer* layer, int index) {
    if (index < 0 || index >= static_cast<int>(shownEquipment_.size())) {
        return;
    }
    const EquipResource* resource = shownEquipment_[static_cast<size_t>(index)];
    // Row 0 is null and empties the slot; an empty path is how the loadout says "none".
    EquipPath(equipSlot_) = resource != nullptr ? resource->GetPath() : std::string();
    ShowEquipDetail(layer);
    ShowEquipSlot(TopOf(layer), equipSlot_);
}

void SelectCustomize::ShowWeaponDetail(MenuLayer* layer) const {
    if (layer == nullptr) {
        return;
    }
    const WeaponResource* resource = FindWeapon(weaponSlot_);
    const WeaponData* data = resource != nullptr ? resource->Get() : nullptr;
    if (data == nullptr) {
        // Resets the same bones that the filled case writes, or the last weapon's values would
        // stay on the page. A bone added to one case belongs in the other too.
        for (const char* bone : {"Name", "Power", "Ammo", "Range", "Lock", "CodeName"}) {
            layer->SetText(bone, "%s", kNone);
        }
        layer->SetText("Detail", "%s", customizetext::NothingEquipped);
        layer->SetBonePiece("Icon", kBlank);
        layer->SetBonePiece("Photo", kBlank);
        return;
    }
    const WeaponParam& param = data->GetParam();
    layer->SetText("Name", "%s", param.name.c_str());
    layer->SetBonePiece("Icon", param.icon);
    // Shown without decimals: 12.6 reads "13".
    layer->SetText("Power", "%.0f", static_cast<double>(data->GetPower()));
    layer->SetText("Ammo", "%d", param.ammo);
    layer->SetText("Range", "%.0f", static_cast<double>(data->GetRange()));
    layer->SetText("Lock", "%s", data->TargetKindName());
    layer->SetText("CodeName", "%s", param.codeName.c_str());
    layer->SetText("Detail", "%s", param.detail.c_str());
    // The photo is picked by the resource's key, while the icon is named in the weapon's data.
    layer->SetBonePiece("Photo", resource->GetKey());
}

void SelectCustomize::ShowEquipDetail(MenuLayer* layer) const {
    if (layer == nullptr) {
        return;
    }
    const EquipResource* resource = FindEquip(equipSlot_);
    const EquipData* data = resource != nullptr ? resource->Get() : nullptr;
    if (data == nullptr) {
        // With "Icon" and "Detail" below, these are the bones the filled case writes, so nothing
        // of the last item remains.
        for (const char* bone : {"Name", "Part", "Type", "Rise", "CodeName"}) {
            layer->SetText(bone, "%s", kNone);
        }
        layer->SetBonePiece("Icon", kBlank);
        layer->SetText("Detail", "%s", customizetext::NothingEquipped);
        return;
    }
    layer->SetText("Name", "%s", data->GetName().c_str());
    layer->SetBonePiece("Icon", data->GetIcon());
    layer->SetText("Part", "%s", data->GetPart().c_str());
    layer->SetText("Type", "%s", data->GetType().c_str());
    layer->SetText("Rise", "%s", data->GetRise().c_str());
    layer->SetText("CodeName", "%s", data->GetCodeName().c_str());
    layer->SetText("Detail", "%s", data->GetDetail().c_str());
}

// Searches the full lists, so locked weapons are found as well. The first key match ends the
// search even when its resource has no data, which also gives null.
const WeaponData* SelectCustomize::FindWeaponData(const Tolm::NameKey& key) const {
    for (const auto& list : weapons_) {
        for (const WeaponResource* resource : list) {
            if (resource->GetKey() == key) {
                return resource->Get();
            }
        }
    }
    return nullptr;
}

// Looks through all listed equipment, whatever the open page offers.
const EquipData* SelectCustomize::FindEquipData(const Tolm::NameKey& key) const {
    for (const EquipResource* resource : equipment_) {
        if (resource->GetKey() == key) {
            return resource->Get();
        }
    }
    return nullptr;
}
