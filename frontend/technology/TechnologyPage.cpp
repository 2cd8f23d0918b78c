// TechnologyPage: what the four technologies show, the upgrade request, its confirmation and the unlock list.
#include "frontend/technology/TechnologyPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "frontend/customize/SelectCustomize.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"
#include "frontend/technology/Texts.h"
#include "world/equip/EquipData.h"
#include "world/weapon/WeaponData.h"

namespace {

// Drives the technology pages from one table of names, colours and menu bones, so each page loops
// over the same four rows. An upgrade runs in steps: OnUp picks the technology and opens the
// confirmation, ShowConfirm displays the price, and Upgrade raises the level, pays, saves and
// redraws. These steps share technology_, so OnUp must come first. Hovering and clicking go
// through OnView to the same unlock list, with pinned_ deciding whether hovering may change it.
struct TechInfo {
    const char* name;
    uint32_t color;
    const char* nextBone;
    const char* upObject;
    const char* iconColumn;
};
// The names serve as technology keys, as text fields and as the start of pip bone names, so they
// must match both the menu and the technology file. Row order decides which name KindOfName finds
// first.
constexpr TechInfo kTechs[kTechnologyCount] = {
    {"Metal", 0xFFFFB4B4u, "MetalNx", "MetalUp", "MetalIcon"},
    {"Mech", 0xFFFFFFB4u, "MechNx", "MechUp", "MechIcon"},
    {"Chem", 0xFFB4FFB4u, "ChemNx", "ChemUp", "ChemIcon"},
    {"Elec", 0xFFB4B4FFu, "ElecNx", "ElecUp", "ElecIcon"},
};

const Tolm::Color kWhite(0xFFFFFFFFu);
const Tolm::Color kFaint(0x60FFFFFFu);  // white, alpha 96
const Tolm::Color kGrey(0xFF808080u);
constexpr float kSoundVolume = 0.2f;

// Builds the name of one level mark: "Metal" and 3 give "Metal3".
Tolm::NameKey PipBone(const char* technology, int pip) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", technology, pip);
    return Tolm::NameKey::FromString(name);
}

// Needs the exact key, unlike KindOfName, which accepts the name anywhere inside a longer text.
const TechInfo* InfoOf(const Tolm::NameKey& technology) {
    for (const TechInfo& info : kTechs) {
        if (technology.EqualsString(info.name)) {
            return &info;
        }
    }
    return nullptr;
}

}  // namespace

// Skips everything before the number and ignores what follows it: "Mech2" gives 2, while "MechUp"
// holds no number and gives the fallback.
float ParseFirstNumber(const char* text, float fallback) {
    if (text == nullptr) {
        return fallback;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if ((*p >= '0' && *p <= '9') || *p == '.' || *p == '-') {
            return static_cast<float>(std::strtod(p, nullptr));
        }
    }
    return fallback;
}

// Maps a menu object's name to its technology by a case-sensitive search, so "MetalUp" and
// "Metal3" both give "Metal".
Tolm::NameKey TechnologyPage::KindOfName(const char* text) {
    for (const TechInfo& info : kTechs) {
        if (text != nullptr && std::strstr(text, info.name) != nullptr) {
            return Tolm::NameKey(info.name);
        }
    }
    return Tolm::NameKey();
}

Tolm::Color TechnologyPage::ColorOf(const Tolm::NameKey& technology) {
    const TechInfo* info = InfoOf(technology);
    return info != nullptr ? Tolm::Color(info->color) : kWhite;
}

TechnologyPage::TechnologyPage(TechnologyTable* table, const SelectCustomize* customize, SaveData& save)
    : table_(table), customize_(customize), save_(save) {}

void TechnologyPage::Load(MenuLayer* top) {
    ShowLevels(top);
    pinned_ = false;
}

void TechnologyPage::ShowLevels(MenuLayer* layer) const {
    if (layer == nullptr) {
        return;
    }
    for (const TechInfo& info : kTechs) {
        layer->SetText(info.name, "%d", table_->GetLevel(info.name));
    }
    layer->SetText("Medal", "%d", save_.GetMedalNum());
}

