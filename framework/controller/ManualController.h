// ManualController: the player's controller, read from the keyboard, the mouse buttons and pad 0
// through controller record 0.
#pragma once

#include "framework/controller/Controller.h"

class ManualController : public Controller {
public:
    // All in the held mode: direction keys, pad 0's axes, the buttons, then the combinations.
    void Poll() override;
};
