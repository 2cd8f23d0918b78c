// Reading the mission list file, and mission codes from paths.
#include "frontend/mission_list/MissionList.h"

#include "engine/core/BaseName.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "frontend/mission_list/Texts.h"

namespace {

// Reads the list file into mission entries, one for each child of its root, and reduces mission
// paths to codes and keys. Paths are compared as whole texts, while records and conditions are
// matched by the short key made from the file's name.
constexpr size_t kCodeLength = 32;

MissionEntry ReadEntry(const Tolm::Node& node) {
    MissionEntry entry;
    entry.path = Tolm::AttrString(&node, "Path");
    entry.code = Tolm::NameKey::FromString(Tolm::BaseName(entry.path));
    entry.name = Tolm::AttrString(&node, "Name");
    entry.codeName = Tolm::AttrString(&node, "CodeName");
    entry.area = Tolm::AttrString(&node, "Area");
    entry.target = Tolm::AttrString(&node, "Target");
    entry.detail = Tolm::AttrString(&node, "Detail");
    entry.last = Tolm::AttrBool(&node, "Last");
    // Passing the child just found continues the search after it, so the conditions keep their
    // file order.
    for (const Tolm::Node* c = node.FindChild("Condition"); c != nullptr; c = node.FindChild("Condition", c)) {
        entry.conditions.push_back(Tolm::AttrKey(c, "Name"));
    }
    return entry;
}

// The text after the last backslash or slash.
std::string AfterLastSeparator(const std::string& text) {
    size_t at = text.find_last_of("\\/");
    return at == std::string::npos ? text : text.substr(at + 1);
}

}  // namespace

bool MissionList::Load(const char* path) {
    entries_.clear();
    Tolm::Node root;
    if (!root.Load(path)) {
        Tolm::WriteLog(missionlisttext::ListLoadFailed, path);
        return false;
    }
    for (const Tolm::Node* node : root.Children()) {
        entries_.push_back(ReadEntry(*node));
    }
    return true;
}

const MissionEntry* MissionList::FindByPath(const std::string& path) const {
    // The pointer returned points into entries_ and is good until the next Load.
    for (const MissionEntry& entry : entries_) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

std::string PathToMissionCode(const std::string& path) {
    // Cut after the folders are gone: a long folder name must not eat into the file's own name.
    std::string code = AfterLastSeparator(path).substr(0, kCodeLength);
    // "Data/Mission/M01.ndx" has become "M01.ndx" and ends as "M01"; "a.b.ndx" gives "a.b". A dot
    // past the 32nd character is already cut off.
    size_t dot = code.rfind('.');
    if (dot != std::string::npos) {
        code.resize(dot);
    }
    return code;
}

Tolm::NameKey MissionKeyOfPath(const std::string& path) {
    return Tolm::NameKey::FromString(PathToMissionCode(path));
}
