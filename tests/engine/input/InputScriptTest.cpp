// Input script files: the commands, their frames, malformed lines, and the choice by environment variable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/InputFixture.h"
#include "engine/input/Texts.h"

namespace {

using namespace Tolm;

// The parser's line number goes into the failure message, so a script with a typo names its bad
// line. EXPECT is used because ASSERT cannot leave a function that returns a value. A null script
// therefore still reaches the caller, which must test it before use.
std::unique_ptr<platform::ScriptedInput> Parse(const std::string& text) {
    int line = -1;
    auto script = platform::ParseInputScript(text, line);
    EXPECT_NE(script, nullptr) << "line " << line;
    return script;
}

class InputScriptTest : public inputtest::ScriptedInputTest {
protected:
    // Runs the manager on a parsed script instead of the fixture's.
    InputManager& StartOn(std::unique_ptr<platform::ScriptedInput> script) {
        // The list of backends gets only a raw pointer, so the fixture takes ownership first. As
        // parsed_ is declared before input_, it is also destroyed after the manager that reads
        // from it.
        parsed_ = std::move(script);
        // This replaces the fixture's own script_, and it has to happen before Start, where the
        // manager looks for its pads.
        platform::InputBackends().Lend(parsed_.get());
        return Start();
    }
};

TEST_F(InputScriptTest, CommandsTakeEffectInTheirFrames) {
    // Lines without "at", such as pads and swap, set up the devices before the first frame. The
    // others wait for their frame, counted from 1. A tap goes down in its frame and up in the
    // next, so key 27 is pressed in frame 2 and released in frame 3.
    auto script = Parse(
        "# menu walk\n"
        "pads 1\n"
        "swap\n"
        "at 1 down A 13   # two keys\n"
        "at 2 tap 27\n"
        "at 2 move 100 200\n"
        "at 3 up A\n"
        "at 3 down 1\n"
        "at 4 axis 0 1 -32768\n"
        "at 4 axis 0 7 32768\n"
        "at 4 button 0 3 down\n"
        "at 5 pov 0 2 9000\n"
        "at 5 button 0 3 up\n");
    ASSERT_NE(script, nullptr);
    InputManager& input = StartOn(std::move(script));
    ASSERT_EQ(input.GetPadCount(), 1);
    Keyboard& keys = *input.GetKeyboard();
    Mouse& mouse = *input.GetMouse();
    Pad& pad = *input.GetPad(0);
    EXPECT_TRUE(mouse.IsSwapped());

    Frame();  // 1
    EXPECT_TRUE(keys.GetKey('A', kInputPressed));
    EXPECT_TRUE(keys.GetKey(kKeyReturn, kInputPressed));
    EXPECT_FALSE(keys.GetKey(kKeyEscape, kInputHeld));
    Frame();  // 2
    EXPECT_TRUE(keys.GetKey(kKeyEscape, kInputPressed));
    EXPECT_TRUE(keys.GetKey('A', kInputHeld));
    EXPECT_EQ(mouse.GetX(), 100.0f);
    EXPECT_EQ(mouse.GetY(), 200.0f);
    Frame();  // 3
    EXPECT_TRUE(keys.GetKey(kKeyEscape, kInputReleased));
    EXPECT_TRUE(keys.GetKey('A', kInputReleased));
    EXPECT_TRUE(keys.GetKey(kKeyReturn, kInputHeld));
    // The script pressed key 1, the left button, but its swap line makes the mouse report it as
    // the right one.
    EXPECT_TRUE(mouse.GetButton(kMouseRight, kInputPressed));  // swapped
    EXPECT_EQ(mouse.GetX(), 100.0f);                           // stays
    Frame();                                                   // 4
    // Raw -32768 over a range of 32768 gives -1. The pressed mode answers with the axis value in
    // the frame in which the axis leaves the centre.
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputPressed), -1.0f);
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisSlider2, kInputHeld), 1.0f);
    EXPECT_TRUE(pad.GetButton(3, kInputPressed));
    Frame();  // 5
    // Each hat fills two axes, x then y, starting at axis 8, so hat 2 has its x on axis 12. The
    // angle 9000 is 90 degrees, which points right and reads as x = 1.
    EXPECT_FLOAT_EQ(pad.GetAxis(12, kInputHeld), 1.0f);
    EXPECT_TRUE(pad.GetButton(3, kInputReleased));
    Frame();  // past the end: the last state stays
    EXPECT_TRUE(keys.GetKey(kKeyReturn, kInputHeld));
    EXPECT_FLOAT_EQ(pad.GetAxis(kPadAxisY, kInputHeld), -1.0f);
}

TEST_F(InputScriptTest, LinesOfOneFrameApplyInFileOrder) {
    // The tap in frame 2 plans a release for frame 3, but "at 3 down Q" stands later in the file
    // and wins, so Q stays held. Were the order reversed, Q would be up in frame 3.
    auto script = Parse("at 2 tap Q\nat 3 down Q\nat 5 down W\nat 5 up W\n");
    ASSERT_NE(script, nullptr);
    Keyboard& keys = *StartOn(std::move(script)).GetKeyboard();
    const bool q[] = {false, true, true, true};
    for (bool held : q) {
        Frame();
        EXPECT_EQ(keys.GetKey('Q', kInputHeld), held) << parsed_->GetFrame();
    }
    // In frame 5 both W lines apply before the keyboard is sampled, so only the final "up" counts
    // and the press is never seen.
    Frame();
    EXPECT_FALSE(keys.GetKey('W', kInputHeld));
}