void TechnologyPage::ShowTechPage(MenuLayer* layer) const {
    if (layer == nullptr) {
        return;
    }
    const int medals = save_.GetMedalNum();
    for (const TechInfo& info : kTechs) {
        const int max = table_->GetMaxLevel(info.name);
        const int level = table_->GetLevel(info.name);
        const int cost = table_->GetNextCost(info.name);
        // Pips run from 0 to max inclusive, one more than the number of upgrades. At level 2 of 5,
        // pips 0 to 2 are white and 3 to 5 faint.
        for (int i = 0; i <= max; ++i) {
            layer->SetBoneColor(PipBone(info.name, i), i <= level ? kWhite : kFaint);
        }
        layer->SetText(info.name, "%d", level);
        layer->SetText(info.nextBone, "%d", cost);
        // Medals alone are not enough: at the top level the next cost is 0, which any purse
        // covers, so the level is tested too.
        layer->SetBoneColor(info.upObject, medals >= cost && level < max ? kWhite : kGrey);
        // The maximum is tested first for the same reason; with a cost of 0 the text would
        // otherwise offer an upgrade.
        const char* help =
            level >= max ? techtext::LevelAtMaximum : (medals < cost ? techtext::MedalsShort : techtext::UseMedals);
        layer->SetHelpText(info.upObject, "%s", help);
    }
    layer->SetText("Medal", "%d", medals);
    layer->SetText("Total", "%d", save_.GetMedalTotal());
}

void TechnologyPage::OnUp(MenuLayer* layer, const Tolm::NameKey& object) {
    if (layer == nullptr) {
        return;
    }
    // Remembered for ShowConfirm and Upgrade, which are not told the technology themselves.
    technology_ = KindOfName(object.ToString().c_str());
    Menu* menu = layer->GetMenu();
    const int level = table_->GetLevel(technology_);
    // Refuses an object that names no technology, too few medals, or a level already at its
    // maximum.
    if (technology_.IsZero() || save_.GetMedalNum() < table_->GetNextCost(technology_) ||
        level >= table_->GetMaxLevel(technology_)) {
        menu->PlaySound("MenuCancel", kSoundVolume);
        return;
    }
    menu->OpenLayer("TechConf");
    menu->PlaySound("MenuDecide", kSoundVolume);
    // Previews the level being bought, one above the current one.
    ShowUnlocks(layer, technology_, level + 1);
    // Keeps that preview in place when the pointer passes over other objects.
    pinned_ = true;
}

// Shows the purchase before it happens: nothing is spent here. With 7 medals and a cost of 3,
// "Result" reads 4.
void TechnologyPage::ShowConfirm(MenuLayer* layer) const {
    if (layer == nullptr) {
        return;
    }
    const Tolm::Color color = ColorOf(technology_);
    const int level = table_->GetLevel(technology_);
    const int cost = table_->GetNextCost(technology_);
    const int medals = save_.GetMedalNum();
    layer->SetBoneColor("Icon", color);
    layer->SetBoneColor("Level", color);
    layer->SetBonePiece("Icon", technology_);
    layer->SetText("Level", "%d", level + 1);
    layer->SetText("Medal", "%d", medals);
    layer->SetText("Use", "%d", cost);
    layer->SetText("Result", "%d", medals - cost);
}

void TechnologyPage::Upgrade(MenuLayer* layer) {
    // Read before the level rises, because the next cost follows the current level. With costs 1,
    // 3, 5 at level 1 the price is 3; after LevelUp the same call would return 5.
    const int cost = table_->GetNextCost(technology_);
    // Repeats the checks of OnUp, so that nothing is raised or spent unless the upgrade is still
    // possible at this moment.
    if (technology_.IsZero() || cost > save_.GetMedalNum() ||
        table_->GetLevel(technology_) >= table_->GetMaxLevel(technology_)) {
        return;
    }
    std::vector<TechUnlock> unlocked;
    table_->LevelUp(technology_, unlocked);
    save_.SpendMedals(cost);
    // Saved after both the level and the medals have changed, so the two are stored together.
    save_.Save();
    Menu* menu = layer != nullptr ? layer->GetMenu() : nullptr;
    if (menu == nullptr) {
        return;
    }
    if (MenuLayer* tech = menu->FindLayer("Tech")) {
        ShowTechPage(tech);
        // The level has already risen, so this is the level just bought, the same list that OnUp
        // previewed.
        ShowUnlocks(tech, technology_, table_->GetLevel(technology_));
    }
    ShowLevels(menu->FindLayer("Top"));
}

