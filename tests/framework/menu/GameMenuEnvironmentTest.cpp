// The game's menu environment: menu keys through the controller settings, left out while typing.
#include <gtest/gtest.h>

#include "engine/graphics/DrawItem.h"
#include "engine/input/InputMode.h"
#include "framework/menu/GameMenuEnvironment.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/framework/controller/InputRig.h"

namespace {

class RecordingEngine : public gfxtest::EngineFixture {
protected:
    bool UseRecording() const override { return true; }
};

// A menu started over a night map (the HUD) keeps the map's light: its background colour clears the
// colour pass only.
TEST_F(RecordingEngine, AMenuClearsTheColourPassAndLeavesTheLightPassToTheMap) {
    graphics_->SetClearColor(Tolm::kPhaseLight, 0xFF464C73u);
    GameMenuEnvironment env;
    env.SetClearColor(Tolm::Color(0xFF102030u));
    EXPECT_EQ(graphics_->GetClearColor(Tolm::kPhaseLight), 0xFF464C73u);
    EXPECT_EQ(graphics_->GetClearColor(Tolm::kPhaseColor), 0xFF102030u);
}

TEST(GameMenuEnvironment, TypingKeys) {
    for (int key : {8, 16, 32, 37, 39, 46, 48, 57, 65, 90, 96, 105, 110, 190}) {
        EXPECT_TRUE(IsTypingKey(key)) << key;
    }
    for (int key : {1, 2, 13, 27, 38, 40, 47, 58, 64, 91, 95, 106, 111, 189}) {
        EXPECT_FALSE(IsTypingKey(key)) << key;
    }
}

TEST(GameMenuEnvironment, KeyboardMenuKeysThatTypeAreLeftOutWhileTyping) {
    controllertest::InputRig rig(1);
    rig.UseConfig("<Input><P><Keyboard><Ok Key='Z' /><Cancel Key='ENTER' /></Keyboard></P></Input>");
    GameMenuEnvironment env;
    rig.Key('Z', true);
    rig.Key(13, true);
    rig.Frame();
    EXPECT_TRUE(env.IsMenuKey(0, Tolm::kInputPressed, false));
    EXPECT_FALSE(env.IsMenuKey(0, Tolm::kInputPressed, true));
    EXPECT_TRUE(env.IsMenuKey(1, Tolm::kInputPressed, true));
    EXPECT_FALSE(env.IsMenuKey(3, Tolm::kInputPressed, false));
    rig.Key('Z', false);
    rig.Key(13, false);
    rig.Button(0, 0, true);  // the pad's Ok still answers while typing
    rig.Frame();
    EXPECT_TRUE(env.IsMenuKey(0, Tolm::kInputPressed, true));
}

}  // namespace
