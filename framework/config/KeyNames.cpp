// The key name table and the other name tables of the configuration file.
#include "framework/config/KeyNames.h"

#include <iterator>

#include "engine/core/NameTable.h"
#include "engine/core/ShiftJis.h"
#include "framework/config/ControllerConfig.h"

namespace {

// Translates between the names used in the settings file and the numbers the bindings store. Key
// names go both ways through one table searched from the top: KeyNameToCode checks for a
// one-character name first, and KeyCodeToName falls back to character texts built at compile time.
// Axis, control bit and menu key names go one way only, and there the position in the name array
// is the number returned. The tables are constant and no state is kept, so the functions can be
// called in any order.
struct KeyName {
    const char* name;
    uint8_t code;
};

// Searched in this order both ways. The one-character names are never found by name (a
// one-character name is its own code); they are here for KeyCodeToName.
constexpr KeyName kKeyNameTable[] = {
    {"BACK", 8},    {"TAB", 9},     {"ENTER", 13},  {"SHIFT", 16},  {"CTRL", 17},   {"ALT", 18},    {"PAUSE", 19},
    {"ESC", 27},    {"SPACE", 32},  {"INS", 45},    {"DEL", 46},    {"END", 35},    {"HOME", 36},   {"PG UP", 33},
    {"PG DN", 34},  {"LEFT", 37},   {"UP", 38},     {"RIGHT", 39},  {"DOWN", 40},   {"NUM 0", 96},  {"NUM 1", 97},
    {"NUM 2", 98},  {"NUM 3", 99},  {"NUM 4", 100}, {"NUM 5", 101}, {"NUM 6", 102}, {"NUM 7", 103}, {"NUM 8", 104},
    {"NUM 9", 105}, {"NUM *", 106}, {"NUM +", 107}, {"NUM -", 109}, {"NUM .", 110}, {"NUM /", 111}, {"F1", 112},
    {"F2", 113},    {"F3", 114},    {"F4", 115},    {"F5", 116},    {"F6", 117},    {"F7", 118},    {"F8", 119},
    {"F9", 120},    {"F10", 121},   {"F11", 122},   {"F12", 123},   {"F13", 124},   {"F14", 125},   {"F15", 126},
    {"F16", 127},   {"F17", 128},   {"F18", 129},   {"F19", 130},   {"F20", 131},   {"F21", 132},   {"F22", 133},
    {"F23", 134},   {"F24", 135},   {":", 186},     {"/", 191},     {"@", 192},     {"[", 219},     {"\\", 220},
    {"]", 221},     {"~", 222},     {";", 187},     {",", 188},     {".", 190},     {"-", 189},     {"_", 226},
    {"L_SHT", 160}, {"R_SHT", 161}, {"L_CTR", 162}, {"R_CTR", 163}, {"L_ALT", 164}, {"R_ALT", 165},
};
// Adding or removing a key means changing this count as well, or the build stops.
static_assert(std::size(kKeyNameTable) == 76);

// The position is the axis index stored in ControllerConfig, so the entries cannot be reordered.
constexpr const char* kAxisNames[] = {
    "AXIS_X",     "AXIS_Y",     "AXIS_Z",     "AXIS_RX",    "AXIS_RY",    "AXIS_RZ",    "AXIS_SL1",   "AXIS_SL2",
    "AXIS_POV1X", "AXIS_POV1Y", "AXIS_POV2X", "AXIS_POV2Y", "AXIS_POV3X", "AXIS_POV3Y", "AXIS_POV4X", "AXIS_POV4Y",
};

// Must follow the order of ControlBit, because the position found is used as the bit number.
constexpr const char* kControlBitNames[kControlBitCount] = {"Main", "Side", "Pod", "Left", "Up", "Right", "Down"};
constexpr const char* kMenuKeyNames[kMenuKeyCount] = {"Ok", "Cancel", "Pause"};

// "0" to "9" and "A" to "Z" as texts, for the keys named by their own character.
struct CharacterNames {
    // Indexed by character code, each entry holding one character and its terminator; codes that
    // are not filled in stay empty texts.
    char text[128][2] = {};
    constexpr CharacterNames() {
        for (int c = '0'; c <= '9'; ++c) {
            text[c][0] = static_cast<char>(c);
        }
        for (int c = 'A'; c <= 'Z'; ++c) {
            text[c][0] = static_cast<char>(c);
        }
    }
};
constexpr CharacterNames kCharacterNames;

}  // namespace

uint8_t KeyNameToCode(const char* name) {
    if (name == nullptr) {
        return kNoKey;
    }
    // Has to come before the table search: ":" gives its own code 58 here, where the table would
    // give 186.
    if (name[0] != '\0' && name[1] == '\0') {
        return static_cast<uint8_t>(name[0]);
    }
    for (const KeyName& entry : kKeyNameTable) {
        if (Tolm::SjisEqualsNoCase(name, entry.name)) {
            return entry.code;
        }
    }
    return kNoKey;
}

const char* KeyCodeToName(int code) {
    for (const KeyName& entry : kKeyNameTable) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // The ranges also keep the index inside the 128 entries when code is negative or 255.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        return kCharacterNames.text[code];
    }
    return "";
}

int AxisNameToIndex(const char* name, int fallback) {
    return Tolm::FindNameIndex(name, kAxisNames, static_cast<int>(std::size(kAxisNames)), fallback);
}

uint8_t ControlBitFromName(const char* name) {
    // Real results are 0 to 6 and the fallback is 255, so the cast to a byte loses nothing.
    return static_cast<uint8_t>(Tolm::FindNameIndex(name, kControlBitNames, kControlBitCount, kNoTarget));
}

int MenuKeyFromName(const char* name) {
    return Tolm::FindNameIndex(name, kMenuKeyNames, kMenuKeyCount, -1);
}
