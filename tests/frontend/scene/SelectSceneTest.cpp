// Mission selection on the fixture's menu, driven by keys: the technology page buys a level, the weapon and
// equipment pages change the loadout, and "Start" flies what the slots show; the save file after each step.
#include <gtest/gtest.h>

#include <string>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"
#include "frontend/customize/SelectCustomize.h"
#include "frontend/mission_list/MissionSelector.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/TitleScene.h"
#include "frontend/scene/WorldScene.h"
#include "frontend/support/GameHarness.h"

namespace {

using fronttest::GameHarness;
using fronttest::Keys;

constexpr const char* kRifle = "Data/Weapon/Rifle.ndx";
constexpr const char* kCannon = "Data/Weapon/Cannon.ndx";
constexpr const char* kMissile = "Data/Weapon/Missile.ndx";
constexpr const char* kArmor = "Data/Equip/Armor.ndx";

class SelectSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        fronttest::SaveState state;
        state.missions = {{"Tutorial", 1}, {"M02", 1}};
        state.medals = 10;
        state.medalTotal = 10;
        state.selectMission = "Data/Mission/M02.ndx";
        state.main = kRifle;
        state.side = kMissile;
        h_.WriteSave(fronttest::SaveText(state));
        h_.Start();
        h_.Frames(2);
        h_.Go(new TitleScene);
        h_.Frames(2);
        h_.Press({.ok = true});
        ASSERT_TRUE(h_.RunUntil("Select", 5));
        h_.Frames(2);
    }
    SelectScene& Select() const { return *static_cast<SelectScene*>(h_.Current()); }
    std::string TopText(const char* bone) const {
        MenuLayer* top = Select().GetMenu()->FindLayer("Top");
        return top != nullptr ? top->GetSprite()->GetBoneText(bone) : "<no top>";
    }
    std::string TopLayer() const {
        MenuLayer* top = Select().GetMenu()->GetTopLayer();
        return top != nullptr ? top->GetName().ToString() : "";
    }
    // A key, then two frames for what it opened or closed.
    void Key(const Keys& keys) {
        h_.Press(keys);
        h_.Frame();
    }
    SaveData Saved() const {
        SaveData save;
        save.SetFolder(h_.Folder());
        save.Load();
        return save;
    }

    GameHarness h_;
};

TEST_F(SelectSceneTest, EnteringShowsTheSavedLoadoutAndTheMissionChosenLastTime) {
    EXPECT_EQ(TopLayer(), "Top");
    EXPECT_EQ(TopText("MainText"), "Rifle");
    EXPECT_EQ(TopText("SideText"), "Missile");
    EXPECT_EQ(TopText("PodText"), "----");  // empty, and it flies empty
    EXPECT_EQ(TopText("Equip1Text"), "----");
    EXPECT_EQ(TopText("Name"), "Bridge");
    EXPECT_EQ(TopText("Metal"), "0");
    EXPECT_EQ(TopText("Medal"), "10");
    ASSERT_NE(Select().GetMissions()->GetSelected(), nullptr);
    EXPECT_EQ(Select().GetMissions()->GetSelected()->path, "Data/Mission/M02.ndx");
}

