// The control bits that one controller record's bindings give in a query mode.
#pragma once

#include "framework/config/ControllerConfig.h"
#include "framework/controller/ControlBits.h"

class InputSource;

// Direction bits 3 to 6 from the record's keyboard keys and from the axes of pad (when it exists).
ControlBits DirectionBits(const ControllerConfig& record, const InputSource& input, int pad, int mode);
// Bits 0 to 2 from the record's keys and the buttons of pad, then every combination whose key is held.
ControlBits ButtonBits(const ControllerConfig& record, const InputSource& input, int pad, int mode);
