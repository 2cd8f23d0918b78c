// Menu file reading: sections, layer and object records, widget kinds, events, actions and fallbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/system/Log.h"
#include "framework/menu/MenuAssets.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuFormat.h"
#include "framework/menu/Texts.h"
#include "tests/framework/menu/MenuTestKit.h"
#include "tests/support/TempDir.h"

namespace {

std::string FixturePath(const char* name) {
    return std::string(std::getenv("VESKARO_SOURCE_DIR")) + "/tests/framework/menu/fixtures/" + name;
}

class MenuFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // MenuData takes ownership in the next statement; the raw pointer is kept only to look
        // into the asset tables later.
        assets_ = new MenuPathAssets;
        data_ = std::make_unique<MenuData>(std::unique_ptr<MenuAssets>(assets_));
        ASSERT_TRUE(data_->Load(FixturePath("Reader.xml").c_str()));
        main_ = data_->FindLayer("Main");
        ASSERT_NE(main_, nullptr);
    }
    // Searches the Main layer by bone name. A miss is recorded as a failure and the first object
    // is returned so that the test can go on, which needs a layer with at least one object.
    const MenuObjectData& Object(const char* bone) const {
        for (const MenuObjectData& object : main_->objects) {
            if (object.bone == Tolm::NameKey(bone)) {
                return object;
            }
        }
        ADD_FAILURE() << bone;
        return main_->objects.front();
    }

    MenuPathAssets* assets_ = nullptr;
    std::unique_ptr<MenuData> data_;
    // Points into data_ and is valid only as long as that object lives.
    const MenuLayerData* main_ = nullptr;
};

TEST_F(MenuFileTest, MenuSectionAndAssets) {
    EXPECT_EQ(data_->GetRootLayer(), Tolm::NameKey("Main"));
    EXPECT_EQ(data_->GetBackgroundColor(), Tolm::Color(0xFF0A141Eu));
    ASSERT_EQ(data_->GetInitActions().size(), 2u);
    EXPECT_EQ(data_->GetInitActions()[0].type, kMenuActionPlayBGM);
    EXPECT_EQ(data_->GetInitActions()[0].text, "Data/Music/Title.ogg");  // Path wins over Text
    EXPECT_FLOAT_EQ(data_->GetInitActions()[0].param, 0.5f);
    EXPECT_EQ(data_->GetInitActions()[1].type, kMenuActionSound);  // action names ignore case
    ASSERT_EQ(data_->GetKeyEvents().size(), 2u);
    EXPECT_EQ(data_->GetKeyEvents()[0].type, kMenuKeyCancel);
    EXPECT_EQ(data_->GetKeyEvents()[1].type, kMenuKeyNone);  // event types are NameKeys: case counts
    ASSERT_EQ(data_->GetTimeEvents().size(), 2u);
    EXPECT_EQ(data_->GetTimeEvents()[0].frame, 3);
    EXPECT_EQ(data_->GetTimeEvents()[0].action.type, kMenuActionNotify);
    // An unknown action name keeps its time event and only gets the type for no action, so the
    // positions of the other entries do not shift.
    EXPECT_EQ(data_->GetTimeEvents()[1].action.type, kMenuActionNone);

    // The list's cell sprite and a second definition's sprite join the listed file; a nameless
    // layer is skipped whole, and an empty path adds nothing.
    EXPECT_NE(assets_->Sprites().Find("Title"), nullptr);
    EXPECT_NE(assets_->Sprites().Find("Cell"), nullptr);
    EXPECT_NE(assets_->Sprites().Find("Other"), nullptr);
    EXPECT_EQ(assets_->Sprites().Find("Empty"), nullptr);
    EXPECT_EQ(assets_->Sprites().Find(Tolm::NameKey()), nullptr);
    EXPECT_NE(assets_->Sounds().Find("Move"), nullptr);
    EXPECT_NE(assets_->Effects().Find("Spark"), nullptr);
}

