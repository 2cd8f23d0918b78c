// A small real menu file on real sprite frames, drawn headless and read back: the cursor sits on the chosen object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"
#include "tests/engine/sprite/RenderFixture.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace {

// Renders a menu loaded from a real file and judges it by pixels read back. The fixture makes a
// three-colour sheet and copies the menu's XML next to it, then moves the process there so
// relative names resolve. Each Frame updates, draws and renders the menu before dropping the
// one-frame input. The test samples the two object positions before and after a Down press, then
// presses Ok to confirm the choice through the listener.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

class MenuRender : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::vector<uint32_t> rgb(48 * 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 48; ++x) {
                // Three 16 x 16 cells: x 0 to 15 red, 16 to 31 green, 32 to 47 white, so a colour
                // read back tells which cell was drawn.
                rgb[static_cast<size_t>(y * 48 + x)] = x < 16 ? kRed : (x < 32 ? kGreen : kWhite);
            }
        }
        WriteBmp("cells.bmp", 48, 16, rgb);
        const std::string fixtures = std::string(std::getenv("VESKARO_SOURCE_DIR")) + "/tests/framework/menu/fixtures/";
        for (const char* name : {"Title.xml", "TitleFrame.xml"}) {
            std::filesystem::copy_file(fixtures + name, dir_ / name);
        }
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, while the base fixture is still up.
        std::filesystem::current_path(old_);
        RenderTest::TearDown();
    }
    void Frame(Menu& menu) {
        menu.Update();
        menu.Draw();
        Render();
        env_.Next();
    }

    menutest::ScriptedEnvironment env_;
    std::filesystem::path old_;
};

TEST_F(MenuRender, CursorDrawnOnTheChosenObject) {
    ResourceManager resources;
    resources.SetServices(menutest::MenuServices(env_));
    MenuData data(std::make_unique<MenuResourceAssets>(resources), &resources.GetServices());
    ASSERT_TRUE(data.Load("Title.xml"));
    menutest::RecordingListener listener;
    Menu menu(&listener);
    menu.Start(&data);
    EXPECT_EQ(env_.clearColor, Tolm::Color(0xFF000040u));
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(At(200, 100), kWhite);  // the cursor covers Start
    EXPECT_EQ(At(200, 300), kGreen);

    // Direction 3 is Down. Next clears it inside Frame, so the second Frame below moves nothing
    // further.
    env_.Press(3);
    Frame(menu);
    Frame(menu);
    EXPECT_EQ(At(200, 100), kRed);
    EXPECT_EQ(At(200, 300), kWhite);  // the cursor moved down to Quit
    EXPECT_EQ(At(200, 200), 0u);

    env_.menuKeys[0] = false;
    Frame(menu);
    std::vector<std::string> lines = listener.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "object notify Quit Quit 0");
}

}  // namespace
