// A scripted input backend installed for one test, with the log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputManager.h"
#include "engine/system/Log.h"
#include "platform/input/scripted.h"
#include "support/TempDir.h"

namespace inputtest {

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tolm::SetLogPath(log_.c_str());
        platform::InputBackends().Lend(&script_);
    }
    void TearDown() override {
        platform::InputBackends().Lend(nullptr);
        Tolm::SetLogPath("Log.txt");
    }

    // Starts the manager; pads must be added to the script before.
    Tolm::InputManager& Start() {
        EXPECT_TRUE(input_.Init());
        return input_;
    }
    void Frame() { input_.Update(); }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::string text = testsupport::ReadFileBytes(log_);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    testsupport::TempDir dir_;
    std::string log_ = dir_ / "Log.txt";
    platform::ScriptedInput script_;
    std::unique_ptr<platform::ScriptedInput> parsed_;  // a script read from text, outliving the manager
    Tolm::InputManager input_;
};

inline std::string Format(const char* format, int n) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

inline std::string Format(const char* format, const char* s) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, s);
    return buffer;
}

}  // namespace inputtest
