// The fault path's files and clock: system calls alone, checked against the library's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <string>

#include "platform/crash.h"
#include "platform/crash/symbols.h"
#include "support/TempDir.h"

namespace {

TEST(FaultIo, OpenAppendsOrReplacesAndCopyCopies) {
    testsupport::TempDir dir;
    std::string log = dir / "Log.txt";
    testsupport::WriteFileBytes(log, "first\n");
    int fd = platform::FaultOpen(log.c_str(), true);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(platform::FaultWrite(fd, "second\n", 7));
    platform::FaultClose(fd);
    EXPECT_EQ(testsupport::ReadFileBytes(log), "first\nsecond\n");

    std::string big(100000, 'x');  // more than the copy's buffer
    big[4095] = 'y';
    testsupport::WriteFileBytes(dir / "Big.txt", big);
    std::string copy = dir / "Copy.txt";
    testsupport::WriteFileBytes(copy, std::string(200000, 'z'));  // replaced, not kept beyond
    EXPECT_TRUE(platform::FaultCopyFile((dir / "Big.txt").c_str(), copy.c_str()));
    EXPECT_EQ(testsupport::ReadFileBytes(copy), big);

    EXPECT_FALSE(platform::FaultCopyFile((dir / "Missing.txt").c_str(), copy.c_str()));
    EXPECT_FALSE(platform::FaultCopyFile(log.c_str(), (dir / "no/such/folder.txt").c_str()));
    EXPECT_LT(platform::FaultOpen((dir / "no/such/folder.txt").c_str(), true), 0);
    platform::MakeFolder((dir / "Crash").c_str());
    platform::MakeFolder((dir / "Crash").c_str());  // there already: fine
    struct stat st {};
    EXPECT_EQ(stat((dir / "Crash").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(FaultIo, LocalTimeIsTheLibrarysLocalTime) {
    platform::PrepareFaultClock();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The same clock the fault path reads: time() runs on the coarse clock, which turns its
        // second a tick later.
        struct timespec spec {};
        clock_gettime(CLOCK_REALTIME, &spec);
        const time_t now = spec.tv_sec;
        struct tm local {};
        localtime_r(&now, &local);
        platform::FaultTime t = platform::FaultLocalTime();
        if (t.second != local.tm_sec) {
            continue;  // the second turned between the two reads
        }
        EXPECT_EQ(t.year, local.tm_year + 1900);
        EXPECT_EQ(t.month, local.tm_mon + 1);
        EXPECT_EQ(t.day, local.tm_mday);
        EXPECT_EQ(t.hour, local.tm_hour);
        EXPECT_EQ(t.minute, local.tm_min);
        return;
    }
    ADD_FAILURE() << "the clock never held still";
}

}  // namespace
