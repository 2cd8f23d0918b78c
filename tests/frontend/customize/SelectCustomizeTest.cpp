// The customize pages: the slots on "Top", the unlocked weapons and equipment on their pages, and the loadout
// that the cursor edits; what the slots show is what flies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/menu/MenuList.h"
#include "framework/resource/ResourceManager.h"
#include "frontend/customize/SelectCustomize.h"
#include "frontend/customize/Texts.h"
#include "frontend/support/PageKit.h"
#include "frontend/support/SelectMenuText.h"
#include "frontend/technology/TechnologyTable.h"
#include "world/DataTestSupport.h"
#include "world/weapon/WeaponData.h"

namespace {

using fronttest::PageKit;
using fronttest::SaveFixture;
using fronttest::SaveState;

// Exercises SelectCustomize on a sample selection menu: a save goes in through Load, and the
// outcome is read back from the bones on "Top", the rows of an opened page and GetLoadout. Load
// rebuilds the technology table and then the pages over it, so it comes before the page calls,
// whose rows depend on what that table unlocks. Opening a page only shows the slot it is given,
// while SelectWeapon and SelectEquip write the loadout and the slot on "Top" together. The loadout
// holds file paths; the menu shows names.
constexpr const char* kRifle = "Data/Weapon/Rifle.ndx";
constexpr const char* kCannon = "Data/Weapon/Cannon.ndx";
constexpr const char* kMissile = "Data/Weapon/Missile.ndx";
constexpr const char* kArmor = "Data/Equip/Armor.ndx";
constexpr const char* kBooster = "Data/Equip/Booster.ndx";
constexpr const char* kScope = "Data/Equip/Scope.ndx";

// Menu, save fixture and resource manager last for the whole test, while the technology table and
// the pages are made anew by each Load, so one test may load several saves in turn, as the case
// table below does.
class SelectCustomizeTest : public ::testing::Test {
protected:
    // The pages over the game fixture's lists, the save's technology and loadout.
    void Load(const SaveState& state) {
        // Reset has to come first: the table is built over the save it fills, the pages are built
        // over that table, and the loadout handed to the last call comes from the same save.
        fixture_.Reset(state);
        technology_ = std::make_unique<TechnologyTable>(fixture_.save);
        // A failed assertion leaves only this helper, not the test, and gtest allows it only in a
        // function that returns void; the pages are then not built for this save.
        ASSERT_TRUE(technology_->Load());
        customize_ = std::make_unique<SelectCustomize>(technology_.get(), resources_);
        customize_->Load(kit_.Layer("Top"), fixture_.save.GetCustomize());
    }
    // The side slot gets the missile on every call and the pod is never set, so tests can count on
    // one full and one empty weapon slot besides the main one. An empty string stands for an empty
    // slot.
    static SaveState Loadout(const std::string& main, const std::string& slot1 = "", const std::string& slot2 = "") {
        SaveState state;
        state.main = main;
        state.side = kMissile;
        state.slot1 = slot1;
        state.slot2 = slot2;
        return state;
    }
    // Reduces the page's rows to their keys, in row order, so that a test compares them with one
    // expected vector. A key is the file's name without folder or extension: Data/Weapon/Rifle.ndx
    // gives "Rifle".
    std::vector<std::string> ShownWeapons() const {
        std::vector<std::string> names;
        for (const WeaponResource* w : customize_->GetShownWeapons()) {
            names.push_back(w->GetKey().ToString());
        }
        return names;
    }
    std::vector<std::string> ShownEquipment() const {
        std::vector<std::string> names;
        for (const EquipResource* e : customize_->GetShownEquipment()) {
            // The row that empties a slot is a null pointer in this list, so it must be tested
            // before its key is read; it appears as "none" here.
            names.push_back(e != nullptr ? e->GetKey().ToString() : "none");
        }
        return names;
    }
    MenuLayer* Top() { return kit_.Layer("Top"); }

