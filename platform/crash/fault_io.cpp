// Files and the clock for the fault path: system calls alone, buffers on the stack.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/crash.h"
#include "platform/crash/symbols.h"

namespace platform {

namespace {

// Gives the fault path file access and a local timestamp using stack buffers and direct system
// calls. PrepareFaultClock has to run beforehand, outside the signal handler, and leaves the zone
// offset here; FaultLocalTime then only adds it to the raw clock. Until that has happened the
// offset is 0 and times come out as UTC.
long g_zoneOffset = 0;  // seconds east of UTC, read at install

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long days, int* year, int* month, int* day) {
    // Counts from 0000-03-01, so a leap day falls at the end of the counted year. Day 0 becomes
    // 719468: era 4, day 135080 of it, year 369, day of year 306, mp 10, which gives 1 January
    // 1970.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long mp = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

}  // namespace

void PrepareFaultClock() {
    time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local) != nullptr) {
        g_zoneOffset = local.tm_gmtoff;
    }
}

FaultTime FaultLocalTime() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    long long seconds = static_cast<long long>(now.tv_sec) + g_zoneOffset;
    // Rounds down before 1970 too: second -1 is day -1 with 86399 left, 23:59:59, where plain
    // division would leave a negative time of day.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long inDay = seconds - days * 86400;
    FaultTime t;
    CivilFromDays(days, &t.year, &t.month, &t.day);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

int FaultOpen(const char* path, bool append) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    int fd;
    do {
        fd = open(path, flags, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool FaultWrite(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as failure, otherwise the loop could spin forever.
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void FaultClose(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

bool FaultCopyFile(const char* from, const char* to) {
    int in;
    do {
        in = open(from, O_RDONLY | O_CLOEXEC);
    } while (in < 0 && errno == EINTR);
    if (in < 0) {
        return false;
    }
    int out = FaultOpen(to, false);
    bool ok = out >= 0;
    char buffer[4096];
    while (ok) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Zero is the end of the file and success; a read error fails, leaving what was
            // already copied in the target.
            ok = n == 0;
            break;
        }
        ok = FaultWrite(out, buffer, static_cast<size_t>(n));
    }
    // Out may be -1 here, which FaultClose ignores.
    FaultClose(out);
    close(in);
    return ok;
}

void MakeFolder(const char* path) {
    mkdir(path, 0755);
}

}  // namespace platform
