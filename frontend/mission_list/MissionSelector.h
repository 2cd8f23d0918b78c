// MissionSelector: the open missions in the selection menu's "MsnList", their grades and the details of the one chosen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "frontend/mission_list/MissionList.h"

class MenuLayer;
class SaveData;

class MissionSelector {
public:
    explicit MissionSelector(const SaveData& save) : save_(save) {}

    // The missions of the list file whose conditions the save meets, in file order.
    void Load(const char* path = kMissionListPath);
    // Every condition names a mission cleared at least once.
    bool IsAvailable(const MissionEntry& entry) const;
    // One row per mission with its best grades; nothing without a layer or its "MsnList".
    void Fill(MenuLayer* layer);
    // The row of the path (the first row when it is not listed); after a first clear, the
    // first mission that the cleared one opens.
    void SelectByPath(MenuLayer* layer, const std::string& path, bool fromClear);
    // The texts and pictures of the mission; nothing for an index that names none.
    void ShowDetail(MenuLayer* layer, int index);
    // Load, Fill, SelectByPath.
    void Setup(MenuLayer* layer, const std::string& path, bool fromClear);
    // A move of the "MsnList" list.
    void OnListMoved(MenuLayer* layer, const Tolm::NameKey& bone, int index);

    const std::vector<MissionEntry>& GetEntries() const { return entries_; }
    // The mission whose details are shown; null while there is none (no mission is open).
    const MissionEntry* GetSelected() const;
    int GetSelectedIndex() const { return selected_; }

private:
    const SaveData& save_;
    std::vector<MissionEntry> entries_;
    int selected_ = -1;
};