TEST_F(MenuFileTest, LayersFirstDefinitionWinsAndNamelessAreDropped) {
    // Main and Overlay remain; the repeated and the nameless definitions add no entry.
    EXPECT_EQ(data_->GetLayers().size(), 2u);
    EXPECT_EQ(main_->sprite, Tolm::NameKey("Title"));
    EXPECT_EQ(data_->FindLayer(Tolm::NameKey()), nullptr);
    const MenuLayerData* overlay = data_->FindLayer("Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->inactive);
    EXPECT_TRUE(overlay->mouseEnable);
    EXPECT_FALSE(main_->mouseEnable);  // missing on a layer: off
    // A layer without a cursor record has a zero bone name, which is how the lack of a cursor can
    // be told.
    EXPECT_TRUE(overlay->cursor.bone.IsZero());
}

TEST_F(MenuFileTest, LayerRecord) {
    EXPECT_EQ(main_->openAnime, Tolm::NameKey("Open"));
    EXPECT_EQ(main_->root, Tolm::NameKey("Start"));
    EXPECT_FLOAT_EQ(main_->pos.x, 12.5f);
    EXPECT_FLOAT_EQ(main_->pos.y, -4.0f);
    EXPECT_EQ(main_->backColor, Tolm::kColorWhite);
    EXPECT_TRUE(main_->skipOpen);
    EXPECT_EQ(main_->closeBlend, 6);
    EXPECT_EQ(main_->helpText, "Choose");
    EXPECT_EQ(main_->cursor.bone, Tolm::NameKey("Cur"));
    EXPECT_FLOAT_EQ(main_->cursor.moveSpeed, 0.2f);
    EXPECT_TRUE(main_->cursor.copyLayout);
    EXPECT_EQ(main_->cursor.moveSound, Tolm::NameKey("Move"));
    ASSERT_EQ(main_->textCursors.size(), 1u);
    ASSERT_EQ(main_->openActions.size(), 1u);
    EXPECT_EQ(main_->openActions[0].type, kMenuActionAnime);
    // The record keeps the fraction. It is cut to whole frames only when the action runs.
    EXPECT_FLOAT_EQ(main_->openActions[0].param, 3.7f);

    // Find may return null and its result is dereferenced at once, so the size is asserted before
    // the lookup.
    ASSERT_EQ(main_->spins.size(), 1u);
    const MenuSpinData& spin = *main_->spins.Find("Dial")->get();
    EXPECT_FLOAT_EQ(spin.min, 0.0f);
    EXPECT_NEAR(spin.max, 3.1415927f, 1e-6f);  // the first Spin of a bone stays
    EXPECT_FLOAT_EQ(main_->markers.Find("Mark")->get()->max.y, 4.0f);
    const MenuLineGraphData& graph = *main_->lineGraphs.Find("Graph")->get();
    EXPECT_EQ(graph.blend, 2);
    EXPECT_EQ(graph.divide, 4);
    EXPECT_EQ(graph.colorMin, Tolm::kColorWhite);
}

TEST_F(MenuFileTest, ObjectsAndWidgetKinds) {
    ASSERT_EQ(main_->objects.size(), 7u);
    const MenuObjectData& start = Object("Start");
    EXPECT_EQ(start.kind, kMenuKindObject);
    EXPECT_TRUE(start.mouseEnable);  // missing on an object: on
    EXPECT_EQ(start.down, Tolm::NameKey("Quit"));
    // Index 3 is down, the same numbering the direction keys use in the menu tests.
    EXPECT_EQ(start.Neighbour(3), Tolm::NameKey("Quit"));
    ASSERT_EQ(start.keyEvents.size(), 1u);
    EXPECT_EQ(start.keyEvents[0].type, kMenuKeyDecide);
    // One key event may carry several actions, and they stay together in a single record.
    EXPECT_EQ(start.keyEvents[0].actions.size(), 2u);
    ASSERT_EQ(start.mouseEvents.size(), 2u);
    EXPECT_EQ(start.mouseEvents[0].button, 1);
    EXPECT_EQ(start.mouseEvents[1].button, 0);  // "r" is no button name: the left one

    const MenuObjectData& quit = Object("Quit");
    EXPECT_EQ(quit.kind, kMenuKindCheck);  // the search order decides, not the file order
    EXPECT_EQ(quit.check.enable, Tolm::NameKey("On"));
    EXPECT_FALSE(quit.mouseEnable);
    EXPECT_EQ(quit.cursorColor, Tolm::Color(0xFFFF0000u));

    const MenuObjectData& vol = Object("Vol");
    EXPECT_EQ(vol.kind, kMenuKindSlider);
    EXPECT_EQ(vol.slider.dir, kMenuSelectV);
    // The format is stored with its doubled percent sign; that turns into a single one when the
    // value is printed.
    EXPECT_EQ(vol.slider.format, "%5.1f%%");

    const MenuObjectData& grid = Object("Grid");
    EXPECT_EQ(grid.list.numH, 1);  // "0" reads as 1
    EXPECT_EQ(grid.list.numV, 3);
    EXPECT_EQ(grid.list.lineNum, 1);  // missing reads as 1
    EXPECT_FLOAT_EQ(grid.list.moveSpeed, 1.0f);

    EXPECT_EQ(Object("Name").text.inputType, kMenuInputAlphabet);  // input types ignore case
    EXPECT_EQ(Object("Name").text.length, 8);

    const MenuObjectData& kind = Object("Kind");
    ASSERT_EQ(kind.combo.items.size(), 2u);
    EXPECT_EQ(kind.combo.items[1].name, Tolm::NameKey("Second"));
    EXPECT_EQ(kind.combo.items[1].text, "Two");

    const MenuObjectData& pick = Object("Pick");
    EXPECT_EQ(pick.selector.dir, kMenuSelectH);  // unknown direction: horizontal
    ASSERT_EQ(pick.selector.items.size(), 2u);
    EXPECT_FLOAT_EQ(pick.selector.items[1].value, 2.5f);
}

// A failed load reports false and leaves no half-read layers behind.
TEST(MenuFileLoad, UnreadableFileFails) {
    MenuData data(std::make_unique<MenuPathAssets>());
    EXPECT_FALSE(data.Load("/nonexistent/Menu.xml"));
    EXPECT_TRUE(data.GetLayers().empty());
}

// A readable file that holds none of the sections is some other file: it fails with a line.
TEST(MenuFileLoad, FileWithoutSectionsFailsWithALine) {
    testsupport::TempDir dir;
    std::string log = dir / "Log.txt";
    Tolm::SetLogPath(log.c_str());
    // An empty file, a foreign root, a foreign root with a Layer inside and text that is no
    // markup. The third shows that a known node name deeper in the tree is not enough.
    const char* others[] = {"", "<Effect2 />", "<Mission><Layer Name=\"Main\" /></Mission>", "plain words"};
    for (const char* text : others) {
        testsupport::WriteFileBytes(dir / "Other.xml", text);
        MenuData data(std::make_unique<MenuPathAssets>());
        EXPECT_FALSE(data.Load((dir / "Other.xml").c_str())) << text;
        EXPECT_TRUE(data.GetLayers().empty());
    }
    std::string text = testsupport::ReadFileBytes(log);
    // The message ends in a four-character placeholder for the path. Cutting it off leaves the
    // fixed part, which can be searched for in the log whatever the path is; a message with
    // another ending would need another length here.
    std::string prefix(menutext::NoSections, std::strlen(menutext::NoSections) - 4);  // up to "[%s]"
    size_t lines = 0;
    // Each search starts one past the last find, so every line is counted once and the loop ends
    // when nothing more is found.
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        ++lines;
    }
    // One line for each of the four files.
    EXPECT_EQ(lines, 4u);
    Tolm::SetLogPath("");
    // A piece root is accepted even with nothing in it, so an empty menu piece is not mistaken for
    // some other kind of file.
    testsupport::WriteFileBytes(dir / "Bare.xml", "<piece />");
    MenuData bare(std::make_unique<MenuPathAssets>());
    EXPECT_TRUE(bare.Load((dir / "Bare.xml").c_str()));
}

