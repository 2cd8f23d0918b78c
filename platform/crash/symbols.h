// What the fault handler readies before any fault: the program's path, the name reader's state, the clock's zone.
#pragma once

namespace platform {

// Reading the debug information itself waits for a fault.
void PrepareNames();
// The zone offset FaultLocalTime adds (reading the zone is not safe in a signal handler).
void PrepareFaultClock();

}  // namespace platform
