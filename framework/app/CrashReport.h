// The crash report: a fault's record and stack in the log, and a "Crash/" folder.
#pragma once

namespace crashreport {

// Receives the crash folder (the game root hands it to the current scene).
using DumpTarget = void (*)(const char* folder);

// From now until Remove, a fault writes the report, then ends the process.
void Install(const char* title);
void Remove();
void SetDumpTarget(DumpTarget target);

}  // namespace crashreport
