// What the fault handler readies before any fault: the program's path and the name reader's state.
#pragma once

namespace platform {

// Reading the debug information itself waits for a fault.
void PrepareNames();

}  // namespace platform
