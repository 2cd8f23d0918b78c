// Reading "Config.xml": a table of fixture files and what each leaves in the settings.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/system/Log.h"
#include "framework/config/Config.h"
#include "framework/config/Texts.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

// Sends the log to a temporary file for one test.
class LogCapture {
public:
    // old_ is filled in the initializer list, before the body redirects the log, and dir_ already
    // exists by then, so Path() can be used. The destructor restores the old path in its body,
    // while the directory is still there. Members are destroyed only after that.
    LogCapture() : old_(Tolm::GetLogPath()) { Tolm::SetLogPath(Path().c_str()); }
    ~LogCapture() { Tolm::SetLogPath(old_.c_str()); }
    std::string Path() const { return dir_ / "Log.txt"; }
    std::string Text() const { return testsupport::ReadFileBytes(Path()); }

private:
    testsupport::TempDir dir_;
    std::string old_;
};

void ExpectDefaultRecord(const ControllerConfig& r) {
    // The order is that of the control bits: main, side, pod, left, up, right, down. The first
    // three are mouse button codes and the letters are their own key codes.
    const uint8_t keys[] = {1, 2, 4, 'A', 'W', 'D', 'S'};
    for (int bit = 0; bit < kControlBitCount; ++bit) {
        EXPECT_EQ(r.keys[bit], keys[bit]) << "bit " << bit;
    }
    EXPECT_EQ(r.menuKeys[0], 1);
    EXPECT_EQ(r.menuKeys[1], 2);
    EXPECT_EQ(r.menuKeys[2], 27);
    EXPECT_EQ(r.padButtons[0], 0);
    EXPECT_EQ(r.padButtons[1], 1);
    EXPECT_EQ(r.padButtons[2], 2);
    EXPECT_EQ(r.padMenuButtons[0], 0);
    EXPECT_EQ(r.padMenuButtons[1], 1);
    EXPECT_EQ(r.padMenuButtons[2], 8);
    EXPECT_EQ(r.axisX, 0);
    EXPECT_FALSE(r.reverseX);
    EXPECT_EQ(r.axisY, 1);
    EXPECT_FALSE(r.reverseY);
    EXPECT_EQ(r.deadZone, 2000);
    EXPECT_TRUE(r.keyCombinations.empty());
    EXPECT_TRUE(r.padCombinations.empty());
}