    // Members are built from top to bottom and destroyed in reverse. inGame_ comes first and so is
    // in force for the whole life of the others; customize_ comes last and so goes before the
    // table, the menu and the resource manager it was given.
    datatest::InDir inGame_{fronttest::GameFixture()};
    datatest::CapturedLog log_;
    ResourceManager resources_;
    SaveFixture fixture_;
    PageKit kit_{fronttest::kSelectMenuXml, {"Top", "Page", "Cell"}};
    std::unique_ptr<TechnologyTable> technology_;
    std::unique_ptr<SelectCustomize> customize_;
};

// GetWeapons returns what was loaded for one slot, not the rows of a page: the third main weapon
// counted here is the one that the weapon page offers only after the all clear.
TEST_F(SelectCustomizeTest, ListsInFileOrderWithoutTheFilesThatDoNotLoad) {
    Load(SaveState());
    ASSERT_EQ(customize_->GetWeapons(0).size(), 3u);  // the empty Path is skipped
    EXPECT_EQ(customize_->GetWeapons(0)[1]->GetPath(), kCannon);
    EXPECT_EQ(customize_->GetWeapons(1).size(), 1u);
    EXPECT_EQ(customize_->GetWeapons(2).size(), 1u);  // Missing.ndx is left out
    EXPECT_EQ(customize_->GetEquipment().size(), 3u);
    // Lookups go by key, not by path. The missile belongs to the side slot and is still found, so
    // the search is not limited to the main list; an unknown key, or an equipment lookup with a
    // weapon's key, gives null.
    ASSERT_NE(customize_->FindWeaponData("Missile"), nullptr);
    EXPECT_EQ(customize_->FindWeaponData("Missile")->GetParam().name, "Missile");
    EXPECT_EQ(customize_->FindWeaponData("Nothing"), nullptr);
    ASSERT_NE(customize_->FindEquipData("Scope"), nullptr);
    EXPECT_EQ(customize_->FindEquipData("Rifle"), nullptr);
}

// A slot's name and icon are on bones, its help on the menu object of the same name. Equip2 was
// left out of the save, so it must show the "----" text, the "Blank" piece and the help for
// nothing equipped.
TEST_F(SelectCustomizeTest, TheSlotsShowTheSavedLoadout) {
    Load(Loadout(kCannon, kArmor));
    EXPECT_EQ(PageKit::Text(Top(), "MainText"), "Cannon");
    EXPECT_EQ(PageKit::Piece(Top(), "MainIcon"), "CannonIc");
    EXPECT_EQ(PageKit::Help(Top(), "Main"), "Heavy shells.");
    EXPECT_EQ(PageKit::Text(Top(), "SideText"), "Missile");
    EXPECT_EQ(PageKit::Text(Top(), "Equip1Text"), "Armor");
    EXPECT_EQ(PageKit::Piece(Top(), "Equip1Icon"), "ArmorIc");
    EXPECT_EQ(PageKit::Help(Top(), "Equip1"), "Takes hits.");
    EXPECT_EQ(PageKit::Text(Top(), "Equip2Text"), "----");
    EXPECT_EQ(PageKit::Piece(Top(), "Equip2Icon"), "Blank");
    EXPECT_EQ(PageKit::Help(Top(), "Equip2"), customizetext::NothingEquipped);
}

TEST_F(SelectCustomizeTest, AnEmptySlotShowsEmptyAndFliesEmpty) {
    Load(Loadout(""));
    // Not the list's first weapon: that would be shown but never flown.
    EXPECT_EQ(PageKit::Text(Top(), "MainText"), "----");
    EXPECT_EQ(PageKit::Piece(Top(), "MainIcon"), "Blank");
    EXPECT_EQ(PageKit::Help(Top(), "Main"), customizetext::NothingEquipped);
    EXPECT_EQ(PageKit::Text(Top(), "PodText"), "----");
    EXPECT_EQ(customize_->GetLoadout().main, "");
    EXPECT_EQ(customize_->GetLoadout().pod, "");
}

TEST_F(SelectCustomizeTest, ASavedItemNoLongerListedIsDroppedSoNothingFliesUnseen) {
    // Two of these paths are in no list and the third is, which shows that items are dropped slot
    // by slot: main and slot1 become empty strings while the scope and the missile stay. The
    // loadout itself must be cleared, not only the text on "Top".
    Load(Loadout("Data/Weapon/Old.ndx", "Data/Equip/Old.ndx", kScope));
    EXPECT_EQ(customize_->GetLoadout().main, "");
    EXPECT_EQ(customize_->GetLoadout().slot1, "");
    EXPECT_EQ(customize_->GetLoadout().slot2, kScope);
    EXPECT_EQ(customize_->GetLoadout().side, kMissile);
    EXPECT_EQ(PageKit::Text(Top(), "MainText"), "----");
    EXPECT_EQ(PageKit::Text(Top(), "Equip1Text"), "----");
    EXPECT_EQ(PageKit::Text(Top(), "Equip2Text"), "Scope");
}

TEST_F(SelectCustomizeTest, TheWeaponPageOffersOnlyUnlockedWeapons) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> technology;
        bool allClear;
        std::vector<std::string> shown;
    } cases[] = {
        {"no technology", {}, false, {"Rifle"}},
        {"Metal 1 unlocks the cannon", {{"Metal", 1}}, false, {"Rifle", "Cannon"}},
        {"a hidden weapon waits for the all clear", {{"Metal", 2}, {"Mech", 1}}, false, {"Rifle", "Cannon"}},
        {"all cleared", {{"Metal", 2}, {"Mech", 1}}, true, {"Rifle", "Cannon", "Secret"}},
    };
    // The last two cases have the same technology levels and differ only in allClear, so the
    // secret weapon's absence in the third comes from its being hidden and not from a missing
    // level.
    for (const Case& c : cases) {
        SaveState state = Loadout(kRifle);
        state.technology = c.technology;
        state.allClear = c.allClear;
        Load(state);
        MenuLayer* page = kit_.Open("Weapon");
        customize_->OpenWeaponPage(page, "Main");
        EXPECT_EQ(ShownWeapons(), c.shown) << c.what;
        EXPECT_EQ(PageKit::List(page)->GetItemCount(), static_cast<int>(c.shown.size())) << c.what;
        // The menu outlives each pass while Load replaces the pages, so the layer is closed and a
        // frame played before the next case opens "Weapon" again.
        kit_.menu->CloseLayer("Weapon");
        kit_.Frame();
    }
}

