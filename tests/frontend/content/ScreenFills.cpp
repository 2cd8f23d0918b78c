// Sample fills of the shipped screens, in the formats their scenes and pages use.
#include "tests/frontend/content/ScreenFills.h"

#include <string>

#include <cmath>
#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewManager.h"
#include "engine/system/System.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "frontend/debriefing/DebriefingManager.h"
#include "frontend/debriefing/DebriefingRadar.h"
#include "tests/frontend/content/Texts.h"
#include "world/mission/MissionRecords.h"

namespace screens {

namespace {

using Tolm::Color;
using Tolm::NameKey;

// Brings each menu screen to a fixed, repeatable state for a picture. The fills write constant
// sample tables straight into the bones and lists of a layer, and the functions taking a Driver
// decide when: they fill, open layers and run a set number of frames. Page screens build on the
// filled top layer, and the confirmation screens build on the screen before them. The debriefing
// differs in running the real manager and radar, which it hooks into the driver's frame. The
// pictures depend on the frame counts and on the table values, so changing either changes what is
// compared.
constexpr Color kWhite(0xFFFFFFFFu);
constexpr Color kPale(0xFFFFFFA0u);
constexpr Color kGrey(0xFF808080u);
constexpr Color kDimmed(0x60FFFFFFu);
constexpr Color kButtonGrey(0xFF808080u);

// One row of the mission list together with the texts of its detail pane. The code is also the
// piece name of both photos.
struct Mission {
    const char* code;
    const char* name;
    const char* area;
    const char* target;
    const char* detail;
    // Values from 0 to 2 index the marks and colours in FillMissions, so a larger grade would read
    // past those arrays.
    int grades[3];  // fuel, life, hit; -1: never flown
    bool cleared;
    // Replaces the three grade marks with the one word "Perfect".
    bool perfect;
};

// The order matters, because FillTop selects a mission by its index here. The rows cover a perfect
// mission, ordinary cleared ones and some never flown.
const Mission kMissions[] = {
    {"Tutorial",
     "Basic Flight Training",
     "Vesk Proving Ground",
     "Training drones",
     "Learn to fly, aim and fire before the war\nfinds you.",
     {2, 2, 1},
     true,
     false},
    {"M01",
     "Skyline Patrol",
     "Northern Air Corridor",
     "Scout squadron",
     "Syndicate scouts have crossed the border.\nIntercept them before they report our\npositions.",
     {2, 2, 2},
     true,
     true},
    {"M02",
     "Desert Storm Front",
     "Kharum Dunes",
     "Armoured column",
     "A column of tanks is moving on the oasis\nunder cover of a sandstorm. Break it up\nbefore it reaches the "
     "wells.\n\nThe storm "
     "limits sight: keep an eye\non the radar.",
     {1, 0, 1},
     true,
     false},
    {"M03", "Iron Tide", "Gulf of Serin", "Carrier group", "", {-1, -1, -1}, false, false},
    {"M04", "Neon Nightfall", "Port Calder", "Chaser wing", "", {-1, -1, -1}, false, false},
};

// Serves both weapons and equipment. The equipment fill does not read the key.
struct Item {
    const char* key;  // the file's base name: the weapon photo
    const char* name;
    const char* icon;
    const char* code;
    const char* detail;
    // The meaning depends on the table: power, ammo, range and lock for weapons; part, type and
    // rise for equipment. Equipment gives three values, which leaves the fourth null, so it must
    // not be printed.
    const char* stats[4];
};

// FillLoadout picks entries 0, 3 and 1 by position, so reordering the table changes the top layer
// as well as the weapon page.
const Item kMainWeapons[] = {
    {"Vulcan",
     "Vulcan Cannon",
     "IcVulcan",
     "VX-20 RAPTOR",
     "A six-barrelled rotary gun. Light rounds\nin a steady stream: it never runs dry\nfor long.",
     {"12", "999", "640", "Both"}},
    {"Spread", "Spread Gun", "IcSpread", "SG-5 FAN", "Five pellets in a fan.", {"8", "400", "420", "Air"}},
    {"Laser", "Pulse Laser", "IcLaser", "LX-1 LANCE", "A beam that pierces.", {"30", "120", "900", "Both"}},
    {"Railgun", "Rail Gun", "IcRail", "RG-9 NEEDLE", "", {"80", "40", "1200", "Grd"}},
};

const Item kEquipment[] = {
    {"Armor",
     "Armour Plating",
     "IcArmor",
     "AP-2 BULWARK",
     "Plates the hull: more life, a little\nmore weight.",
     {"Body", "Life", "+20%"}},
    {"Tank", "Drop Tank", "IcFuel", "FT-40", "", {"Body", "Fuel", "+30%"}},
    {"Booster", "Booster Engine", "IcBoost", "BE-7", "", {"Engine", "Speed", "+10%"}},
    {"Radar", "Long Radar", "IcRadar", "LR-3", "", {"Cockpit", "Radar", "+50%"}},
};

// These are bone names as well as labels. The colours, levels and costs below are parallel arrays
// in the same order.
const char* const kTechs[] = {"Metal", "Mech", "Chem", "Elec"};
const Color kTechColors[] = {Color(0xFFFFB4B4u), Color(0xFFFFFFB4u), Color(0xFFB4FFB4u), Color(0xFFB4B4FFu)};
const int kLevels[] = {2, 1, 3, 0};
const int kCosts[] = {12, 8, 30, 5};
constexpr int kMaxLevel = 5;
// Enough for Metal (12), Mech (8) and Elec (5) but not for Chem (30), so the technology page shows
// both states of its buttons.
constexpr int kMedals = 24;

// Reports a missing layer but still returns null, because ASSERT can't be used in a function
// returning a value. Callers therefore check the result themselves. Their ASSERT leaves only the
// function it stands in, so whoever called that one carries on.
MenuLayer* Layer(Driver& d, const char* name) {
    MenuLayer* layer = d.GetMenu().FindLayer(name);
    EXPECT_NE(layer, nullptr) << name;
    return layer;
}

// MissionSelector::Fill and ShowDetail.
void FillMissions(MenuLayer* top, int selected) {
    MenuObject* list = top->FindObject("MsnList");
    ASSERT_NE(list, nullptr);
    const int count = static_cast<int>(std::size(kMissions));
    list->SetItemCount(count);
    // Indexed by grade, like the colours below: 0 is "-", 1 is "s", 2 is "g".
    const char* marks[] = {"-", "s", "g"};
    const Color colors[] = {kGrey, Color(0xFFF0F0F0u), kPale};
    const char* bones[] = {"Fuel", "Life", "Hit"};
    for (int j = 0; j < count; ++j) {
        const Mission& m = kMissions[j];
        list->SetItemText(j, "Text", "%s", m.name);
        list->SetItemColor(j, "Text", m.cleared ? kPale : kWhite);
        for (int k = 0; k < 3; ++k) {
            const int g = m.grades[k];
            // The sign is tested before indexing, since -1 would read before the array. Grades {1,
            // 0, 1} print "s", "-", "s", while a perfect mission prints three empty texts.
            list->SetItemText(j, bones[k], "%s", m.perfect ? "" : (g < 0 ? "-" : marks[g]));
            list->SetItemColor(j, bones[k], g < 0 ? kGrey : colors[g]);
        }
        // Written for every row, with an empty text where the mission isn't perfect.
        list->SetItemText(j, "Perfect", "%s", m.perfect ? "Perfect" : "");
    }
    // The cursor and the detail pane take the same index, so they show the same mission. It must
    // lie within the table, as nothing checks it here.
    list->SetIndex(selected);
    const Mission& m = kMissions[selected];
    top->SetText("Name", "%s", m.name);
    top->SetText("Area", "%s", m.area);
    top->SetText("Target", "%s", m.target);
    top->SetText("Detail", "%s", m.detail);
    top->SetBonePiece("Photo1", m.code);
    top->SetBonePiece("Photo2", m.code);
    // Both photos use the same piece and differ only in the cell shown.
    top->SetBoneCellIndex("Photo1", 0);
    top->SetBoneCellIndex("Photo2", 1);
}

// SelectCustomize: the slots of the top layer; TechnologyPage::ShowLevels.
void FillLoadout(MenuLayer* top) {
    // The Side and Pod slots borrow entries from the main weapon table, as only a name and an icon
    // are needed.
    const Item* weapons[] = {&kMainWeapons[0], &kMainWeapons[3], &kMainWeapons[1]};
    const char* slots[] = {"Main", "Side", "Pod"};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = slots[i];
        // Bone names are built from the slot: "Main" gives "MainText" and "MainIcon".
        top->SetText((slot + "Text").c_str(), "%s", weapons[i]->name);
        top->SetBonePiece((slot + "Icon").c_str(), weapons[i]->icon);
    }
    top->SetText("Equip1Text", "%s", kEquipment[0].name);
    top->SetBonePiece("Equip1Icon", kEquipment[0].icon);
    // An empty slot is drawn as dashes with the "Blank" piece, the same way as the "none" row of
    // the equipment list.
    top->SetText("Equip2Text", "%s", "----");
    top->SetBonePiece("Equip2Icon", "Blank");
    for (int i = 0; i < 4; ++i) {
        top->SetText(kTechs[i], "%d", kLevels[i]);
    }
    top->SetText("Medal", "%d", kMedals);
}

// Selects index 2, the cleared mission with the longest detail text, which also contains a blank
// line. The other select screens call this first, so their pages open over a filled top layer.
void FillTop(Driver& d) {
    MenuLayer* top = Layer(d, "Top");
    ASSERT_NE(top, nullptr);
    FillMissions(top, 2);
    FillLoadout(top);
}

// SelectCustomize::OpenWeaponPage and the weapon detail.
void FillWeaponPage(MenuLayer* page, int selected) {
    page->SetText("Title", "%s", "Main Weapon");
    MenuObject* list = page->FindObject("List");
    ASSERT_NE(list, nullptr);
    const int count = static_cast<int>(std::size(kMainWeapons));
    list->SetItemCount(count);
    for (int k = 0; k < count; ++k) {
        list->SetItemText(k, "Name", "%s", kMainWeapons[k].name);
        list->SetItemPiece(k, "Icon", kMainWeapons[k].icon);
    }
    list->SetIndex(selected);
    // The detail half is read from the row the cursor is on, so the list and the details agree.
    const Item& w = kMainWeapons[selected];
    page->SetText("Name", "%s", w.name);
    page->SetBonePiece("Icon", w.icon);
    page->SetText("Power", "%s", w.stats[0]);
    page->SetText("Ammo", "%s", w.stats[1]);
    page->SetText("Range", "%s", w.stats[2]);
    page->SetText("Lock", "%s", w.stats[3]);
    page->SetText("CodeName", "%s", w.code);
    page->SetText("Detail", "%s", w.detail);
    // The photo goes by the key, not by the icon name: "Railgun" against "IcRail".
    page->SetBonePiece("Photo", w.key);
}

// SelectCustomize::OpenEquipPage and the equipment detail; entry 0 is "none".
void FillEquipPage(MenuLayer* page, int selected) {
    MenuObject* list = page->FindObject("List");
    ASSERT_NE(list, nullptr);
    // One more than the table for the "none" row: four items make five rows.
    const int count = static_cast<int>(std::size(kEquipment)) + 1;
    list->SetItemCount(count);
    list->SetItemText(0, "Name", "%s", "----");
    list->SetItemPiece(0, "Icon", "Blank");
    for (int k = 1; k < count; ++k) {
        // Row k shows entry k - 1, so row 1 is the armour plating.
        list->SetItemText(k, "Name", "%s", kEquipment[k - 1].name);
        list->SetItemPiece(k, "Icon", kEquipment[k - 1].icon);
    }
    list->SetIndex(selected);
    // Row 0 has no entry behind it, and selected - 1 would read before the table, so its details
    // are filled with dashes and the function returns here.
    if (selected == 0) {
        for (const char* bone : {"Name", "Part", "Type", "Rise", "CodeName"}) {
            page->SetText(bone, "%s", "----");
        }
        page->SetBonePiece("Icon", "Blank");
        page->SetText("Detail", "%s", screentext::NoEquipment);
        return;
    }
    const Item& e = kEquipment[selected - 1];
    page->SetText("Name", "%s", e.name);
    page->SetBonePiece("Icon", e.icon);
    page->SetText("Part", "%s", e.stats[0]);
    page->SetText("Type", "%s", e.stats[1]);
    // Values such as "+20%" contain a percent sign. Passing them as an argument to "%s" keeps that
    // sign from being read as part of a format.
    page->SetText("Rise", "%s", e.stats[2]);
    page->SetText("CodeName", "%s", e.code);
    page->SetText("Detail", "%s", e.detail);
}

// TechnologyPage::ShowTechPage and ShowUnlocks.
void FillTechPage(MenuLayer* page) {
    for (int i = 0; i < 4; ++i) {
        const std::string t = kTechs[i];
        // Runs from 0 up to and including the top level, so each technology has six pips. At level
        // 2, "Metal0" to "Metal2" are white and "Metal3" to "Metal5" dimmed; at level 0 the first
        // pip is still lit.
        for (int pip = 0; pip <= kMaxLevel; ++pip) {
            page->SetBoneColor((t + std::to_string(pip)).c_str(), pip <= kLevels[i] ? kWhite : kDimmed);
        }
        page->SetText(t.c_str(), "%d", kLevels[i]);
        page->SetText((t + "Nx").c_str(), "%d", kCosts[i]);
        // Needs both the medals and a level left to buy. Metal passes with 24 against 12, Chem
        // fails with 24 against 30. The button colour and the help text both follow this one flag.
        const bool affordable = kMedals >= kCosts[i] && kLevels[i] < kMaxLevel;
        page->SetBoneColor((t + "Up").c_str(), affordable ? kWhite : kButtonGrey);
        page->SetHelpText((t + "Up").c_str(), "%s", affordable ? screentext::TechHelp : screentext::TechShort);
    }
    page->SetText("Medal", "%d", kMedals);
    page->SetText("Total", "%d", 61);

    MenuObject* list = page->FindObject("List");
    ASSERT_NE(list, nullptr);
    struct Unlock {
        const char* icon;
        const char* name;
        // The level needed of each technology, in the order of kTechs; -1 means that it isn't
        // needed. {3, -1, -1, 2} asks for Metal 3 and Elec 2.
        int need[4];
        bool unlocked;
        bool hidden;
    };
    // One row open, one still locked but named, and one with its name and icon masked.
    const Unlock unlocks[] = {
        {"IcLaser", "Pulse Laser", {3, -1, -1, 2}, true, false},
        {"IcCool", "Heat Sink", {3, 1, -1, -1}, false, false},
        {"Hide", "??????", {3, -1, 2, -1}, false, true},
    };
    list->SetItemCount(3);
    for (int k = 0; k < 3; ++k) {
        const Unlock& u = unlocks[k];
        list->SetItemPiece(k, "Icon", u.icon);
        list->SetItemText(k, "Name", "%s", u.name);
        list->SetItemColor(k, "Name", u.unlocked ? kWhite : kGrey);
        for (int i = 0; i < 4; ++i) {
            const std::string t = kTechs[i];
            // A technology that isn't needed keeps its column, with dashes for the number and a
            // dimmed icon.
            if (u.need[i] < 0) {
                list->SetItemText(k, t.c_str(), "--");
                list->SetItemColor(k, (t + "Icon").c_str(), kDimmed);
            } else {
                list->SetItemText(k, t.c_str(), "%d", u.need[i]);
                list->SetItemColor(k, (t + "Icon").c_str(), kWhite);
            }
        }
    }
    page->SetText("Dev", "%d", 3);
    page->SetBonePiece("DevIcon", "Metal");
    page->SetBoneColor("DevIcon", kTechColors[0]);
}

// TechnologyPage::ShowConfirm for Metal.
void FillConfirm(MenuLayer* page) {
    page->SetBoneColor("Icon", kTechColors[0]);
    page->SetBoneColor("Level", kTechColors[0]);
    page->SetBonePiece("Icon", "Metal");
    // The level being bought, not the one held: Metal goes from 2 to 3.
    page->SetText("Level", "%d", kLevels[0] + 1);
    page->SetText("Medal", "%d", kMedals);
    page->SetText("Use", "%d", kCosts[0]);
    // 24 medals less 12 leaves 12. The sample cost must stay within the medals, or this would
    // print a negative number.
    page->SetText("Result", "%d", kMedals - kCosts[0]);
}

// A flight of 1200 frames over rolling ground: the craft's track, radar contacts, shots and kills.
void FillReplay(MissionEvaluation& e) {
    // One slot for each frame, indexed by the frame number. A slot can hold several events, and
    // the craft's position is pushed first in each.
    e.replay.resize(1200);
    for (int f = 0; f < 1200; ++f) {
        auto& frame = e.replay[static_cast<size_t>(f)];
        // A steady 12 units a frame, which takes the craft from 0 to 14388 at the last frame.
        const float x = 12.0f * static_cast<float>(f);
        // Two sines of different length make the hills uneven. The result stays between 1190 and
        // 1810 while the craft stays between 440 and 960, so the two tracks never cross.
        const float ground = 1500.0f + 220.0f * std::sin(x * 0.0011f) + 90.0f * std::sin(x * 0.0043f);
        frame.push_back({ReplayEvent::PlayerPosition, x, 700.0f + 260.0f * std::sin(x * 0.0009f)});
        if (f % 3 == 0) {
            frame.push_back({ReplayEvent::RadarGround, x + 900.0f, ground});
        }
        // Contacts come in bursts: frames 0, 2, 4, 6 and 8 of every 40, then nothing.
        if (f % 40 < 10 && f % 2 == 0) {
            // The base moves on by 3000 every 250 frames, exactly the distance the craft covers in
            // that time. Each group therefore starts 2400 ahead and is overtaken before the next
            // one appears: at frame 249 the craft is at 2988 and the group's base at 2400.
            const float ex = 3000.0f * std::floor(static_cast<float>(f) / 250.0f) + 2400.0f;
            frame.push_back({ReplayEvent::RadarEnemy, ex + static_cast<float>(f % 40) * 6.0f,
                             600.0f + static_cast<float>(f % 7) * 40.0f});
        }
        if (f % 50 == 7) {
            // Placed 60 less than the ground value of the same frame, so these contacts follow the
            // hills.
            frame.push_back({ReplayEvent::RadarObject, x + 1300.0f, ground - 60.0f});
        }
        if (f % 9 == 0) {
            // Repeats the height formula of the craft's position, so that attacks stay level with
            // the craft. Change both together.
            frame.push_back({ReplayEvent::PlayerAttack, x + 200.0f, 700.0f + 260.0f * std::sin(x * 0.0009f)});
        }
        if (f % 33 == 5) {
            frame.push_back({ReplayEvent::Shot, x + 700.0f, 640.0f});
        }
        // Five times in the flight: frames 200, 440, 680, 920 and 1160.
        if (f % 240 == 200) {
            frame.push_back({ReplayEvent::UnitDestroyed, x + 400.0f, 660.0f});
        }
    }
    // Matches the number of slots made above.
    e.frames = 1200;
}

}  // namespace