// Shared by the cases where loading fails, so it covers the volumes, the screen mode, the
// controller record and the debug flag together. The count is asserted first, but that ASSERT
// leaves only this function and not the calling test.
void ExpectDefaults(const Config& c) {
    EXPECT_FLOAT_EQ(c.GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(c.GetSoundVolume(), 0.15f);
    EXPECT_FALSE(c.IsFullScreen());
    ASSERT_EQ(c.GetControllerCount(), 1);
    ExpectDefaultRecord(c.GetController(0));
    EXPECT_FALSE(c.WasDebugRead());
}

// check runs after a failed load too, since what a bad file leaves behind is part of the rule. A
// null file differs from an empty one: nothing is written at the path.
struct LoadCase {
    const char* name;
    const char* file;  // null: no file at all
    bool loads;
    std::function<void(const Config&)> check;
};

// Loading is all or nothing. Several broken files begin with a complete System element giving
// BGMVol 0.3, yet the volume must still be 0.6 afterwards, so nothing may be stored before the
// whole text has proved well formed.
const LoadCase kLoadCases[] = {
    {"missing", nullptr, false, ExpectDefaults},
    {"no elements at all", "this is not a settings file\r\n", false, ExpectDefaults},
    {"unfinished tag", "<System BGMVol='0.3' FullScreen='true'", false, ExpectDefaults},
    {"elements left open", "<System BGMVol='0.3' /><Input><P><Keyboard><Main Key='Z' />", false, ExpectDefaults},
    {"quote never closed", "<System BGMVol='0.3' /><Debug PlayerInvincible='true />", false, ExpectDefaults},
    {"only a comment", "<!-- <System BGMVol='0.3' /> -->", false, ExpectDefaults},
    {"system section", "<System BGMVol='0.25' SoundVol='0.5' FullScreen='TRUE' />", true,
     [](const Config& c) {
         EXPECT_FLOAT_EQ(c.GetMusicVolume(), 0.25f);
         EXPECT_FLOAT_EQ(c.GetSoundVolume(), 0.5f);
         EXPECT_TRUE(c.IsFullScreen());
         ASSERT_EQ(c.GetControllerCount(), 1);
         ExpectDefaultRecord(c.GetController(0));
     }},
    {"system without volumes mutes them", "<system FullScreen='yes' />", true,
     [](const Config& c) {
         // A System element that is present but has no volume gives 0, not the default. Only a
         // file without the element keeps 0.6, as the next case shows. The lower-case tag is
         // accepted, but "yes" does not count as true.
         EXPECT_EQ(c.GetMusicVolume(), 0.0f);
         EXPECT_EQ(c.GetSoundVolume(), 0.0f);
         EXPECT_FALSE(c.IsFullScreen());
     }},
    {"partial file keeps what it does not name",
     "<Input><Player><Keyboard><Main Key='SPACE' /></Keyboard></Player></Input>", true,
     [](const Config& c) {
         EXPECT_FLOAT_EQ(c.GetMusicVolume(), 0.6f);
         ASSERT_EQ(c.GetControllerCount(), 1);
         const ControllerConfig& r = c.GetController(0);
         EXPECT_EQ(r.keys[kBitMain], 32);
         EXPECT_EQ(r.keys[kBitSide], 2);
         EXPECT_EQ(r.menuKeys[kMenuPause], 27);
         EXPECT_EQ(r.deadZone, 2000);
     }},
    {"keyboard names, one-character names and unknown names",
     "<Input><P><Keyboard>"
     "<Left Key='a' /><Right Key='A' /><Up Key='up' /><Down Key='NoSuchKey' /><Side />"
     "<Ok Key='ENTER' /><cancel Key='Esc' /><Pause Key='F1' /><Jump Key='SPACE' />"
     "</Keyboard></P></Input>",
     true,
     [](const Config& c) {
         const ControllerConfig& r = c.GetController(0);
         // A one-character name is taken as its character code without changing case, so "a" is 97
         // and "A" is 65. Longer names are looked up with case ignored: "up" gives 38.
         EXPECT_EQ(r.keys[kBitLeft], 97);  // the keypad's 1
         EXPECT_EQ(r.keys[kBitRight], 65);
         EXPECT_EQ(r.keys[kBitUp], 38);
         // An unknown name, like the missing Key attribute of Side, leaves the default binding in
         // place instead of clearing it.
         EXPECT_EQ(r.keys[kBitDown], 'S');
         EXPECT_EQ(r.keys[kBitSide], 2);
         EXPECT_EQ(r.menuKeys[kMenuOk], 13);
         EXPECT_EQ(r.menuKeys[kMenuCancel], 27);
         EXPECT_EQ(r.menuKeys[kMenuPause], 112);
     }},
    {"several controllers, one without bindings skipped",
     "<Input>"
     "<First><Keyboard><Main Key='Z' /></Keyboard></First>"
     "<Empty><Mouse /></Empty>"
     "<Second><Pad><Main Key='3' /><Ok Key='5' /><Lever Deadzone='4000' />"
     "<AxisX Axis='AXIS_RX' Reverse='true' /></Pad></Second>"
     "</Input>",
     true,
     [](const Config& c) {
         // The element with only a Mouse child makes no record and leaves no gap, so the third
         // element becomes record 1.
         ASSERT_EQ(c.GetControllerCount(), 2);
         EXPECT_EQ(c.GetController(0).keys[kBitMain], 'Z');
         EXPECT_EQ(c.GetController(0).padButtons[kBitMain], 0);
         EXPECT_EQ(c.GetController(0).deadZone, 2000);
         const ControllerConfig& second = c.GetController(1);
         // Each record starts from the defaults and not from the record before it: the Z bound in
         // the first does not carry over.
         EXPECT_EQ(second.keys[kBitMain], 1);
         EXPECT_EQ(second.padButtons[kBitMain], 3);
         EXPECT_EQ(second.padMenuButtons[kMenuOk], 5);
         EXPECT_EQ(second.deadZone, 4000);
         EXPECT_EQ(second.axisX, 3);
         EXPECT_TRUE(second.reverseX);
         // Past the end and below 0: record 0.
         EXPECT_EQ(&c.GetController(2), &c.GetController(0));
         EXPECT_EQ(&c.GetController(-1), &c.GetController(0));
     }},
    {"input section that binds nothing keeps the default record", "<Input><Player><Mouse /></Player></Input>", true,
     [](const Config& c) {
         ASSERT_EQ(c.GetControllerCount(), 1);
         ExpectDefaultRecord(c.GetController(0));
     }},
    {"odd dead zones",
     "<Input>"
     "<A><Pad><Lever Deadzone='0' /></Pad></A>"
     "<B><Pad><Lever Deadzone='-5' /></Pad></B>"
     "<C><Pad><Lever /></Pad></C>"
     "<D><Pad><Lever Deadzone='abc' /></Pad></D>"
     "<E><Pad><Lever Deadzone='1500.9' /></Pad></E>"
     "<F><Pad><Lever Deadzone='1' /></Pad></F>"
     "</Input>",
     true,
     [](const Config& c) {
         ASSERT_EQ(c.GetControllerCount(), 6);
         // Zero, negative, missing and non-numeric values fall back to 2000. A fraction is cut,
         // 1500.9 to 1500, and 1 is the smallest value that is kept.
         const int expected[] = {2000, 2000, 2000, 2000, 1500, 1};
         for (int i = 0; i < 6; ++i) {
             EXPECT_EQ(c.GetController(i).deadZone, expected[i]) << "record " << i;
         }
     }},
    {"axis names: unknown falls back per axis, case ignored",
     "<Input>"
     "<A><Pad><AxisX Axis='AXIS_Q' Reverse='TRUE' /><AxisY Axis='bogus' Reverse='yes' /></Pad></A>"
     "<B><Pad><AxisX Axis='axis_pov1x' /><AxisY Axis='AXIS_POV4Y' /></Pad></B>"
     "<C><Pad><AxisX /><AxisY Axis='AXIS_X' /></Pad></C>"
     "</Input>",
     true,
     [](const Config& c) {
         ASSERT_EQ(c.GetControllerCount(), 3);
         // The fallback belongs to the axis being set: 0 for AxisX and 1 for AxisY. Reverse is
         // read even when the axis name is unknown, and only "true" in some mix of cases turns it
         // on.
         EXPECT_EQ(c.GetController(0).axisX, 0);
         EXPECT_TRUE(c.GetController(0).reverseX);
         EXPECT_EQ(c.GetController(0).axisY, 1);
         EXPECT_FALSE(c.GetController(0).reverseY);
         // The hat axes start at 8 with an x and a y for each hat, so the fourth hat's y is 8 + 3
         // * 2 + 1 = 15.
         EXPECT_EQ(c.GetController(1).axisX, 8);
         EXPECT_EQ(c.GetController(1).axisY, 15);
         EXPECT_EQ(c.GetController(2).axisX, 0);
         // Nothing keeps the two axes apart, so both may end up on axis 0.
         EXPECT_EQ(c.GetController(2).axisY, 0);
     }},
    {"pad keys: missing or negative change nothing, directions ignored",
     "<Input><P><Pad>"
     "<Main Key='-1' /><Side /><Pod Key='7' /><Cancel Key='x' /><Pause Key='300' />"
     "<Left Key='4' /><Ok Key=' 6' />"
     "</Pad></P></Input>",
     true,
     [](const Config& c) {
         const ControllerConfig& r = c.GetController(0);
         // A negative number is treated like a missing one and leaves the default button. Text
         // that is no number is not: "x" overwrites the default 1 with 0 in the menu buttons
         // below.
         EXPECT_EQ(r.padButtons[kBitMain], 0);
         EXPECT_EQ(r.padButtons[kBitSide], 1);
         EXPECT_EQ(r.padButtons[kBitPod], 7);
         EXPECT_EQ(r.padMenuButtons[kMenuCancel], 0);   // "x" reads as 0
         // Stored as a byte unchecked, 300 would wrap to 300 - 256 = 44 and name a real button.
         EXPECT_EQ(r.padMenuButtons[kMenuPause], 255);  // no such button, not button 44
         EXPECT_EQ(r.padMenuButtons[kMenuOk], 6);
     }},
    {"repeated Target: the first four in file order",
     "<Input><P>"
     "<Keyboard><Concurrent Key='SPACE' Target='Main' Target='side' Target='Bogus' Target='Pod' "
     "Target='Up' Target='Down' /><Concurrent Key='Q' /><Concurrent Key='nokey' Target='Main' /></Keyboard>"
     "<Pad><Concurrent Key='4' Target='Left' Target='Right' /><Concurrent Target='Main' /></Pad>"
     "</P></Input>",
     true,
     [](const Config& c) {
         const ControllerConfig& r = c.GetController(0);
         // The third combination is dropped because its key is unknown. The second stays although
         // it has no target.
         ASSERT_EQ(r.keyCombinations.size(), 2u);
         EXPECT_EQ(r.keyCombinations[0].key, 32);
         // An unknown target still uses up one of the four slots, as 0xFF. That makes Pod the
         // fourth, and Up and Down no longer fit.
         const uint8_t first[] = {0, 1, 0xFF, 2};
         for (int t = 0; t < 4; ++t) {
             EXPECT_EQ(r.keyCombinations[0].targets[t], first[t]) << "target " << t;
         }
         EXPECT_EQ(r.keyCombinations[1].key, 'Q');
         EXPECT_EQ(r.keyCombinations[1].targets[0], 0xFF);
         // The pad combination without a Key is dropped. In the other, left is bit 3 and right is
         // bit 5, and the unused slots hold 0xFF.
         ASSERT_EQ(r.padCombinations.size(), 1u);
         EXPECT_EQ(r.padCombinations[0].key, 4);
         EXPECT_EQ(r.padCombinations[0].targets[0], 3);
         EXPECT_EQ(r.padCombinations[0].targets[1], 5);
         EXPECT_EQ(r.padCombinations[0].targets[2], 0xFF);
     }},
    {"debug switches", "<Debug DrawCollideShape='true' PlayerInvincible='TRUE' EnemyHyperAttack='1' />", true,
     [](const Config& c) {
         EXPECT_TRUE(c.WasDebugRead());
         for (int i = 0; i < kDebugSwitchCount; ++i) {
             // EnemyHyperAttack='1' must stay off, since a number does not count as true. The
             // switches the file does not name are expected off as well.
             const bool on = i == kDebugDrawCollideShape || i == kDebugPlayerInvincible;
             EXPECT_EQ(c.GetDebugSwitch(i), on) << "switch " << i;
         }
         // The count is one past the last switch, and asking for it has to give false.
         EXPECT_FALSE(c.GetDebugSwitch(kDebugSwitchCount));
     }},
};

// GoogleTest finds this by its name and signature and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ConfigLoad, LeavesTheExpectedSettings) {
    const LoadCase& c = GetParam();
    // Declared before config, so the redirection is in place when Load writes its first line.
    LogCapture log;
    testsupport::TempDir dir;
    const std::string path = dir / "Config.xml";
    if (c.file != nullptr) {
        testsupport::WriteFileBytes(path, c.file);
    }
    Config config;
    EXPECT_EQ(config.Load(path.c_str()), c.loads);
    // The path is kept whether or not the file could be read.
    EXPECT_EQ(config.GetPath(), path);
    c.check(config);

    const std::string text = log.Text();
    char begin[512];
    snprintf(begin, sizeof(begin), configtext::LoadBegin, path.c_str());
    // rfind with position 0 can match only at the start, so this asks that the opening line comes
    // first in the log. LoadBegin is a printf pattern and has to be filled with the path before it
    // can be searched for.
    EXPECT_EQ(text.rfind(std::string(begin) + "\n", 0), 0u) << text;
    // The two checks together demand that the log names one outcome only: the failure line or the
    // done line, never both.
    EXPECT_EQ(text.find(configtext::LoadFailed) != std::string::npos, !c.loads);
    EXPECT_EQ(text.find(configtext::LoadDone) != std::string::npos, c.loads);
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigLoad, ::testing::ValuesIn(kLoadCases), testsupport::CaseName());