// Names are compared whole and without regard to case: close and ANIME match, while Opener and
// Open2 do not match through their first letters. An unknown name gives -1 but still leaves one
// action in the list.
TEST(MenuFileLoad, ActionTypesByName) {
    struct Case {
        const char* node;
        int type;
    } cases[] = {{"Open", 0},  {"close", 1},   {"ANIME", 2},   {"Notify", 3},  {"Select", 4},  {"Effect", 5},
                 {"Sound", 6}, {"PlayBgm", 7}, {"StopBGM", 8}, {"FadeBGM", 9}, {"Opener", -1}, {"Open2", -1}};
    for (const Case& c : cases) {
        MenuData data(std::make_unique<MenuPathAssets>());
        menutest::ReadMenuText(data, std::string("<Menu><InitAction><") + c.node + " /></InitAction></Menu>");
        ASSERT_EQ(data.GetInitActions().size(), 1u) << c.node;
        EXPECT_EQ(data.GetInitActions()[0].type, c.type) << c.node;
    }
}

// The value is passed to printf as one double, so exactly one conversion may take an argument and
// it must take a double. That rules out %Lf, which reads a long double, %*f, which takes an extra
// int, and %n, which writes through a pointer. %lf means the same as %f. In %%%G the first two
// signs print a percent sign and the rest is the conversion.
TEST(MenuValueFormat, AcceptsOneFloatingConversion) {
    struct Case {
        const char* format;
        bool ok;
    } cases[] = {{"%f", true},   {"%5.1f%%", true}, {"Vol %-+ #08.3e", true},
                 {"%g", true},   {"%A", true},      {"%lf", true},
                 {"%%%G", true}, {"", false},       {"%%", false},
                 {"%d", false},  {"%s", false},     {"%f %f", false},
                 {"%n", false},  {"%*f", false},    {"%.f", true},
                 {"%", false},   {"abc", false},    {"%5", false},
                 {"%Lf", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValueFormat(c.format), c.ok) << c.format;
    }
}