TEST_F(SelectCustomizeTest, TheWeaponPageShowsTheSlotsWeaponAndItsDetail) {
    SaveState state = Loadout(kCannon);
    // Metal 1 unlocks the cannon and gives the rows Rifle and Cannon. The saved weapon is then at
    // index 1, so a list left at index 0 would be noticed.
    state.technology = {{"Metal", 1}};
    Load(state);
    MenuLayer* page = kit_.Open("Weapon");
    // Discards whatever opening the layer reported, so that the next Take covers OpenWeaponPage
    // alone.
    kit_.listener.Take();
    customize_->OpenWeaponPage(page, "Main");
    EXPECT_EQ(PageKit::Text(page, "Title"), "Main Weapon");
    EXPECT_EQ(PageKit::ItemText(page, 0, "Name"), "Rifle");
    EXPECT_EQ(PageKit::ItemPiece(page, 1, "Icon"), "CannonIc");
    EXPECT_EQ(PageKit::List(page)->GetIndex(), 1);
    // Setting the index is no move of the player's: nothing is reported.
    EXPECT_EQ(kit_.listener.Take(), std::vector<std::string>{});
    EXPECT_EQ(PageKit::Text(page, "Name"), "Cannon");
    EXPECT_EQ(PageKit::Piece(page, "Icon"), "CannonIc");
    EXPECT_EQ(PageKit::Text(page, "Power"), "80");
    EXPECT_EQ(PageKit::Text(page, "Ammo"), "8");
    EXPECT_EQ(PageKit::Text(page, "Range"), "900");
    EXPECT_EQ(PageKit::Text(page, "Lock"), "None");
    EXPECT_EQ(PageKit::Text(page, "CodeName"), "W-02");
    EXPECT_EQ(PageKit::Text(page, "Detail"), "A slow cannon.");
    EXPECT_EQ(PageKit::Piece(page, "Photo"), "Cannon");

    // The same layer is filled again for another slot without being closed, so title, detail and
    // slot number must all follow. Slot numbers are 0 for main and 1 for side, the same as
    // GetWeapons takes.
    customize_->OpenWeaponPage(page, "Side");
    EXPECT_EQ(customize_->GetWeaponSlot(), 1);
    EXPECT_EQ(PageKit::Text(page, "Title"), "Side Weapon");
    EXPECT_EQ(PageKit::Text(page, "Range"), "750");  // the lock's reach
    EXPECT_EQ(PageKit::Text(page, "Lock"), "Air");
    // A name that is no slot edits "Main".
    customize_->OpenWeaponPage(page, "Start");
    EXPECT_EQ(customize_->GetWeaponSlot(), 0);
}