// Needs no fill: the menu plays by itself from its start, and only the frame count picks the
// moment. The test steps once more before taking the picture, here and for the other screens.
void OpeningPrologue(Driver& d) {
    d.Frames(120);  // the first line of the prologue
}

// The same menu as the prologue, only later in its run.
void OpeningLogo(Driver& d) {
    d.Frames(660);  // the logo has settled
}

void Title(Driver& d) {
    d.Frames(150);  // opened, the help typed, the craft crossing
}

void SelectTop(Driver& d) {
    FillTop(d);
    d.Frames(40);
}

// Opens the page, gives it two frames, then looks it up and fills it. The last forty frames run
// with the sample values in place. The equipment, technology and confirmation pages keep the same
// order.
void SelectWeapon(Driver& d) {
    FillTop(d);
    d.Frames(20);
    d.GetMenu().OpenLayer("Weapon");
    d.Frames(2);
    MenuLayer* page = Layer(d, "Weapon");
    ASSERT_NE(page, nullptr);
    FillWeaponPage(page, 0);
    d.Frames(40);
}

void SelectEquip(Driver& d) {
    FillTop(d);
    d.Frames(20);
    d.GetMenu().OpenLayer("Equip");
    d.Frames(2);
    MenuLayer* page = Layer(d, "Equip");
    ASSERT_NE(page, nullptr);
    // Row 1 is the first real entry, since row 0 is "none".
    FillEquipPage(page, 1);
    d.Frames(40);
}

