// Replacing a file whole so that a crash or a full disk never leaves it half written.
#pragma once

#include <string>

namespace Tolm {

// Writes bytes to a temporary file beside the target, checks every write,
// syncs it, optionally keeps the current target as backupPath (a hard link,
// so the target never goes missing), renames the temporary file over the
// target and syncs the folder. On failure the target is untouched. Paths are
// data paths (Shift-JIS, either separator).
bool ReplaceFile(const char* path, const std::string& bytes, const char* backupPath = nullptr);

// Test seam: the next replacements behave as if the process died after this
// many steps (each byte written is a step, and so are the backup and the
// rename), leaving the disk as a crash would. Negative turns it off.
void SetReplaceFileCrashAfter(long long steps);

}  // namespace Tolm
