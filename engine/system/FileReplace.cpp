// Whole-file replacement through a synced temporary file and an atomic rename.
#include "engine/system/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/FilePath.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"

namespace Tolm {

namespace {

long long g_crashAfter = -1;  // steps left before the simulated death

// False once the simulated process has died.
bool Step(long long count = 1) {
    if (g_crashAfter < 0) {
        return true;
    }
    if (g_crashAfter < count) {
        return false;
    }
    g_crashAfter -= count;
    return true;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// New files get the mode fopen would give them; a replaced file keeps its own.
mode_t ModeFor(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes everything; a crash mid-way leaves the bytes it got to.
bool WriteAll(int fd, const std::string& bytes, bool* crashed) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t chunk = bytes.size() - done;
        if (g_crashAfter >= 0 && static_cast<long long>(chunk) > g_crashAfter) {
            chunk = static_cast<size_t>(g_crashAfter);
            if (chunk == 0) {
                *crashed = true;
                return false;
            }
        }
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        Step(n);
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& target) {
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void SetReplaceFileCrashAfter(long long steps) {
    g_crashAfter = steps;
}

bool ReplaceFile(const char* path, const std::string& bytes, const char* backupPath) {
    std::string target = NativePath(path);
    if (target.empty()) {
        return false;
    }
    std::string temp = target + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool crashed = false;
    bool ok = ::fchmod(fd, ModeFor(target)) == 0;
    ok = ok && WriteAll(fd, bytes, &crashed);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (crashed) {
        return false;  // a dead process cleans nothing up
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (backupPath != nullptr && ::access(target.c_str(), F_OK) == 0) {
        if (!Step()) {
            return false;
        }
        std::string backup = NativePath(backupPath);
        ::unlink(backup.c_str());
        // A failed backup costs the backup only; the save itself goes on.
        if (::link(target.c_str(), backup.c_str()) != 0) {
            WriteLog(text::BackupLinkFailed, backupPath, std::strerror(errno));
        }
    }
    if (!Step()) {
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target);
    return true;
}

}  // namespace Tolm
