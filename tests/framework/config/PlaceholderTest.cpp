// Help texts: the action labels become the button and key that controller record 0 binds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/system/Log.h"
#include "framework/config/Config.h"
#include "framework/config/TextBuffer.h"
#include "framework/config/Texts.h"
#include "support/TempDir.h"

namespace {

// Checks the placeholder replacement by building the expected text with the same format string the
// settings use, so only the button number and key name are fixed here, not the wording. Each text
// goes through a zeroed buffer of kTextBufferSize, is replaced in place and compared. Buttons are
// shown counted from one, while the settings file counts from zero.
std::string Bound(int button, const char* key) {
    char text[64];
    snprintf(text, sizeof(text), configtext::ButtonAndKey, button, key);
    return text;
}

std::string Replaced(const Config& config, const std::string& text) {
    char buffer[kTextBufferSize] = {};
    strncpy(buffer, text.c_str(), sizeof(buffer) - 1);
    config.ReplacePlaceholders(buffer);
    return buffer;
}

TEST(Placeholders, DefaultBindings) {
    const Config config;
    struct Case {
        const char* text;
        std::string expected;
    };
    // Labels must match exactly: "[[ok]]", the unclosed "[[Ok]" and the unknown "[[Exit]]" stay as
    // they are.
    const Case cases[] = {
        {"[[Ok]]", Bound(1, "")},  // the left mouse button has no name
        {"[[Pause]]", Bound(9, "ESC")},
        {"[[Cancel]]", Bound(2, "")},
        {"[[Blade]]/[[Blade]]:[[Dash]]", Bound(1, "") + "/" + Bound(1, "") + ":" + Bound(3, "")},
        {"Press [[Reload]].", "Press " + Bound(2, "") + "."},
        {"[[Exit]] [[ok]] [[Ok]", "[[Exit]] [[ok]] [[Ok]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Replaced(config, c.text), c.expected) << c.text;
    }
}

TEST(Placeholders, ReadRebindingsOfRecordZero) {
    const std::string old = Tolm::GetLogPath();
    testsupport::TempDir dir;
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    // Pad key 4 shows as 5 and 11 as 12. Pod has no pad entry, so it keeps button 3 beside its new
    // key F. The X of the second record must not appear.
    testsupport::WriteFileBytes(dir / "Config.xml",
                                "<Input><P>"
                                "<Keyboard><Main Key='SPACE' /><Pod Key='F' /><Ok Key='ENTER' /></Keyboard>"
                                "<Pad><Main Key='4' /><Ok Key='11' /></Pad>"
                                "</P><Q><Keyboard><Main Key='X' /></Keyboard></Q></Input>");
    Config config;
    ASSERT_TRUE(config.Load((dir / "Config.xml").c_str()));
    EXPECT_EQ(Replaced(config, "[[Blade]][[Dash]][[Ok]]"), Bound(5, "SPACE") + Bound(3, "F") + Bound(12, "ENTER"));
    Tolm::SetLogPath(old.c_str());
}

TEST(Placeholders, AFullBufferStaysTerminated) {
    const Config config;
    std::string text;
    // Nine characters a round end at 1017, which still fits, so it is the replacing that fills the
    // buffer.
    while (text.size() < 1010) {
        text += "[[Pause]]";
    }
    const std::string replaced = Replaced(config, text);
    EXPECT_LE(replaced.size(), 1023u);
    EXPECT_GT(replaced.size(), 1020u);
    EXPECT_EQ(replaced.rfind(Bound(9, "ESC"), 0), 0u);
}

}  // namespace
