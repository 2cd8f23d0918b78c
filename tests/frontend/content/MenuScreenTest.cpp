// Every shipped menu screen drawn headless through the real engine, filled as its scene fills it,
// and compared with its reference picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Texture.h"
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
    bool overWorld = false;  // drawn over a stand-in for the mission's picture
};

// The sky layers of a mission's background, behind the menus drawn over a mission.
class WorldStandIn {
public:
    bool Load() {
        const char* paths[] = {"Data/Texture/BgSky1.png", "Data/Texture/BgSky2.png", "Data/Texture/BgSky3.png"};
        const float tops[] = {0.0f, 256.0f, 384.0f};
        for (int i = 0; i < 3; ++i) {
            if (!textures_[i].Load(paths[i])) {
                return false;
            }
            quads_[i] = std::make_unique<gfxtest::QuadItem>(0.0f, tops[i], 1024.0f, 768.0f, 0xFFFFFFFFu, &textures_[i]);
            quads_[i]->priority = -1000;
        }
        return true;
    }
    void Queue() {
        for (auto& q : quads_) {
            q->Queue();
        }
    }

private:
    Tolm::Texture textures_[3];
    std::unique_ptr<gfxtest::QuadItem> quads_[3];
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
        // What the fills keep (the debriefing's radar) goes before the menu it draws on.
        afterUpdate = nullptr;
        afterDraw = nullptr;
        underlay_ = nullptr;
        menu_.reset();
        held_.Release();
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
        RenderTest::TearDown();
    }

    void Step() {
        if (underlay_) {
            underlay_();
        }
        menu_->Update();
        if (afterUpdate) {
            afterUpdate();
        }
        menu_->Draw();
        if (afterDraw) {
            afterDraw();
        }
    }

    // screens::Driver
    Menu& GetMenu() override { return *menu_; }
    menutest::ScriptedEnvironment& Input() override { return env_; }
    void Frames(int n) override {
        // Only the last frames are drawn; the others are queued and dropped, which is all a
        // menu's state needs.
        for (int i = 0; i < n; ++i) {
            Step();
            if (n - i <= 2) {
                gfxtest::EngineFixture::Render();
            } else {
                graphics_->GetDrawList()->Clear();
            }
            env_.Next();
        }
    }

    menutest::ScriptedEnvironment env_;
    menutest::RecordingListener listener_;
    ResourceManager resources_;
    ResourceHolder<MenuResource> held_;
    std::unique_ptr<Menu> menu_;
    std::function<void()> underlay_;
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
    auto world = std::make_shared<WorldStandIn>();
    if (screen.overWorld) {
        ASSERT_TRUE(world->Load());
        underlay_ = [world] { world->Queue(); };
    }
    screen.run(*this);
    Step();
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
    {"Debriefing", "Data/Menu/Debriefing.ndx", false, screens::Debriefing},
    {"Ending", "Data/Menu/Ending.ndx", false, screens::Ending},
    {"EndingLogo", "Data/Menu/Ending.ndx", false, screens::EndingLogo},
    {"Pause", "Data/Menu/Pause.ndx", true, screens::Pause, true},
    {"PauseConfirm", "Data/Menu/Pause.ndx", true, screens::PauseConfirm, true},
    {"Hud", "Data/Menu/Hud.ndx", false, screens::Hud, true},
    {"HudLongRange", "Data/Menu/Hud.ndx", false, screens::HudLongRange, true},
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MenuScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