void SelectTech(Driver& d) {
    FillTop(d);
    d.Frames(20);
    d.GetMenu().OpenLayer("Tech");
    d.Frames(2);
    MenuLayer* page = Layer(d, "Tech");
    ASSERT_NE(page, nullptr);
    FillTechPage(page);
    d.Frames(40);
}

// Starts from the finished technology page, so the confirmation opens on top of it and shows the
// same Metal level, cost and medals.
void SelectTechConf(Driver& d) {
    SelectTech(d);
    d.GetMenu().OpenLayer("TechConf");
    d.Frames(2);
    MenuLayer* page = Layer(d, "TechConf");
    ASSERT_NE(page, nullptr);
    FillConfirm(page);
    d.Frames(40);
}

void Debriefing(Driver& d) {
    struct Scene {
        // Declared first and so destroyed last: the manager and the radar are both set up with a
        // pointer to it.
        MissionResult result;
        DebriefingManager manager;
        DebriefingRadar radar;
    };
    // Shared with the two hooks below, because they still run after this function has returned.
    // The scene lives until the driver's hooks are cleared.
    auto scene = std::make_shared<Scene>();
    MissionResult& r = scene->result;
    r.missionPath = "Data/Mission/M02.ndx";
    r.cleared = true;
    MissionEvaluation& e = r.evaluation;
    e.fuelRate = 0.624f;
    e.lifeRate = 0.875f;
    e.hitRate = 0.713f;
    e.fuelGrade = 1;
    e.lifeGrade = 2;
    e.hitGrade = 1;
    e.achievement = 4;
    FillReplay(e);
    r.achieveMedals = 5;
    r.fuelMedals = 1;
    r.lifeMedals = 3;
    r.hitMedals = 1;
    // The sum of the four lines above: 5 + 1 + 3 + 1.
    r.totalMedals = 10;
    MenuLayer* layer = d.GetMenu().GetTopLayer();
    ASSERT_NE(layer, nullptr);
    // A mission list from the fixtures, so the shipped list can change without changing this
    // picture.
    const std::string list =
        std::string(std::getenv("VESKARO_SOURCE_DIR")) + "/tests/frontend/content/fixtures/MissionList.ndx";
    scene->manager.Setup(layer, &r, 34, list.c_str());
    scene->radar.Setup(layer, &r);
    // Runs after the menu's update and before its draw. The layer is looked up afresh each frame,
    // and the radar isn't stepped when there is none. The driver is held by reference and must
    // outlive the hook.
    d.afterUpdate = [scene, &d] {
        if (MenuLayer* top = d.GetMenu().GetTopLayer()) {
            scene->radar.Step(top);
        }
    };
    // Runs after the menu has drawn, so the radar is drawn after the layer it belongs to.
    d.afterDraw = [scene] { scene->radar.Draw(); };
    // Twenty frames with the hooks in place before playback is switched on.
    d.Frames(20);
    scene->radar.SetPlaying(true);  // the layer's "Play"
    scene->radar.SetSpeed(10);
    d.Frames(90);
}

