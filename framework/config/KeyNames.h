// Names in the configuration file: key names, pad axis names, control bit and menu key names.
#pragma once

#include <cstdint>

// A one-character name is its own code ("a" is 97, the keypad's 1; "A" is 65); otherwise the first
// key name equal to name ignoring case; 255 when none.
uint8_t KeyNameToCode(const char* name);
// The first key name of that code; else "0" to "9" and "A" to "Z" for their own codes; else "".
const char* KeyCodeToName(int code);

// "AXIS_X" 0 to "AXIS_POV4Y" 15 ignoring case; fallback for any other name.
int AxisNameToIndex(const char* name, int fallback);
// "Main" 0 to "Down" 6 ignoring case; 0xFF for any other name.
uint8_t ControlBitFromName(const char* name);
// "Ok" 0, "Cancel" 1, "Pause" 2 ignoring case; -1 for any other name.
int MenuKeyFromName(const char* name);
