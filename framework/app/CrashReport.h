// The crash report: a fault's record and stack in the log, and a "Crash/" folder.
#pragma once

namespace crashreport {

// Receives the crash folder (the game root hands it to the current scene). It runs last, in
// the signal handler and only for a fault of the main thread: what it does must be safe there.
using DumpTarget = void (*)(const char* folder);

// From now until Remove, a fault on any thread writes the report, then ends the process.
// Call once the log path is set and the engine runs: the log's path and the snapshot's
// buffers are taken now.
void Install(const char* title);
void Remove();
void SetDumpTarget(DumpTarget target);

}  // namespace crashreport
