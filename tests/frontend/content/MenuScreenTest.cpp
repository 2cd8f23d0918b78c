// Every shipped menu screen drawn headless through the real engine, filled as its scene fills it,
// and compared with its reference picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "support/ReferencePicture.h"
#include "tests/engine/sprite/RenderFixture.h"
#include "tests/framework/menu/MenuTestKit.h"
#include "tests/frontend/content/ScreenFills.h"

namespace {

// Channels may differ by this much on another rasteriser, and this many pixels may differ beyond it
// (glyph and edge pixels landing one pixel over).
constexpr int kTolerance = 8;
constexpr int kPixelsOff = 2500;

struct Screen {
    const char* name;  // the reference picture is fixtures/<name>.png
    const char* menu;
    bool centred;  // started around the window's centre, as the pause task starts its menu
    std::function<void(screens::Driver&)> run;
};

std::string SourceDir() {
    const char* dir = std::getenv("VESKARO_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

class MenuScreen : public rendertest::RenderTest, public screens::Driver, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldDir_ = cwd;
        // The menus name their files from the game folder ("Data/...").
        ASSERT_EQ(chdir(SourceDir().c_str()), 0);
        resources_.SetServices(menutest::MenuServices(env_));
    }
    void TearDown() override {
        menu_.reset();
        held_.Release();
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
        RenderTest::TearDown();
    }

    // screens::Driver
    Menu& GetMenu() override { return *menu_; }
    menutest::ScriptedEnvironment& Input() override { return env_; }
    void Frames(int n) override {
        for (int i = 0; i < n; ++i) {
            menu_->Update();
            menu_->Draw();
            gfxtest::EngineFixture::Render();
            env_.Next();
        }
    }

    menutest::ScriptedEnvironment env_;
    menutest::RecordingListener listener_;
    ResourceManager resources_;
    ResourceHolder<MenuResource> held_;
    std::unique_ptr<Menu> menu_;
    std::string oldDir_;
};

TEST_P(MenuScreen, LooksAsItsReferencePicture) {
    const Screen& screen = GetParam();
    held_.Reset(GetMenuResource(resources_, screen.menu));
    ASSERT_TRUE(held_) << screen.menu;
    menu_ = std::make_unique<Menu>(&listener_);
    const Tolm::Matrix at = screen.centred
                                ? Tolm::Matrix::Translation(rendertest::kWidth * 0.5f, rendertest::kHeight * 0.5f)
                                : Tolm::kIdentityMatrix;
    const size_t logged = LogText().size();  // the engine's start-up lines, sound devices and all
    menu_->Start(held_->Get(), at);
    screen.run(*this);
    menu_->Update();
    menu_->Draw();
    Render();

    const std::string reference = SourceDir() + "/tests/frontend/content/fixtures/" + screen.name + ".png";
    if (std::getenv("VESKARO_UPDATE_REFERENCE") != nullptr) {
        ASSERT_TRUE(testsupport::SavePicture(pixels_, rendertest::kWidth, rendertest::kHeight, reference));
    }
    const int off = testsupport::PixelsOff(pixels_, rendertest::kWidth, rendertest::kHeight, reference, kTolerance);
    ASSERT_GE(off, 0) << "no reference picture " << reference;
    EXPECT_LE(off, kPixelsOff) << "pixels off the reference " << reference;
    // Nothing the screen needs is missing from what the engine loaded.
    EXPECT_EQ(LogText().find("\x81\x7e", logged), std::string::npos) << LogText().substr(logged);  // "×"
}

const Screen kScreens[] = {
    {"Opening", "Data/Menu/Opening.ndx", false, screens::OpeningPrologue},
    {"OpeningLogo", "Data/Menu/Opening.ndx", false, screens::OpeningLogo},
    {"Title", "Data/Menu/Title.ndx", false, screens::Title},
    {"SelectTop", "Data/Menu/SelectMenu.ndx", false, screens::SelectTop},
    {"SelectWeapon", "Data/Menu/SelectMenu.ndx", false, screens::SelectWeapon},
    {"SelectEquip", "Data/Menu/SelectMenu.ndx", false, screens::SelectEquip},
    {"SelectTech", "Data/Menu/SelectMenu.ndx", false, screens::SelectTech},
    {"SelectTechConf", "Data/Menu/SelectMenu.ndx", false, screens::SelectTechConf},
};

INSTANTIATE_TEST_SUITE_P(Shipped, MenuScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
