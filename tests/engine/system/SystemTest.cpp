// The engine root: start-up order and its log, failed and silent starts, the frame, teardown.
#include "engine/system/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Texts.h"
#include "engine/input/InputManager.h"
#include "engine/input/Texts.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/Texts.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"
#include "platform/graphics/null.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "support/TempDir.h"

namespace {

using Tolm::System;

// Starts and stops the whole engine on the recording graphics backend and judges it by its log,
// its accessors and what Update answers. The fixture sends the log to a temporary file; Start
// creates the engine, and LogLines with IndexOf turn the file into positions that can be compared.
// StartWith does the same start under one changed environment variable. The engine, the backend
// choice, the log path and the environment all belong to the process, so each test has to leave
// them as it found them.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath(log_.c_str());
        platform::UseRecordingBackend(true);
    }
    void TearDown() override {
        // The engine goes first, while the backend and log path it was started with are still in
        // force. It also runs for tests that already destroyed the engine or never got it started.
        System::Destroy();
        platform::UseRecordingBackend(false);
        Tolm::SetLogPath(previousLog_.c_str());
    }

    static bool Start() {
        Tolm::WindowDesc desc;
        desc.title = "system";
        desc.width = 1024.0f;
        desc.height = 768.0f;
        return System::Create(&desc);
    }
    // Starts with one environment variable set for the start alone.
    static bool StartWith(const char* name, const char* value) {
        const char* was = std::getenv(name);
        // Copied at once, because setenv may invalidate the pointer getenv returned. After this,
        // was is only compared with null.
        std::string previous = was ? was : "";
        setenv(name, value, 1);
        bool started = Start();
        // An empty variable is not an unset one: SDL would still read it.
        if (was != nullptr) {
            setenv(name, previous.c_str(), 1);
        } else {
            unsetenv(name);
        }
        return started;
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::string text = testsupport::ReadFileBytes(log_);
        // Relies on the newline WriteLog puts after each line. For "a\nb\n" the starts are 0, 2
        // and then 4, which is the size and ends the loop.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    // Index of the first line equal to text, or -1.
    static int IndexOf(const std::vector<std::string>& lines, const char* text) {
        // Compares a std::string with a C string, so it is the text that must match and not the
        // pointer.
        auto it = std::find(lines.begin(), lines.end(), text);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    testsupport::TempDir dir_;
    std::string log_ = dir_ / "Log.txt";
    std::string previousLog_;
};

TEST_F(SystemTest, StartsTheServicesInOrderAndEndsItsBlock) {
    ASSERT_TRUE(Start());
    EXPECT_NE(System::GetWindow(), nullptr);
    EXPECT_NE(System::GetGraphics(), nullptr);
    EXPECT_NE(System::GetSoundManager(), nullptr);
    EXPECT_NE(System::GetInputManager(), nullptr);

    std::vector<std::string> lines = LogLines();
    // Four opening lines and two closing ones. It is an assertion because the indexing below would
    // run outside a shorter list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], Tolm::text::SystemInitBegin);
    EXPECT_EQ(lines[1], Tolm::text::WindowCreateBegin);
    EXPECT_EQ(lines[2], Tolm::text::WindowCreateDone);
    EXPECT_EQ(lines[3], Tolm::text::Dash40Level1);
    const char* steps[] = {Tolm::gfxtext::GraphicsInitBegin, Tolm::soundtext::SoundInitBegin,
                           Tolm::inputtext::InputInitBegin, Tolm::inputtext::InputInitDone};
    // Starts at the last line checked by fixed index. Each step must come strictly later than the
    // one before, with other lines allowed between them, and a missing step gives -1 and fails.
    int previous = 3;
    for (const char* step : steps) {
        int at = IndexOf(lines, step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(lines[lines.size() - 2], Tolm::text::SystemInitDone);
    EXPECT_EQ(lines.back(), Tolm::text::Dash40);
}

TEST_F(SystemTest, DestroyClearsTheAccessorsAndASecondDestroyDoesNothing) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(System::Update());
    System::Destroy();
    EXPECT_EQ(System::Get(), nullptr);
    EXPECT_EQ(System::GetWindow(), nullptr);
    EXPECT_EQ(System::GetGraphics(), nullptr);
    EXPECT_EQ(System::GetSoundManager(), nullptr);
    EXPECT_EQ(System::GetInputManager(), nullptr);
    // With no engine Update answers false, so a loop driven by it ends.
    EXPECT_FALSE(System::Update());
    System::Destroy();
    // A new engine starts after the old one is gone.
    EXPECT_TRUE(Start());
}

TEST_F(SystemTest, WindowFailureStopsTheStartAfterItsLine) {
    // SDL takes its video driver from this variable and fails on a name it does not know, which
    // makes window creation fail.
    EXPECT_FALSE(StartWith("SDL_VIDEODRIVER", "no-such-driver"));
    // Compares the whole log, so neither a later service nor the closing lines may appear after
    // the failure.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{Tolm::text::SystemInitBegin, Tolm::text::WindowCreateBegin,
                                                    Tolm::text::WindowCreateFailed}));
    EXPECT_EQ(System::GetGraphics(), nullptr);
    System::Destroy();
    EXPECT_EQ(System::Get(), nullptr);
}

TEST_F(SystemTest, UnwritableLogStillStartsAndRuns) {
    // CI runs as root, so a directory stands in for a read-only file.
    std::string blocked = dir_ / "Blocked";
    std::filesystem::create_directory(blocked);
    // Replaces the file chosen in SetUp before the start, so every line of this engine meets the
    // unwritable path.
    Tolm::SetLogPath(blocked.c_str());
    ASSERT_TRUE(Start());
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(System::Update());
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

TEST_F(SystemTest, WithoutSoundTheFramesStillRun) {
    // Both sound devices on their null rows: neither can start.
    platform::BufferOutputBackends().Choose(platform::BackendKind::Null);
    platform::VoiceOutputBackends().Choose(platform::BackendKind::Null);
    // Kept in a variable so that both tables are reset before the assertion, which would leave the
    // test at once and let the null choice leak into later tests.
    bool started = Start();
    platform::BufferOutputBackends().Reset();
    platform::VoiceOutputBackends().Reset();
    ASSERT_TRUE(started);
    ASSERT_NE(System::GetSoundManager(), nullptr);
    // The manager exists even though it has no device, so callers can still reach it.
    EXPECT_EQ(System::GetSoundManager()->GetDevice(), nullptr);
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(IndexOf(lines, Tolm::soundtext::SoundInitDone), -1);
    EXPECT_EQ(lines[lines.size() - 2], Tolm::text::SystemInitDone);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(System::Update());
    }
}

TEST_F(SystemTest, EveryServiceStartsOnItsNullRow) {
    // Undoes the explicit choice made in SetUp, so that the environment variable decides for
    // graphics as well.
    platform::GraphicsBackends().Reset();
    ASSERT_TRUE(StartWith(platform::kBackendVariable, "null"));
    // SDL's own name for its video driver that needs no display.
    EXPECT_STREQ(platform::VideoDriverName(), "dummy");
    EXPECT_NE(platform::LastRecordingBackend(), nullptr);
    EXPECT_EQ(System::GetSoundManager()->GetDevice(), nullptr);
    EXPECT_EQ(System::GetInputManager()->GetPadCount(), 0);
    // The counting clock never sleeps, so paced frames pass at once.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(System::Update());
    }
}

}  // namespace