void TechnologyPage::OnView(MenuLayer* layer, const Tolm::NameKey& object, bool clicked) {
    // After a click, hovering no longer changes the list; another click still does. Load lifts the
    // pin.
    if (pinned_ && !clicked) {
        return;
    }
    pinned_ = clicked;
    const std::string name = object.ToString();
    const Tolm::NameKey technology = KindOfName(name.c_str());
    if (technology.IsZero()) {
        return;
    }
    // A pip names its own level, so "Metal3" shows level 3. An object without a number gives -1
    // and is handled below.
    int level = static_cast<int>(ParseFirstNumber(name.c_str(), -1.0f));
    if (level < 0) {
        // Falls back to the next level, capped at the maximum: level 3 of 5 shows 4, and level 5
        // of 5 stays at 5.
        level = std::min(table_->GetLevel(technology) + 1, table_->GetMaxLevel(technology));
    }
    ShowUnlocks(layer, technology, level);
}

void TechnologyPage::ShowUnlocks(MenuLayer* layer, const Tolm::NameKey& technology, int level) const {
    if (layer == nullptr) {
        return;
    }
    const std::vector<TechUnlock> entries = table_->UnlockedBy(technology, level);
    if (MenuObject* list = layer->FindObject("List")) {
        list->SetItemCount(static_cast<int>(entries.size()));
        for (size_t k = 0; k < entries.size(); ++k) {
            const TechUnlock& entry = entries[k];
            const int item = static_cast<int>(k);
            // Stay null when the item's data is not found or its type is neither of the two
            // handled, and the texts below are then skipped.
            const std::string* name = nullptr;
            const std::string* help = nullptr;
            Tolm::NameKey icon;
            if (entry.type.EqualsString("Weapon")) {
                if (const WeaponData* data = customize_ != nullptr ? customize_->FindWeaponData(entry.name) : nullptr) {
                    name = &data->GetParam().name;
                    help = &data->GetParam().help;
                    icon = data->GetParam().icon;
                }
            } else if (entry.type.EqualsString("Equip")) {
                if (const EquipData* data = customize_ != nullptr ? customize_->FindEquipData(entry.name) : nullptr) {
                    name = &data->GetName();
                    help = &data->GetHelp();
                    icon = data->GetIcon();
                }
            }
            if (name != nullptr) {
                list->SetItemPiece(item, "Icon", icon);
                list->SetItemText(item, "Name", "%s", name->c_str());
                list->SetItemHelpText(item, "%s", help->c_str());
            }
            // Must follow the block above, since it overwrites the real icon, name and help of an
            // entry that is still to be kept secret.
            if (!table_->IsUnlocked(entry.type, entry.name)) {
                list->SetItemColor(item, "Name", kGrey);
                // UnlockedBy drops hidden entries until the game is all cleared, so this masks
                // those whose levels are not reached after that.
                if (entry.hide) {
                    list->SetItemPiece(item, "Icon", "Hide");
                    list->SetItemText(item, "Name", "??????");
                    list->SetItemHelpText(item, "%s", techtext::HiddenHelp);
                }
            } else {
                list->SetItemColor(item, "Name", kWhite);
            }
            for (const TechInfo& info : kTechs) {
                // The fallback of -1 tells "no condition" from a required level of 0, which is
                // shown as a number.
                const int need = entry.GetConditionLevel(info.name, -1);
                if (need < 0) {
                    list->SetItemText(item, info.name, "--");
                    list->SetItemColor(item, info.iconColumn, kFaint);
                } else {
                    list->SetItemText(item, info.name, "%d", need);
                    list->SetItemColor(item, info.iconColumn, kWhite);
                }
            }
        }
    }
    layer->SetText("Dev", "%d", level);
    layer->SetBonePiece("DevIcon", technology);
    layer->SetBoneColor("DevIcon", ColorOf(technology));
}