void Ending(Driver& d) {
    d.Frames(700);  // the credits half way, the craft small against the sun
}

// The same menu as the ending above, run further.
void EndingLogo(Driver& d) {
    d.Frames(1800);
}

void Pause(Driver& d) {
    d.GetMenu().OpenLayer("Main");  // the pause key
    d.Frames(40);
}

// Goes on from the open pause menu. The key press only moves the cursor; the confirmation layer is
// opened by the direct call below.
void PauseConfirm(Driver& d) {
    Pause(d);
    d.Input().menuKeys[0] = false;  // Ok on "Retire"? The cursor starts on "Resume": down first
    d.Input().Press(3);
    d.Frames(2);
    d.GetMenu().OpenLayer("Confirm");
    d.Frames(30);
}

namespace {

// PlayerIndicator::Update with a full craft: ammunition, names, icons, fuel, lamps, part lives.
void FillHud(Menu& menu, float fuel) {
    MenuLayer* fe = menu.FindLayer("Main");
    ASSERT_NE(fe, nullptr);
    const char* ammo[] = {"Main", "Side", "Pod"};
    const char* names[] = {"Vulcan Cannon", "Homing Missile", "Bombs"};
    const char* icons[] = {"IcVulcan", "IcHoming", "IcBomb"};
    // The zero for the pod brings out the red ammunition colour, while the other two slots stay
    // white.
    const int rounds[] = {999, 12, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string slot = ammo[i];
        fe->SetText(ammo[i], "%d", rounds[i]);
        fe->SetBoneColor(ammo[i], rounds[i] > 0 ? kWhite : Color(0xFFFF0000u));
        fe->SetText((slot + "Text").c_str(), "%s", names[i]);
        fe->SetBonePiece((slot + "Icon").c_str(), icons[i]);
    }
    fe->SetText("Equip1", "%s", "Armour Plating");
    fe->SetBonePiece("Equip1Icon", "IcArmor");
    fe->SetText("Equip2", "%s", "----");
    fe->SetBonePiece("Equip2Icon", "Blank");
    // Rounded up, so that any fuel left shows at least 1%, and 0% means empty. 0.62 prints as
    // "62%".
    fe->SetText("Fuel", "%.0f%%", static_cast<double>(std::ceil(fuel * 100.0f)));
    // Exactly a quarter still counts as enough. The two HUD screens use 0.62 and 0.18, one on each
    // side of this limit.
    fe->SetBoneColor("Fuel", fuel >= 0.25f ? kWhite : Color(0xFFFFFF00u));
    fe->SetBoneScale("FuelBar", 1.0f, fuel);
    // Follows the fuel only up to a quarter. At 0.62 this bar stays at 0.25 under a longer main
    // bar; at 0.18 both have the same length.
    fe->SetBoneScale("FuelBarR", 1.0f, std::min(fuel, 0.25f));
    fe->SetText("ErrWep", "%s", "OK");
    fe->SetText("ErrCom", "%s", "OK");
    fe->SetText("ErrEng", "%s", "NG");
    fe->SetBoneColor("ErrEng", Color(0xFFFF0000u));
    MenuLayer* body = menu.FindLayer("Body");
    ASSERT_NE(body, nullptr);
    body->SetBoneColor("Body", Color::FromRGBA(64, 255, 128));
    body->SetBoneColor("Engine", Color::FromRGBA(128, 0, 0));
    body->SetBoneColor("Front", Color::FromRGBA(160, 192, 64));
    body->SetBoneColor("Cockpit", Color::FromRGBA(64, 255, 128));
    MenuLayer* radar = menu.FindLayer("Radar");
    ASSERT_NE(radar, nullptr);
    // Angles are given as a part of a full turn: 300 degrees is about 0.83.
    radar->SetSpin("Sweep", 300.0f / 360.0f);
    radar->SetSpin("Aim", 20.0f / 360.0f);
}

// The cameras the HUD's views show (empty: there is no world here).
void AddCameras() {
    Tolm::ViewManager* views = Tolm::System::GetGraphics()->GetViewManager();
    views->AddSubView("FE", 368.0f, 276.0f);
    views->AddSubView("Event", 320.0f, 240.0f);
}

}  // namespace

// Adds the views before the first frame runs, then fills the layers once the menu has had thirty
// frames.
void Hud(Driver& d) {
    AddCameras();
    d.Frames(30);
    FillHud(d.GetMenu(), 0.62f);
    d.Frames(2);
}

// The low fuel case, with the long range animation and the camera layer both started after the
// fill, and thirty frames for them to play.
void HudLongRange(Driver& d) {
    AddCameras();
    d.Frames(30);
    FillHud(d.GetMenu(), 0.18f);
    MenuLayer* fe = d.GetMenu().FindLayer("Main");
    ASSERT_NE(fe, nullptr);
    fe->PlayAnime("LongOpen", 10);    // PlayerIndicator::SetLongRange (on)
    d.GetMenu().OpenLayer("Camera");  // PlayerIndicator::FollowUnit
    d.Frames(30);
}

}  // namespace screens
