// MenuInput: menu keys and directions over every controller record at once (the keyboard, and pad i
// for record i), in the input query modes including auto-repeat; it holds nothing.
#pragma once

#include "framework/controller/ControlBits.h"

class MenuInput {
public:
    MenuInput() = default;

    // Menu key 0 Ok, 1 Cancel, 2 Pause in mode 0 to 3; any other key is false.
    bool IsKey(int menuKey, int mode) const;
    // Ok, Cancel or Pause.
    bool IsAnyKey(int mode) const;
    // Bits 3 to 6 only; 0 without a configuration.
    ControlBits GetDirectionBits(int mode) const;
    // Menus ask in mode 3, so a held direction repeats.
    bool IsDirection(int bit, int mode) const;
};
