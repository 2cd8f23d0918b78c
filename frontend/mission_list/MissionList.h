// MissionList: the missions of "Data/List/MissionList.ndx", and the mission code of a mission path.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NameKey.h"

inline constexpr const char* kMissionListPath = "Data/List/MissionList.ndx";

struct MissionEntry {
    Tolm::NameKey code;  // the base name of path, first 8 characters
    std::string path;
    std::string name;
    std::string codeName;
    std::string area;
    std::string target;
    std::string detail;
    bool last = false;                      // clearing it leads to the ending
    std::vector<Tolm::NameKey> conditions;  // mission codes that must have been cleared
};

class MissionList {
public:
    // Every mission of the file, in file order. False (logged, no entries) when it cannot be read.
    bool Load(const char* path = kMissionListPath);

    const std::vector<MissionEntry>& GetEntries() const { return entries_; }
    std::vector<MissionEntry>& GetEntries() { return entries_; }
    // The first entry whose path is exactly this one; null when none.
    const MissionEntry* FindByPath(const std::string& path) const;

private:
    std::vector<MissionEntry> entries_;
};

// The mission code of a path: the text after its last backslash or slash, at most 32 characters
// of it, without what follows the last '.'.
std::string PathToMissionCode(const std::string& path);
// The key a mission's records are stored under: the first 8 characters of its code.
Tolm::NameKey MissionKeyOfPath(const std::string& path);
