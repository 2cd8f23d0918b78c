// The debriefing menu of the game fixture with its replay radar, drawn headless on GL and read back: blips in
// the "Record" display where the replay put them, nothing outside it, and the result texts on their bones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuResource.h"
#include "framework/menu/MenuSprite.h"
#include "framework/resource/ResourceManager.h"
#include "frontend/debriefing/DebriefingManager.h"
#include "frontend/debriefing/DebriefingRadar.h"
#include "frontend/support/GameHarness.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/engine/sprite/RenderFixture.h"
#include "tests/framework/menu/MenuTestKit.h"
#include "world/mission/MissionRecords.h"

namespace {

namespace fs = std::filesystem;

class DebriefingRender : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        fs::copy(fronttest::GameFixture() + "/Data", dir_ / "Data", fs::copy_options::recursive);
        fs::copy(std::string(VESKARO_SOURCE_DIR) + "/Data/Font", dir_ / "Data/Font", fs::copy_options::recursive);
        old_ = fs::current_path();
        fs::current_path(dir_.Path());
        resources_ = std::make_unique<ResourceManager>();
        resources_->SetServices(menutest::MenuServices(env_));
    }
    void TearDown() override {
        resources_.reset();
        fs::current_path(old_);
        RenderTest::TearDown();
    }

    menutest::ScriptedEnvironment env_;
    std::unique_ptr<ResourceManager> resources_;
    fs::path old_;
};

TEST_F(DebriefingRender, BlipsShowInTheRecordDisplayAndTextsOnTheirBones) {
    MenuResource* resource = GetMenuResource(*resources_, "Data/Menu/Debriefing.ndx");
    ASSERT_NE(resource, nullptr);
    MissionResult result;
    result.missionPath = "Data/Mission/M02.ndx";
    result.evaluation.fuelRate = 0.5f;
    // Bounds become 10000 by 2000 around (0, -250); the display, 400 by 200 at (100, 100), shows 0.1 px a unit.
    result.evaluation.replay = {{{ReplayEvent::UnitDestroyed, 500.0f, 0.0f},
                                 {ReplayEvent::Shot, -500.0f, -500.0f},
                                 {ReplayEvent::RadarGround, -3000.0f, 0.0f},
                                 {ReplayEvent::PlayerPosition, 0.0f, 0.0f}}};
    result.evaluation.frames = 1;
    {
        Menu menu(nullptr);
        menu.Start(resource->Get());
        MenuLayer* layer = menu.GetTopLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->GetSprite(), nullptr);
        DebriefingManager debriefing;
        debriefing.Setup(layer, &result, 12);
        DebriefingRadar radar;
        radar.Setup(layer, &result);
        radar.SetPlaying(true);
        for (int frame = 0; frame < 3; ++frame) {
            menu.Update();
            radar.Step(menu.GetTopLayer());
            menu.Draw();
            radar.Draw();
            Render();
            env_.Next();
        }
        // The player in the middle of the display, a blue diamond at 160 of 255.
        const uint32_t player = At(300, 225);
        EXPECT_TRUE(gfxtest::ColorNear(player, 0x3C50A0u, 3)) << std::hex << player;
        // A destroyed unit 50 px to its right: red.
        const uint32_t destroyed = At(350, 225);
        EXPECT_GT((destroyed >> 16) & 0xFF, 100u) << std::hex << destroyed;
        EXPECT_LT(destroyed & 0xFF, 60u) << std::hex << destroyed;
        // A shot up and to the left: dark red.
        const uint32_t shot = At(250, 175);
        EXPECT_GT((shot >> 16) & 0xFF, 60u) << std::hex << shot;
        EXPECT_EQ(shot & 0xFFFF, 0u) << std::hex << shot;
        // The ground contact falls left of the display and is not drawn; between blips is empty.
        EXPECT_EQ(CountLit(0, 215, 100, 235), 0);
        EXPECT_EQ(At(325, 225), 0u);
        EXPECT_EQ(CountLit(100, 100, 500, 300), CountLit(240, 165, 360, 235));
        // The texts are on their bones: the names from the mission list, the rates formatted.
        MenuSprite* sprite = layer->GetSprite();
        EXPECT_EQ(sprite->GetBoneText("Name"), "Bridge");
        EXPECT_EQ(sprite->GetBoneText("FuelRate"), "50.0%");
        EXPECT_EQ(sprite->GetBoneText("Total"), "12");
        EXPECT_EQ(sprite->GetBoneText("SpeedVal"), "x3");
        EXPECT_GT(CountLit(600, 140, 900, 156), 0);  // "Bridge" drawn
    }
    resource->Release();
}

}  // namespace