// A huge width or precision makes one printf call take seconds and freezes the menu.
TEST(MenuValueFormat, WidthAndPrecisionAreCapped) {
    struct Case {
        const char* format;
        bool ok;
    } cases[] = {{"%64.64f", true},        {"%064f", true},         {"%.0064f", true},
                 {"%65f", false},          {"%.65f", false},        {"%1000f", false},
                 {"%.2147483647f", false}, {"%4294967297f", false}, {"%.99999999999999f", false},
                 {"%-+64.1e%%", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValueFormat(c.format), c.ok) << c.format;
    }
    testsupport::TempDir dir;
    std::string log = dir / "Log.txt";
    Tolm::SetLogPath(log.c_str());
    EXPECT_EQ(CheckValueFormat("%.2147483647f"), "%g");
    EXPECT_NE(testsupport::ReadFileBytes(log).find("[%.2147483647f]"), std::string::npos);
    Tolm::SetLogPath("");
    // Formatting applies the same check itself, so a caller that skipped CheckValueFormat still
    // gets %g instead of a huge output.
    EXPECT_EQ(FormatMenuValue("%.2147483647f", 0.5), "0.5");
    // The largest precision gives "0." and 64 digits, 66 characters.
    EXPECT_EQ(FormatMenuValue("%.64f", 0.5).size(), 66u);
}

TEST(MenuValueFormat, BadFormatFallsBackWithLogLine) {
    testsupport::TempDir dir;
    std::string log = dir / "Log.txt";
    Tolm::SetLogPath(log.c_str());
    EXPECT_EQ(CheckValueFormat("%s%n"), "%g");
    EXPECT_EQ(CheckValueFormat("%.2f"), "%.2f");
    EXPECT_EQ(CheckValueFormat(""), "");
    std::string text = testsupport::ReadFileBytes(log);
    EXPECT_NE(text.find("[%s%n]"), std::string::npos);
    // Accepted formats write nothing to the log; only the replaced one is named there.
    EXPECT_EQ(text.find("%.2f"), std::string::npos);
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3, so it rounds to the even
    // digit. Width 5 then puts two spaces in front of the three characters.
    EXPECT_EQ(FormatMenuValue("%5.1f%%", 0.25), "  0.2%");
    EXPECT_EQ(FormatMenuValue("%d", 3.0), "3");  // never used unchecked: read as %g
    EXPECT_EQ(FormatMenuValue("", 3.0), "");
    Tolm::SetLogPath("");
}

}  // namespace

#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"

namespace {

// The manager hands out one shared object for a file already loaded, and each successful call adds
// a reference that the caller has to release.
TEST(MenuResourceKind, GetOrLoadByBaseName) {
    ResourceManager manager;
    MenuResource* first = GetMenuResource(manager, FixturePath("Flow.xml").c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), 10);
    ASSERT_NE(first->Get(), nullptr);
    EXPECT_NE(first->Get()->FindLayer("Main"), nullptr);
    // This call counts too: it returns the same pointer and raises the count from 1 to 2, so two
    // releases are needed below.
    EXPECT_EQ(GetMenuResource(manager, FixturePath("Flow.xml").c_str()), first);
    EXPECT_EQ(first->GetRefCount(), 2);
    // A failed load returns null and leaves no entry in the manager, so the count stays at 1.
    EXPECT_EQ(GetMenuResource(manager, "/nonexistent/Menu.xml"), nullptr);
    EXPECT_EQ(manager.Count(ResourceType::Menu), 1u);
    first->Release();
    // The last release also removes the entry from the manager; first must not be used after it.
    first->Release();
    EXPECT_EQ(manager.Count(ResourceType::Menu), 0u);
}

}  // namespace
