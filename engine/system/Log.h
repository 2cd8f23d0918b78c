// The log: one Shift-JIS line per call, appended to the log file.
#pragma once

#include <cstdarg>

namespace Tolm {

// The log file buffer: text, newline and terminator together.
constexpr int kLogLineBuffer = 1024;

// Stores the path and truncates that file (an unopenable file is left alone). A log that
// cannot be opened or written is reported once on standard error, until the next path.
void SetLogPath(const char* path);
const char* GetLogPath();

// Formats one line printf-style; a line longer than 1022 bytes is cut there,
// never inside a two-byte character. Data texts go in as "%s" arguments.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteLogV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace Tolm
