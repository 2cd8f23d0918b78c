// MissionSelector: filtering by cleared missions, the list rows, the preselection and the details.
#include "frontend/mission_list/MissionSelector.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "frontend/savedata/SaveData.h"

namespace {

// Keeps the missions that the save has opened and shows them in the menu's list and detail texts.
// Load filters by clear counts, Fill writes one row per entry in the same order, so a row number
// is also an index into entries_. SelectByPath then picks a row, and the choice ends in
// ShowDetail, which sets selected_. Because the filter runs in Load, newly opened missions appear
// after the next Load.
const Tolm::NameKey kListBone("MsnList");
constexpr uint32_t kClearedColor = 0xFFFFFFA0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF808080u;

struct GradeMark {
    const char* mark;
    uint32_t color;
};
constexpr GradeMark kGrades[] = {{"-", 0xFF808080u}, {"s", 0xFFF0F0F0u}, {"g", 0xFFFFFFA0u}};

// A level the save does not know is shown as the nearest it does.
const GradeMark& Grade(int level) {
    return kGrades[std::clamp(level, 0, 2)];
}

MenuObject* FindList(MenuLayer* layer) {
    return layer != nullptr ? layer->FindObject(kListBone) : nullptr;
}

}  // namespace

void MissionSelector::Load(const char* path) {
    entries_.clear();
    selected_ = -1;
    MissionList list;
    // A failed read leaves the list empty, which ends here as no missions and no selection.
    list.Load(path);
    for (MissionEntry& entry : list.GetEntries()) {
        if (IsAvailable(entry)) {
            entries_.push_back(std::move(entry));
        }
    }
}

bool MissionSelector::IsAvailable(const MissionEntry& entry) const {
    // A mission without conditions is open from the start; a single condition without a clear
    // closes it.
    for (const Tolm::NameKey& code : entry.conditions) {
        const MissionRecord* record = save_.GetMissions().Find(code);
        if (record == nullptr || record->clear <= 0) {
            return false;
        }
    }
    return true;
}

void MissionSelector::Fill(MenuLayer* layer) {
    MenuObject* list = FindList(layer);
    if (list == nullptr) {
        return;
    }
    list->SetItemCount(static_cast<int>(entries_.size()));
    for (size_t j = 0; j < entries_.size(); ++j) {
        const MissionEntry& entry = entries_[j];
        const int row = static_cast<int>(j);
        list->SetItemText(row, "Text", "%s", entry.name.c_str());
        // Each of the three cases below writes all the grade cells and "Perfect", so no text from
        // an earlier Fill stays in the row.
        const MissionRecord* record = save_.GetMissions().Find(entry.code);
        if (record == nullptr) {
            list->SetItemColor(row, "Text", Tolm::Color(kWhite));
            for (const char* bone : {"Fuel", "Life", "Hit"}) {
                list->SetItemText(row, bone, "-");
                list->SetItemColor(row, bone, Tolm::Color(kGrey));
            }
            list->SetItemText(row, "Perfect", "%s", "");
            continue;
        }
        list->SetItemColor(row, "Text", Tolm::Color(record->clear > 0 ? kClearedColor : kWhite));
        // A perfect record shows one word in place of the three grades, which are blanked.
        if (record->perfect) {
            for (const char* bone : {"Fuel", "Life", "Hit"}) {
                list->SetItemText(row, bone, "%s", "");
            }
            list->SetItemText(row, "Perfect", "Perfect");
            continue;
        }
        const std::pair<const char*, int> grades[] = {
            {"Fuel", record->fuelLevel}, {"Life", record->lifeLevel}, {"Hit", record->hitLevel}};
        // Levels 2, 0 and 1 show as "g", "-" and "s", each in its own colour.
        for (const auto& [bone, level] : grades) {
            list->SetItemText(row, bone, "%s", Grade(level).mark);
            list->SetItemColor(row, bone, Tolm::Color(Grade(level).color));
        }
        list->SetItemText(row, "Perfect", "%s", "");
    }
    list->SetIndex(0);
    ShowDetail(layer, 0);
}

void MissionSelector::SelectByPath(MenuLayer* layer, const std::string& path, bool fromClear) {
    // Row 0 stands when the path isn't among the open missions.
    int index = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].path == path) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (fromClear) {
        const Tolm::NameKey code = MissionKeyOfPath(path);
        const MissionRecord* record = save_.GetMissions().Find(code);
        // The count must already include the sortie just flown, so the result has to be in the
        // save first. On a second clear it is 2, and the mission's own row stays chosen.
        if (record != nullptr && record->clear == 1) {
            // Only open missions are searched: one that still waits for another condition is not
            // in entries_. When none names the code, the index found by path stays.
            for (size_t i = 0; i < entries_.size(); ++i) {
                const auto& conditions = entries_[i].conditions;
                if (std::find(conditions.begin(), conditions.end(), code) != conditions.end()) {
                    index = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    if (MenuObject* list = FindList(layer)) {
        list->SetIndex(index);
    }
    // With no open mission even index 0 is out of range, and ShowDetail leaves selected_ at -1.
    ShowDetail(layer, index);
}

void MissionSelector::ShowDetail(MenuLayer* layer, int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return;
    }
    // Set before the layer check, so GetSelected also works without a menu.
    selected_ = index;
    if (layer == nullptr) {
        return;
    }
    const MissionEntry& entry = entries_[static_cast<size_t>(index)];
    layer->SetText("Name", "%s", entry.name.c_str());
    layer->SetText("Area", "%s", entry.area.c_str());
    layer->SetText("Target", "%s", entry.target.c_str());
    layer->SetText("Detail", "%s", entry.detail.c_str());
    // Both pictures use the piece named by the mission's code and differ in their cell, 0 and 1.
    layer->SetBonePiece("Photo1", entry.code);
    layer->SetBonePiece("Photo2", entry.code);
    layer->SetBoneCellIndex("Photo1", 0);
    layer->SetBoneCellIndex("Photo2", 1);
}

void MissionSelector::Setup(MenuLayer* layer, const std::string& path, bool fromClear) {
    // The order matters: Fill needs the entries, and SelectByPath replaces the row 0 that Fill
    // selects.
    Load();
    Fill(layer);
    SelectByPath(layer, path, fromClear);
}

void MissionSelector::OnListMoved(MenuLayer* layer, const Tolm::NameKey& bone, int index) {
    if (bone == kListBone) {
        ShowDetail(layer, index);
    }
}

const MissionEntry* MissionSelector::GetSelected() const {
    // The pointer points into entries_ and is good until the next Load.
    return selected_ >= 0 && selected_ < static_cast<int>(entries_.size()) ? &entries_[static_cast<size_t>(selected_)]
                                                                           : nullptr;
}