TEST_F(InputScriptTest, QuitAsksTheProgramToEndInItsFrame) {
    auto script = Parse("at 3 quit\n");
    ASSERT_NE(script, nullptr);
    // The plain pointer stays valid after the move, because parsed_ then owns the same object
    // until the fixture is destroyed.
    platform::ScriptedInput* raw = script.get();
    StartOn(std::move(script));
    Frame();
    Frame();
    EXPECT_FALSE(raw->IsQuitRequested());
    Frame();
    EXPECT_TRUE(raw->IsQuitRequested());
}

TEST_F(InputScriptTest, MalformedLinesAreReportedByNumber) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"jump 1\n", 1},
        {"\n# fine\nat 0 down A\n", 3},
        {"at x down A\n", 1},
        {"at 1 down a\n", 1},  // letters are upper case
        {"at 1 down 255\n", 1},
        {"at 1 down\n", 1},
        {"at 1 down AB\n", 1},
        {"at 1 press A\n", 1},
        {"at 1 move 5\n", 1},
        {"at 1 move 5 y\n", 1},
        {"at 1 axis 0 0 5\n", 1},  // no pad
        {"pads 1\nat 1 axis 0 8 0\n", 2},
        {"pads 1\nat 1 axis 0 0 32769\n", 2},
        {"pads 1\nat 1 axis 1 0 0\n", 2},
        {"pads 1\nat 1 button 0 32 down\n", 2},
        {"pads 1\nat 1 button 0 1 held\n", 2},
        {"pads 1\nat 1 pov 0 4 0\n", 2},
        {"pads 1\nat 1 pov 0 0 36000\n", 2},
        {"pads 1\npads 2\n", 2},
        {"pads 17\n", 1},
        {"swap 1\n", 1},
        {"at 1 quit now\n", 1},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that a number left by the case before cannot pass for this
        // one's.
        int line = -1;
        EXPECT_EQ(platform::ParseInputScript(c.text, line), nullptr) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

TEST_F(InputScriptTest, MissingFileGivesLineZero) {
    int line = -1;
    // Lines count from 1, so 0 tells a caller that the file could not be read, as opposed to
    // having a bad line.
    EXPECT_EQ(platform::LoadInputScript(dir_ / "none.txt", line), nullptr);
    EXPECT_EQ(line, 0);
}

class InputScriptVariableTest : public InputScriptTest {
protected:
    void SetUp() override {
        // The base class sets the log path but also lends its own script. A lent backend comes
        // before the environment variable, so the loan has to be withdrawn before these tests can
        // reach the variable.
        InputScriptTest::SetUp();
        platform::InputBackends().Lend(nullptr);
        platform::InputBackends().Choose(platform::BackendKind::Headless);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a name left here would reach the tests
        // that run later.
        unsetenv(platform::kInputScriptVariable);
        platform::InputBackends().Reset();
        InputScriptTest::TearDown();
    }
    // Call this before Start, since the manager settles on its backend while it starts.
    void Name(const std::string& text) {
        testsupport::WriteFileBytes(path_, text);
        setenv(platform::kInputScriptVariable, path_.c_str(), 1);
    }
    std::string path_ = dir_ / "input.txt";
};

TEST_F(InputScriptVariableTest, NamedScriptStandsInForTheDevices) {
    Name("pads 2\nat 2 down 38\n");
    InputManager& input = Start();
    EXPECT_EQ(input.GetPadCount(), 2);
    Frame();
    EXPECT_FALSE(input.GetKeyboard()->GetKey(kKeyUp, kInputHeld));
    Frame();
    EXPECT_TRUE(input.GetKeyboard()->GetKey(kKeyUp, kInputPressed));
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], inputtest::Format(inputtext::InputScript, path_.c_str()));
}

TEST_F(InputScriptVariableTest, BrokenScriptIsLoggedAndNothingIsPressed) {
    Name("pads 1\nat 1 hold A\n");
    InputManager& input = Start();
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    char expected[512];
    // "hold" is no command, and it stands on the second line of the script, hence the 2.
    std::snprintf(expected, sizeof expected, inputtext::InputScriptFailed, path_.c_str(), 2);
    EXPECT_EQ(lines[1], expected);
    EXPECT_TRUE(input.Update());
    EXPECT_EQ(input.GetPadCount(), 0);
    // FindKey returns 0 when no key in the range matches, and the range here is the whole table.
    // The pads line before the fault has no effect either: a script is taken whole or not at all.
    EXPECT_EQ(input.GetKeyboard()->FindKey(kInputHeld, 0, kKeyCount - 1), 0);
}

TEST_F(InputScriptVariableTest, WithoutAScriptNothingIsPressed) {
    InputManager& input = Start();
    EXPECT_EQ(input.GetPadCount(), 0);
    Frame();
    EXPECT_EQ(input.GetKeyboard()->FindKey(kInputHeld, 0, kKeyCount - 1), 0);
    // No script to name: the pads come straight after the first line.
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], inputtext::PadsInitBegin);
}

TEST_F(InputScriptVariableTest, LentBackendComesFirst) {
    Name("pads 3\n");
    platform::InputBackends().Lend(&script_);
    // The lent script_ has no pads, so a count of 3 would mean that the file had been preferred.
    EXPECT_EQ(Start().GetPadCount(), 0);
}

}  // namespace