// A volume that is no number would mute the sound without a word: the default stays, with a
// warning line naming it. An absent or empty one still mutes, as the file format says.
TEST(ConfigLoad, AVolumeThatIsNoNumberKeepsTheDefaultWithALine) {
    // lines is the number of warnings expected, one for each bad volume. A lone "-" or "." has no
    // digits and counts as no number, while " 0.7db" is read up to its last digit and gives 0.7
    // without a warning.
    struct Case {
        const char* system;
        float music, sound;
        int lines;
    } cases[] = {
        {"<System BGMVol='loud' SoundVol='0.5' />", 0.6f, 0.5f, 1},
        {"<System BGMVol='0.3' SoundVol='-' />", 0.3f, 0.15f, 1},
        {"<System BGMVol='x1' SoundVol='.' />", 0.6f, 0.15f, 2},
        {"<System BGMVol=' 0.7db' SoundVol='1e-1' />", 0.7f, 0.1f, 0},
        {"<System BGMVol='' />", 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        testsupport::TempDir dir;
        testsupport::WriteFileBytes(dir / "Config.xml", c.system);
        Config config;
        EXPECT_TRUE(config.Load((dir / "Config.xml").c_str())) << c.system;
        EXPECT_FLOAT_EQ(config.GetMusicVolume(), c.music) << c.system;
        EXPECT_FLOAT_EQ(config.GetSoundVolume(), c.sound) << c.system;
        std::string text = log.Text();
        // BadVolume is a printf pattern and does not appear in the log as it stands, so its first
        // two bytes are counted instead. The count holds only while no other logged line contains
        // them.
        const std::string mark = std::string(configtext::BadVolume, 2);  // the line's mark
        int lines = 0;
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.lines) << c.system;
    }
    // The captures made in the loop are gone by now and the log path is restored, so this log
    // holds the lines of one load only. It checks the full wording, with the attribute's name and
    // its text filled in.
    LogCapture log;
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Config.xml", "<System BGMVol='loud' />");
    Config config;
    config.Load((dir / "Config.xml").c_str());
    char line[256];
    std::snprintf(line, sizeof line, configtext::BadVolume, "BGMVol", "loud");
    EXPECT_NE(log.Text().find(std::string(line) + "\n"), std::string::npos);
}