TEST_F(SelectSceneTest, AnUpgradeACustomizeChangeAndStartFlyWhatTheSlotsShow) {
    // The technology page: Metal to level 1 for 2 medals, saved at once.
    Key({.pause = true});
    ASSERT_EQ(TopLayer(), "Hub");
    Key({.down = true});
    Key({.down = true});
    Key({.ok = true});
    ASSERT_EQ(TopLayer(), "Tech");
    Key({.ok = true});  // "Up" on MetalUp
    ASSERT_EQ(TopLayer(), "TechConf");
    Key({.ok = true});  // "Upgrade"
    EXPECT_EQ(TopLayer(), "Tech");
    EXPECT_EQ(Saved().GetTechLevel("Metal"), 1);
    EXPECT_EQ(Saved().GetMedalNum(), 8);
    EXPECT_EQ(TopText("Metal"), "1");
    Key({.cancel = true});
    ASSERT_EQ(TopLayer(), "Hub");

    // The weapon page now offers the cannon; moving the list puts it into "Main" at once.
    Key({.up = true});
    Key({.up = true});
    Key({.ok = true});
    ASSERT_EQ(TopLayer(), "Weapon");
    EXPECT_EQ(Select().GetCustomize()->GetShownWeapons().size(), 2u);
    Key({.down = true});
    EXPECT_EQ(Select().GetCustomize()->GetLoadout().main, kCannon);
    EXPECT_EQ(TopText("MainText"), "Cannon");
    Key({.cancel = true});

    // The equipment page of "Equip2": "none", then what is unlocked.
    Key({.down = true});
    Key({.ok = true});
    ASSERT_EQ(TopLayer(), "Equip");
    EXPECT_EQ(Select().GetCustomize()->GetShownEquipment().size(), 3u);  // none, Armor, Scope
    Key({.down = true});
    EXPECT_EQ(Select().GetCustomize()->GetLoadout().slot2, kArmor);
    EXPECT_EQ(TopText("Equip2Text"), "Armor");
    Key({.cancel = true});
    Key({.cancel = true});
    ASSERT_EQ(TopLayer(), "Top");
    // Nothing of the loadout is saved before the start.
    EXPECT_EQ(Saved().GetCustomize().main, kRifle);

    h_.Press({.ok = true});  // "Start"
    ASSERT_TRUE(h_.RunUntil("World", 3));
    const MissionSetup& setup = static_cast<WorldScene*>(h_.Current())->GetSetup();
    EXPECT_EQ(setup.missionPath, "Data/Mission/M02.ndx");
    EXPECT_FALSE(setup.last);
    EXPECT_EQ(setup.worldPath, "Data/World/World.ndx");
    EXPECT_EQ(setup.playerPath, "Data/Player/Player.ndx");
    EXPECT_EQ(setup.loadout.main, kCannon);
    EXPECT_EQ(setup.loadout.side, kMissile);
    EXPECT_EQ(setup.loadout.pod, "");
    EXPECT_EQ(setup.loadout.slot1, "");
    EXPECT_EQ(setup.loadout.slot2, kArmor);
    SaveData save = Saved();
    EXPECT_EQ(save.GetCustomize().main, kCannon);
    EXPECT_EQ(save.GetCustomize().slot2, kArmor);
    EXPECT_EQ(save.GetSelectMission(), "Data/Mission/M02.ndx");
    EXPECT_EQ(save.GetTechLevel("Metal"), 1);
}

TEST_F(SelectSceneTest, AListThatCannotMoveChangesNoSlot) {
    // Without Metal the main list holds the rifle alone: a move is no change and the slot keeps its weapon.
    Key({.pause = true});
    Key({.ok = true});
    ASSERT_EQ(TopLayer(), "Weapon");
    ASSERT_EQ(Select().GetCustomize()->GetShownWeapons().size(), 1u);
    Key({.down = true});
    Key({.up = true});
    EXPECT_EQ(Select().GetCustomize()->GetLoadout().main, kRifle);
    EXPECT_EQ(TopText("MainText"), "Rifle");
}

TEST_F(SelectSceneTest, TheMissionListMovesTheDetails) {
    // The top layer takes no direction keys here; the list's value change comes as the menu reports it.
    MenuLayer* top = Select().GetMenu()->FindLayer("Top");
    MenuObject* list = top->FindObject("MsnList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 3);
    list->SetIndex(2);
    Select().OnValueChange(list);
    EXPECT_EQ(TopText("Name"), "Last Stand");
    EXPECT_EQ(Select().GetMissions()->GetSelected()->path, "Data/Mission/M03.ndx");
    h_.Press({.ok = true});
    ASSERT_TRUE(h_.RunUntil("World", 3));
    EXPECT_TRUE(static_cast<WorldScene*>(h_.Current())->GetSetup().last);
}

}  // namespace
