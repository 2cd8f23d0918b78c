// The shipped menus under the real scenes and pages, with the data lint's small mission content set: from
// the opening through the title to mission selection, a weapon page and the technology page, by keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"
#include "frontend/scene/MenuScene.h"
#include "frontend/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using fronttest::GameHarness;
using fronttest::Keys;

// The shipped Data/ and the lint fixture's lists, missions and player over the harness's own folder.
void UseShippedData(const GameHarness& h) {
    const std::string source = VESKARO_SOURCE_DIR;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(source + "/Data", fs::path(h.Folder()) / "Data", options);
    fs::copy(source + "/tests/tools/fixtures/lint/Data", fs::path(h.Folder()) / "Data", options);
}

Menu* CurrentMenu(const GameHarness& h) {
    auto* scene = dynamic_cast<MenuScene*>(h.Current());
    return scene != nullptr ? scene->GetMenu() : nullptr;
}

std::string BoneText(MenuLayer* layer, const char* bone) {
    return layer != nullptr && layer->GetSprite() != nullptr ? layer->GetSprite()->GetBoneText(bone) : std::string();
}

class ShippedFlow : public ::testing::Test {
protected:
    void SetUp() override {
        UseShippedData(h_);
        fronttest::SaveState save;
        save.missions = {{"Tutorial", 1, 2, 2, 1}};
        save.medals = 12;
        save.main = "Data/Weapon/Vulcan.ndx";
        h_.WriteSave(fronttest::SaveText(save));
        h_.Start();
    }
    // Presses a key and lets the menus settle (open and close animes, typed help).
    void Press(const Keys& keys, int settle = 40) {
        h_.Press(keys);
        h_.Frames(settle);
    }

    GameHarness h_;
};

TEST_F(ShippedFlow, OpeningTitleAndSelectionRunOnTheShippedMenus) {
    ASSERT_TRUE(h_.RunUntil("Opening", 5));
    h_.Frames(30);
    Press({.ok = true}, 60);  // with progress, a key ends the opening
    ASSERT_TRUE(h_.RunUntil("Title", 120)) << h_.Scene();
    h_.Frames(30);
    Press({.ok = true}, 10);  // the cursor starts on Start
    ASSERT_TRUE(h_.RunUntil("Select", 120)) << h_.Scene();
    h_.Frames(40);

    Menu* menu = CurrentMenu(h_);
    ASSERT_NE(menu, nullptr);
    MenuLayer* top = menu->GetTopLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->GetName().EqualsString("Top"));
    MenuObject* missions = top->FindObject("MsnList");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->GetItemCount(), 2);  // the tutorial, and the mission it opens
    EXPECT_EQ(BoneText(top, "Name"), "Basic Flight Training");
    EXPECT_EQ(BoneText(top, "MainText"), "Vulcan Cannon");
    EXPECT_EQ(BoneText(top, "Equip1Text"), "----");
    EXPECT_EQ(BoneText(top, "Medal"), "12");

    // Down through the list (its last row shows the mission the tutorial opened) to the main slot, Ok: the
    // weapon page opens on it.
    Press({.down = true});
    EXPECT_EQ(BoneText(top, "Name"), "Skyline Patrol");
    Press({.down = true});
    ASSERT_NE(top->GetCursorObject(), nullptr);
    EXPECT_TRUE(top->GetCursorObject()->GetBone().EqualsString("Main"));
    Press({.ok = true});
    MenuLayer* page = menu->GetTopLayer();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetName().EqualsString("Weapon"));
    EXPECT_EQ(BoneText(page, "Title"), "Main Weapon");
    EXPECT_EQ(BoneText(page, "Name"), "Vulcan Cannon");
    ASSERT_NE(page->FindObject("List"), nullptr);
    EXPECT_EQ(page->FindObject("List")->GetItemCount(), 1);
    Press({.cancel = true});
    ASSERT_NE(menu->GetTopLayer(), nullptr);
    EXPECT_TRUE(menu->GetTopLayer()->GetName().EqualsString("Top"));

    // Right to the technology button, Ok: the technology page shows the levels and medals.
    Press({.right = true});
    Press({.ok = true});
    MenuLayer* tech = menu->GetTopLayer();
    ASSERT_NE(tech, nullptr);
    EXPECT_TRUE(tech->GetName().EqualsString("Tech"));
    EXPECT_EQ(BoneText(tech, "Medal"), "12");
    EXPECT_EQ(BoneText(tech, "MetalNx"), "5");
    Press({.cancel = true});

    // Down to Sortie, Ok: the mission starts.
    Press({.down = true});
    Press({.ok = true}, 10);
    EXPECT_TRUE(h_.RunUntil("World", 120)) << h_.Scene();
}

TEST_F(ShippedFlow, LeavingSelectionReturnsToTheTitle) {
    h_.Frames(30);
    Press({.ok = true}, 60);
    ASSERT_TRUE(h_.RunUntil("Title", 120));
    h_.Frames(30);
    Press({.ok = true}, 10);
    ASSERT_TRUE(h_.RunUntil("Select", 120));
    h_.Frames(40);
    Press({.cancel = true}, 10);
    EXPECT_TRUE(h_.RunUntil("Title", 120)) << h_.Scene();
}

}  // namespace