TEST(ConfigLoad, NdxFormCutShortOrWithAStrayClose) {
    LogCapture log;
    testsupport::TempDir dir;
    // The first text opens Input, P, Keyboard and Main but closes only three of them. The second
    // closes once more than it opens after System. In both the 0.5 stands in a complete element
    // and must still not be kept.
    const char* broken[] = {"{System BGMVol='0.5' }{Input {P {Keyboard {Main Key='X' }}}",
                            "{System BGMVol='0.5' }}{Debug PlayerInvincible='true' }"};
    for (const char* text : broken) {
        testsupport::WriteFileBytes(dir / "Config.ndx", text);
        Config config;
        EXPECT_FALSE(config.Load((dir / "Config.ndx").c_str())) << text;
        ExpectDefaults(config);
    }
    Config config;
    EXPECT_FALSE(config.Load((dir / "Config.XML").c_str()));  // no reader for that extension
}

TEST(ConfigLoad, NdxFormAndAFailedReloadKeepEverything) {
    LogCapture log;
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Config.ndx", "{System BGMVol='0.5' }{Input {P {Keyboard {Main Key='X' }}}}");
    Config config;
    ASSERT_TRUE(config.Load((dir / "Config.ndx").c_str()));
    EXPECT_FLOAT_EQ(config.GetMusicVolume(), 0.5f);
    EXPECT_EQ(config.GetController(0).keys[kBitMain], 'X');
    // A failed reload must not reset anything: the volume stays at the loaded 0.5 instead of going
    // back to 0.6, and the X binding stays too.
    EXPECT_FALSE(config.Load((dir / "Gone.xml").c_str()));
    EXPECT_FLOAT_EQ(config.GetMusicVolume(), 0.5f);
    EXPECT_EQ(config.GetController(0).keys[kBitMain], 'X');
}