TEST_F(SelectCustomizeTest, MovingTheListPutsTheWeaponIntoTheSlotAtOnce) {
    SaveState state = Loadout("");
    state.technology = {{"Metal", 1}};
    Load(state);
    MenuLayer* page = kit_.Open("Weapon");
    customize_->OpenWeaponPage(page, "Main");
    // The cursor rests on the first row, but the empty slot stays empty until the player moves.
    EXPECT_EQ(PageKit::List(page)->GetIndex(), 0);
    EXPECT_EQ(PageKit::Text(page, "Name"), "----");
    EXPECT_EQ(customize_->GetLoadout().main, "");
    // The row is passed in directly; the test does not move the list itself. This one call has to
    // change three places: the loadout, the detail on the page and the slot on "Top".
    customize_->SelectWeapon(page, 1);
    EXPECT_EQ(customize_->GetLoadout().main, kCannon);
    EXPECT_EQ(PageKit::Text(page, "Name"), "Cannon");
    EXPECT_EQ(PageKit::Text(Top(), "MainText"), "Cannon");
    customize_->SelectWeapon(page, 0);
    EXPECT_EQ(customize_->GetLoadout().main, kRifle);
    EXPECT_EQ(PageKit::Text(Top(), "MainText"), "Rifle");
    // A row that is not offered changes nothing.
    customize_->SelectWeapon(page, 2);
    // With two rows the valid range is 0 to 1: 2 is the first row past the end and -1 lies before
    // the start.
    customize_->SelectWeapon(page, -1);
    EXPECT_EQ(customize_->GetLoadout().main, kRifle);
}

TEST_F(SelectCustomizeTest, AnEmptyWeaponListChangesNothing) {
    Load(Loadout(kRifle));
    TechnologyTable none(fixture_.save);  // never loaded: nothing is unlocked
    // A second set of pages is loaded over the same "Top" layer and save. The saved rifle survives
    // although it is not unlocked: the technology decides which rows a page offers, not whether a
    // listed item may stay in the loadout.
    SelectCustomize customize(&none, resources_);
    customize.Load(Top(), fixture_.save.GetCustomize());
    MenuLayer* page = kit_.Open("Weapon");
    customize.OpenWeaponPage(page, "Main");
    EXPECT_TRUE(customize.GetShownWeapons().empty());
    EXPECT_EQ(PageKit::List(page)->GetItemCount(), 0);
    // With no rows even 0 is out of range, so the slot must keep its weapon instead of being
    // emptied.
    customize.SelectWeapon(page, 0);
    EXPECT_EQ(customize.GetLoadout().main, kRifle);
}

