// Log lines: exact Shift-JIS bytes, the 1024-byte buffer edge, unwritable files.
#include "engine/system/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/system/Texts.h"
#include "support/TempDir.h"

namespace {

// Checks what the log writer leaves on disk and on standard error. The fixture points the log at a
// file in a fresh temporary folder, the tests write lines through WriteLog, and the file is read
// back as raw bytes, so encoding and line ends must match exactly. The tests for targets that
// cannot be written capture standard error instead. The log path is shared by the whole process,
// so teardown sets it back to "Log.txt".
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Tolm::SetLogPath(path_.c_str()); }
    void TearDown() override { Tolm::SetLogPath("Log.txt"); }
    std::string Contents() const { return testsupport::ReadFileBytes(path_); }

    testsupport::TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path_ = dir_ / "Log.txt";
};

}  // namespace

TEST_F(LogTest, WritesShiftJisBytesWithNewline) {
    Tolm::WriteLog("%s", Tolm::text::SystemInitBegin);
    Tolm::WriteLog("%s", Tolm::text::WindowCreateDone);
    Tolm::WriteLog("%s", Tolm::text::Dash40Level1);
    const std::string expected =
        "\x81\xA0\x83\x56\x83\x58\x83\x65\x83\x80\x8F\x89\x8A\xFA\x89\xBB\x8A\x4A\x8E\x6E\n"
        "\x81\x40\x81\x9B\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x8D\xEC\x90\xAC\x8A\xAE\x97\xB9\n"
        "\x81\x40" +
        std::string(40, '-') + "\n";
    EXPECT_EQ(Contents(), expected);
}

TEST_F(LogTest, MarksAreTheirShiftJisCodes) {
    EXPECT_EQ(std::string(Tolm::text::WindowCreateFailed).substr(0, 4), "\x81\x40\x81\x7E");
    EXPECT_EQ(std::string(Tolm::text::WindowCreateBegin).substr(0, 4), "\x81\x40\x81\xA0");
    EXPECT_EQ(std::string(Tolm::text::Dash40), std::string(40, '-'));
}

TEST_F(LogTest, SetLogPathTruncates) {
    Tolm::WriteLog("old line");
    // Setting the same path a second time starts the file afresh, so "old line" must be gone.
    Tolm::SetLogPath(path_.c_str());
    Tolm::WriteLog("new %d", 1);
    EXPECT_EQ(Contents(), "new 1\n");
}

TEST_F(LogTest, BufferEdge) {
    struct Case {
        size_t length;
        size_t written;  // text bytes kept before the newline
    };
    // The 1024 bytes hold the text, the newline and the terminator, which leaves 1022 for text.
    // 1021 and 1022 pass whole, 1023 loses one byte, and 5000 is cut to 1022.
    const Case cases[] = {{1021, 1021}, {1022, 1022}, {1023, 1022}, {5000, 1022}};
    for (const Case& c : cases) {
        Tolm::SetLogPath(path_.c_str());
        std::string text(c.length, 'x');
        Tolm::WriteLog("%s", text.c_str());
        EXPECT_EQ(Contents(), std::string(c.written, 'x') + "\n") << c.length;
    }
}

TEST_F(LogTest, CutNeverSplitsATwoByteCharacter) {
    // 1021 ASCII bytes then ソ: the second byte would fall past the limit.
    std::string text = std::string(1021, 'x') + "\x83\x5C" + "tail";
    Tolm::WriteLog("%s", text.c_str());
    // The lead byte alone would still fit as byte 1022, but its partner would be byte 1023. Both
    // are dropped, so 1021 bytes remain.
    EXPECT_EQ(Contents(), std::string(1021, 'x') + "\n");
}

TEST_F(LogTest, UnopenableLogIsReportedOnceOnStandardError) {
    // CI runs as root, so a directory stands in for a read-only file.
    std::string blocked = dir_ / "Blocked";
    std::filesystem::create_directory(blocked);
    testing::internal::CaptureStderr();
    Tolm::SetLogPath(blocked.c_str());
    Tolm::WriteLog("lost");
    Tolm::WriteLog("lost again");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_NE(told.find("cannot be written"), std::string::npos) << told;
    // The same first and last position means the message appears once. The check before it is
    // needed, because two failed searches would compare equal too.
    EXPECT_EQ(told.find("cannot be written"), told.rfind("cannot be written")) << told;
}

TEST_F(LogTest, FullDiskIsReportedOnStandardError) {
    // On Linux this device opens normally and refuses the data with "no space left", so the
    // failure comes from writing and not from opening.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    testing::internal::CaptureStderr();
    Tolm::SetLogPath("/dev/full");
    Tolm::WriteLog("lost");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("cannot be written"), std::string::npos) << told;
}

TEST_F(LogTest, AWritableLogSaysNothing) {
    testing::internal::CaptureStderr();
    Tolm::WriteLog("kept");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