TEST(ConfigLoad, TheExampleFileSpellsOutTheDefaults) {
    LogCapture log;
    Config config;
    ASSERT_TRUE(config.Load((std::string(VESKARO_SOURCE_DIR) + "/Config.xml").c_str()));
    // ExpectDefaults cannot be used here, because it demands that no debug section was read and
    // the example file has one.
    ExpectDefaultRecord(config.GetController(0));
    EXPECT_EQ(config.GetControllerCount(), 1);
    EXPECT_FLOAT_EQ(config.GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(config.GetSoundVolume(), 0.15f);
    EXPECT_FALSE(config.IsFullScreen());
    EXPECT_TRUE(config.WasDebugRead());
}

TEST(ConfigGlobal, CreateReadsConfigXmlOnceAndDestroyClears) {
    LogCapture log;
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Config.xml", "<System BGMVol='0.1' SoundVol='0.2' />");
    // CreateConfig takes no path and reads Config.xml from the working directory. That directory
    // belongs to the whole process, so it is put back before the first ASSERT, which could
    // otherwise leave the test with later tests running in the temporary directory.
    const std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // Holds only if earlier tests in this process have destroyed their global settings, just as
    // this one does at its end.
    EXPECT_EQ(GetConfig(), nullptr);
    CreateConfig();
    std::filesystem::current_path(old);
    Config* first = GetConfig();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GetMusicVolume(), 0.1f);
    // The working directory has changed back by now, so reading again would look at another place.
    // The same pointer shows that the existing settings are kept, and first stays valid until
    // DestroyConfig.
    CreateConfig();
    EXPECT_EQ(GetConfig(), first);
    first->Apply();  // no engine: nothing to apply to
    DestroyConfig();
    EXPECT_EQ(GetConfig(), nullptr);
}

}  // namespace
