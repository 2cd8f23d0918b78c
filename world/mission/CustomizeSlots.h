// CustomizeSlots: the loadout, two equipment slots and the three weapon slots.
#pragma once

#include <string>

struct CustomizeSlots {
    std::string slot1;  // equipment file paths
    std::string slot2;
    std::string main;  // weapon file paths
    std::string side;
    std::string pod;

    void Clear() { *this = CustomizeSlots(); }
    void Assign(const CustomizeSlots& other) { *this = other; }
};
