// Log writing: the file is opened and closed per line so a dying process loses none.
#include "engine/system/Log.h"

#include <cstdio>
#include <string>

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/system/ScopedFile.h"

namespace Tolm {

namespace {

std::string& LogPath() {
    static std::string path = "Log.txt";
    return path;
}

// Set once the player has been told that the log cannot be written; a new path resets it.
bool g_toldUnwritable = false;

// The game runs on without its log, but says so once, where a player starting it from a
// terminal sees it.
void TellUnwritable() {
    if (g_toldUnwritable) {
        return;
    }
    g_toldUnwritable = true;
    std::fprintf(stderr, "VESKARO: the log file \"%s\" cannot be written; running without a log\n", LogPath().c_str());
}

}  // namespace

void SetLogPath(const char* path) {
    LogPath() = path ? path : "";
    g_toldUnwritable = false;
    ScopedFile file(OpenFile(LogPath().c_str(), "wb"));
    if (!file) {
        TellUnwritable();
    }
}

const char* GetLogPath() {
    return LogPath().c_str();
}

void WriteLogV(const char* format, va_list args) {
    char buffer[kLogLineBuffer] = {};
    int n = std::vsnprintf(buffer, kLogLineBuffer - 1, format, args);
    if (n < 0) {
        return;
    }
    // n is the untruncated length: cutting looks only at the bytes kept.
    size_t length = SjisSafeCut(buffer, static_cast<size_t>(n), kLogLineBuffer - 2);
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
    ScopedFile file(OpenFile(LogPath().c_str(), "ab"));
    if (!file) {
        TellUnwritable();
        return;
    }
    // A full disk shows at the write or at the flush.
    if (std::fwrite(buffer, 1, length + 1, file.Get()) != length + 1 || std::fflush(file.Get()) != 0) {
        TellUnwritable();
    }
}

void WriteLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLogV(format, args);
    va_end(args);
}

}  // namespace Tolm