TEST_F(SelectCustomizeTest, TheEquipmentPageOffersNoneFirstAndNotTheOtherSlotsItem) {
    SaveState state = Loadout(kRifle, kArmor, kScope);
    state.technology = {{"Mech", 1}};
    Load(state);
    MenuLayer* page = kit_.Open("Equip");
    // The armor in the other slot is withheld, while the scope in the slot being edited stays on
    // offer. Row 0 is the empty choice and shifts the rest by one: Booster is row 1 and Scope row
    // 2, where the list must stand.
    customize_->OpenEquipPage(page, "Equip2");
    EXPECT_EQ(customize_->GetEquipSlot(), 1);
    EXPECT_EQ(ShownEquipment(), (std::vector<std::string>{"none", "Booster", "Scope"}));
    EXPECT_EQ(PageKit::ItemText(page, 0, "Name"), "----");
    EXPECT_EQ(PageKit::ItemPiece(page, 0, "Icon"), "Blank");
    EXPECT_EQ(PageKit::ItemText(page, 2, "Name"), "Scope");
    EXPECT_EQ(PageKit::List(page)->GetIndex(), 2);
    EXPECT_EQ(PageKit::Text(page, "Name"), "Scope");
    EXPECT_EQ(PageKit::Text(page, "Part"), "Cockpit");
    EXPECT_EQ(PageKit::Text(page, "Type"), "Range");
    EXPECT_EQ(PageKit::Text(page, "Rise"), "+15%");
    EXPECT_EQ(PageKit::Text(page, "CodeName"), "E-03");
    EXPECT_EQ(PageKit::Text(page, "Detail"), "Sees far.");  // the help when there is no detail

    // With the slots exchanged the scope is withheld and the armor returns. The SelectEquip calls
    // below use these rows: 0 is none, 1 Armor, 2 Booster, and 3 is past the end.
    customize_->OpenEquipPage(page, "Equip1");
    EXPECT_EQ(ShownEquipment(), (std::vector<std::string>{"none", "Armor", "Booster"}));
    EXPECT_EQ(PageKit::List(page)->GetIndex(), 1);
    // "none" empties the slot.
    customize_->SelectEquip(page, 0);
    EXPECT_EQ(customize_->GetLoadout().slot1, "");
    EXPECT_EQ(PageKit::Text(page, "Name"), "----");
    EXPECT_EQ(PageKit::Text(page, "Part"), "----");
    EXPECT_EQ(PageKit::Piece(page, "Icon"), "Blank");
    EXPECT_EQ(PageKit::Text(page, "Detail"), customizetext::NothingEquipped);
    EXPECT_EQ(PageKit::Text(Top(), "Equip1Text"), "----");
    customize_->SelectEquip(page, 2);
    EXPECT_EQ(customize_->GetLoadout().slot1, kBooster);
    EXPECT_EQ(PageKit::Text(Top(), "Equip1Text"), "Booster");
    customize_->SelectEquip(page, 3);  // not offered
    EXPECT_EQ(customize_->GetLoadout().slot1, kBooster);
}

TEST_F(SelectCustomizeTest, WithoutAMenuTheLoadoutStillLoads) {
    fixture_.Reset(Loadout(kRifle, kArmor));
    TechnologyTable technology(fixture_.save);
    technology.Load();
    SelectCustomize customize(&technology, resources_);
    // With no "Top" layer there is nothing to write to, yet the loadout must still be taken from
    // the save, and the page calls have to accept a null layer too.
    customize.Load(nullptr, fixture_.save.GetCustomize());
    customize.OpenWeaponPage(nullptr, "Main");
    customize.SelectWeapon(nullptr, 0);
    EXPECT_EQ(customize.GetLoadout().main, kRifle);
    EXPECT_EQ(customize.GetLoadout().slot1, kArmor);
}

}  // namespace
