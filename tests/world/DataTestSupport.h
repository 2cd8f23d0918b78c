// Helpers of the mission data tests: fixture folders, running from one, and the log of one test.
#pragma once

#include <string>

#include <unistd.h>

#include "engine/system/Log.h"
#include "support/TempDir.h"

namespace datatest {

// tests/world/<folder>/fixtures.
inline std::string FixtureDir(const char* folder) {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/world/" + folder + "/fixtures";
}

// Runs the test from a folder, so the relative paths data files name resolve there.
class InDir {
public:
    explicit InDir(const std::string& dir) {
        char buffer[4096];
        old_ = getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
        if (chdir(dir.c_str()) != 0) {
            old_.clear();
        }
    }
    ~InDir() {
        if (!old_.empty() && chdir(old_.c_str()) != 0) {
            old_.clear();
        }
    }
    InDir(const InDir&) = delete;
    InDir& operator=(const InDir&) = delete;

private:
    std::string old_;
};

// Sends the log to a temporary file for the test's lifetime.
class CapturedLog {
public:
    CapturedLog() { Tolm::SetLogPath(Path().c_str()); }
    ~CapturedLog() { Tolm::SetLogPath("Log.txt"); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string Text() const { return testsupport::ReadFileBytes(Path()); }
    // How many lines start with the fixed text of a log format (what comes before "[%s").
    int Count(const char* format) const {
        std::string prefix(format);
        prefix = "\n" + prefix.substr(0, prefix.find("[%s"));
        std::string text = "\n" + Text();
        int n = 0;
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            ++n;
        }
        return n;
    }
    bool Has(const std::string& bytes) const { return Text().find(bytes) != std::string::npos; }

private:
    std::string Path() const { return dir_ / "Log.txt"; }
    testsupport::TempDir dir_;
};

}  // namespace datatest
