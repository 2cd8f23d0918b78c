// Reading "Data/List/Technology.ndx" into the technology tree.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "frontend/technology/TechnologyTable.h"
#include "frontend/technology/Texts.h"

namespace {

// Turns the technology file into the data the table answers from: levels and prices from "Param",
// unlock entries from "Unlock". Load makes a fresh data object, then hands each section it finds
// to its reader. A section that is absent simply leaves its part empty.
void ReadParams(const Tolm::Node& section, TechnologyData& data) {
    for (const Tolm::Node* tech : section.Children()) {
        TechParam param;
        param.maxLevel = Tolm::AttrInt(tech, "MaxLevel");
        // Passing the previous node continues the search after it. File order sets the meaning:
        // the first "Level" is the price from level 0 to 1, the second from 1 to 2.
        for (const Tolm::Node* level = tech->FindChild("Level"); level != nullptr;
             level = tech->FindChild("Level", level)) {
            param.costs.push_back(Tolm::AttrInt(level, "Medal"));
        }
        data.params.emplace(Tolm::NameKey::FromString(tech->Name()), param);  // the first one counts
    }
}

void ReadUnlocks(const Tolm::Node& section, TechnologyData& data) {
    for (const Tolm::Node* item : section.Children()) {
        TechUnlock unlock;
        unlock.type = Tolm::AttrKey(item, "Type");
        unlock.name = Tolm::AttrKey(item, "Name");
        unlock.hide = Tolm::AttrBool(item, "Hide");
        for (const Tolm::Node* c = item->FindChild("Condition"); c != nullptr; c = item->FindChild("Condition", c)) {
            unlock.conditions.push_back({Tolm::AttrKey(c, "Name"), Tolm::AttrInt(c, "Level")});
        }
        data.unlocks.push_back(std::move(unlock));
    }
}

}  // namespace

bool TechnologyTable::Load(const char* path) {
    // Replaced before reading, so after a failed load the table holds empty data rather than a
    // null pointer or the old tree.
    data_ = std::make_unique<TechnologyData>();
    Tolm::Node root;
    if (!root.Load(path)) {
        Tolm::WriteLog(techtext::TechLoadFailed, path);
        return false;
    }
    if (const Tolm::Node* params = root.FindChild("Param")) {
        ReadParams(*params, *data_);
    }
    if (const Tolm::Node* unlocks = root.FindChild("Unlock")) {
        ReadUnlocks(*unlocks, *data_);
    }
    return true;
}
