// The player's HUD: its panels from a scripted mission state, the life and fuel colours, the Event view's
// follow, and drawing around the pause.
#include <gtest/gtest.h>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/system/System.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSprite.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackManager.h"
#include "world/camera/CameraManager.h"
#include "world/core/WorldPause.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerHud.h"
#include "world/player/PlayerRadar.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"

namespace {

using playertest::Flight;
using Tolm::Color;
using Tolm::NameKey;

// The panel tests compare bone colours with these by EXPECT_EQ, so a shade that is only close
// fails. Only the life colour cases allow a channel to be one off.
const Color kWhite = Color::FromRGBA(255, 255, 255, 255);
const Color kRed = Color::FromRGBA(255, 0, 0, 255);
const Color kYellow = Color::FromRGBA(255, 255, 0, 255);
const Color kDarkRed = Color::FromRGBA(128, 0, 0, 255);
const Color kGreen = Color::FromRGBA(64, 255, 128, 255);

// Gives null when the layer is not open. Text and BoneColor use the result unchecked, so a test
// must have the layer open before it reads a bone.
MenuSprite* LayerSprite(Flight& f, const char* layer) {
    MenuLayer* open = f.GetPlayer()->GetIndicator()->FindOpenLayer(NameKey(layer));
    return open != nullptr ? open->GetSprite() : nullptr;
}

std::string Text(Flight& f, const char* bone) {
    return LayerSprite(f, "Hud")->GetBoneText(NameKey(bone));
}

Color BoneColor(Flight& f, const char* layer, const char* bone) {
    return LayerSprite(f, layer)->GetBoneColor(NameKey(bone));
}

// Draw items the player queues now (the harness's frame has emptied the list).
size_t PlayerDrawItems(Flight& f) {
    // Layers 0 and 1 are counted before and after the draw and subtracted, so items already queued
    // do not matter. The drawn items stay in the list, and items put in any other layer would not
    // be counted.
    Tolm::DrawList* list = Tolm::System::GetGraphics()->GetDrawList();
    const size_t before = list->GetLayer(0).size() + list->GetLayer(1).size();
    f.GetPlayer()->Draw();
    return list->GetLayer(0).size() + list->GetLayer(1).size() - before;
}

TEST(PlayerHud, ThePanelsShowTheMissionsState) {
    CustomizeSlots slots;
    slots.main = "Data/Weapon/Gun.xml";
    slots.side = "Data/Weapon/Rocket.xml";
    slots.pod = "Data/Weapon/Empty.xml";
    slots.slot2 = "Data/Equip/Booster.xml";
    Flight f;
    ASSERT_TRUE(f.Start(slots));
    ASSERT_NE(f.GetPlayer()->GetIndicator()->GetMenu(), nullptr);
    ASSERT_NE(LayerSprite(f, "Hud"), nullptr);
    ASSERT_NE(LayerSprite(f, "Body"), nullptr);
    f.Steps(5, {.bits = BitMask(kBitMain)});
    // The HUD updates before the craft acts within a frame. This extra frame without input lets
    // the panels show the ammo left after the last frame of fire.
    f.Step();
    EXPECT_EQ(Text(f, "Main"), "45");
    EXPECT_EQ(BoneColor(f, "Hud", "Main"), kWhite);
    EXPECT_EQ(Text(f, "MainText"), "Gun");
    EXPECT_EQ(Text(f, "Side"), "2");
    EXPECT_EQ(Text(f, "SideText"), "Rocket");
    EXPECT_EQ(Text(f, "Pod"), "0");  // no rounds: red
    EXPECT_EQ(BoneColor(f, "Hud", "Pod"), kRed);
    // Only the second slot is equipped: its item shows in the first row.
    EXPECT_EQ(Text(f, "Equip1"), "Booster");
    EXPECT_EQ(Text(f, "Equip2"), "----");
    EXPECT_EQ(Text(f, "Fuel"), "100%");
    EXPECT_EQ(BoneColor(f, "Hud", "Fuel"), kWhite);
    for (const char* lamp : {"ErrWep", "ErrCom", "ErrEng"}) {
        EXPECT_EQ(Text(f, lamp), "OK") << lamp;
        EXPECT_EQ(BoneColor(f, "Hud", lamp), kWhite) << lamp;
    }
    EXPECT_EQ(BoneColor(f, "Body", "Body"), kGreen);

    // Front destroyed, Engine at half life.
    Unit* craft = f.Craft();
    // The two hits separate the readouts: a destroyed part turns its lamp to NG, while a part at
    // 25 of 50 life changes only its colour on the Body layer and its lamp stays OK.
    craft->FindPart(NameKey("Front"))->ApplyDamage(NameKey(), 40.0f, {}, 0.0f, {}, false);
    craft->FindPart(NameKey("Engine"))->ApplyDamage(NameKey(), 25.0f, {}, 0.0f, {}, false);
    f.Step();
    EXPECT_EQ(Text(f, "ErrWep"), "NG");
    EXPECT_EQ(BoneColor(f, "Hud", "ErrWep"), kRed);
    EXPECT_EQ(Text(f, "ErrEng"), "OK");
    EXPECT_EQ(BoneColor(f, "Body", "Front"), kDarkRed);
    EXPECT_EQ(BoneColor(f, "Body", "Engine"), PlayerIndicator::LifeColor(25.0f, 50.0f));
    // A part that was not hit keeps its full colour, so damage to Front and Engine must not spread
    // to the other bones.
    EXPECT_EQ(BoneColor(f, "Body", "Cockpit"), kGreen);
}

TEST(PlayerHud, LifeColoursRunFromOrangeToGreenAndNeverDivideByAZeroLife) {
    struct Case {
        float life;
        float maxLife;
        Color want;
    };
    // Half way between kGreen and an orange of about 255,128,0: red (255 + 64) / 2 = 159.5, green
    // (128 + 255) / 2 = 191.5, blue 64. The tolerance of 1 below absorbs the rounding.
    const Color half = Color::FromRGBA(160, 192, 64, 255);
    // Zero or negative life gives dark red, not the orange end of the run. With a maximum of 0
    // there is no ratio to take, so the life alone decides: 0 is dark red and 7 counts as full.
    for (const Case& c : {Case{100, 100, kGreen}, Case{50, 100, half}, Case{0, 100, kDarkRed}, Case{-5, 100, kDarkRed},
                          Case{0, 0, kDarkRed}, Case{7, 0, kGreen}}) {
        const Color got = PlayerIndicator::LifeColor(c.life, c.maxLife);
        EXPECT_NEAR(got.Red(), c.want.Red(), 1) << c.life << "/" << c.maxLife;
        EXPECT_NEAR(got.Green(), c.want.Green(), 1) << c.life << "/" << c.maxLife;
        EXPECT_NEAR(got.Blue(), c.want.Blue(), 1) << c.life << "/" << c.maxLife;
        EXPECT_EQ(got.Alpha(), 255);
    }
}

// The Burner's part "Engine" has no Life: it shows dark red, not a colour of 0 / 0.
TEST(PlayerHud, APartWithoutLifeShowsDarkRed) {
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Burner.xml"));
    f.Steps(2);
    EXPECT_EQ(BoneColor(f, "Body", "Engine"), kDarkRed);
    EXPECT_EQ(BoneColor(f, "Body", "Body"), kGreen);
}

// The Burner craft burns one of its 1000 units of fuel a frame.
TEST(PlayerHud, TheFuelGaugeRoundsUpAndTurnsYellowThenRed) {
    struct Case {
        float ratio;
        const char* text;
        Color color;
    };
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Burner.xml"));
    PlayerIndicator* hud = f.GetPlayer()->GetIndicator();
    // One flight runs through all the cases without refuelling, so the ratios must fall from case
    // to case. The limits belong to the lower band: exactly 0.2 is already yellow and exactly 0.1
    // already red. 0.004 is 0.4 percent and rounds up to 1%, so 0% appears only for an empty tank.
    for (const Case& c : {Case{0.25f, "25%", kWhite}, Case{0.2f, "20%", kYellow}, Case{0.1f, "10%", kRed},
                          Case{0.004f, "1%", kRed}, Case{0.0f, "0%", kRed}}) {
        // A full tank lasts 1000 frames, so the cap of 1100 is never the reason to stop while fuel
        // burns. If burning stopped, the loop would still end and the assertion after it would
        // fail.
        for (int frame = 0; frame < 1100 && f.Craft()->FuelRatio() > c.ratio; ++frame) {
            f.Step();
        }
        ASSERT_FLOAT_EQ(f.Craft()->FuelRatio(), c.ratio);
        // Without this update the text would lag by one unit: 251 of 1000 is 25.1 percent, which
        // rounds up to 26%.
        hud->Update();  // the frame's HUD showed the fuel before the craft burnt it
        EXPECT_EQ(Text(f, "Fuel"), c.text) << c.ratio;
        EXPECT_EQ(BoneColor(f, "Hud", "Fuel"), c.color) << c.ratio;
    }
    EXPECT_EQ(PlayerIndicator::FuelColor(0.11f), kYellow);
}

TEST(PlayerHud, TheEventViewFollowsAUnitForItsFramesAndIgnoresAttacksMeanwhile) {
    Flight f;
    ASSERT_TRUE(f.Start());
    PlayerIndicator* hud = f.GetPlayer()->GetIndicator();
    CameraView* event = f.h.Cameras()->FindView(NameKey("Event"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event, hud->GetEventView());
    Unit* target = f.Spawn("Data/Unit/Target.xml", {900, 300});
    // The follow takes effect inside the call: the view is active, the camera layer open and the
    // view placed on the unit before any frame is stepped.
    hud->FollowUnit(target, 5);
    EXPECT_TRUE(hud->IsFollowing());
    EXPECT_TRUE(event->GetEngineView()->IsActive());
    EXPECT_NE(hud->FindOpenLayer(NameKey("Camera")), nullptr);
    EXPECT_FLOAT_EQ(event->GetPosition().x, 900.0f);
    // Following a unit, a fired attack changes nothing.
    f.Step({.bits = BitMask(kBitMain)});
    // GetAttack(0) needs a live attack, so the shot must exist before it is offered to the HUD.
    ASSERT_GT(f.h.GetWorld().FindTask<AttackManager>()->GetCount(), 0u);
    hud->FollowAttack(f.h.GetWorld().FindTask<AttackManager>()->GetAttack(0));
    // Five frames less the one stepped above. Had the attack taken over, the remaining time would
    // no longer be the unit's.
    EXPECT_EQ(hud->GetFollowTime(), 4);
    // Three frames bring the remaining time from 4 to 1, still following; the next one reaches 0
    // and switches the view off.
    f.Steps(3);
    EXPECT_TRUE(hud->IsFollowing());
    f.Step();
    EXPECT_FALSE(hud->IsFollowing());
    EXPECT_FALSE(event->GetEngineView()->IsActive());
    // The camera layer is looked up one frame after the follow has ended, which gives it time to
    // close.
    f.Step();
    EXPECT_EQ(hud->FindOpenLayer(NameKey("Camera")), nullptr);
}

TEST(PlayerHud, AnAttackIsFollowedWhileItLivesThenForTheSubCameraTime) {
    Flight f;
    ASSERT_TRUE(f.Start());
    PlayerIndicator* hud = f.GetPlayer()->GetIndicator();
    f.Step({.bits = BitMask(kBitMain)});
    AttackManager* attacks = f.h.GetWorld().FindTask<AttackManager>();
    ASSERT_EQ(attacks->GetCount(), 1u);
    hud->FollowAttack(attacks->GetAttack(0));
    // The shot lives 30 frames (End 30); AttackSubCameraTime is 20.
    int frames = 0;
    // The cap keeps a shot that never expires from hanging the test. The count is read again after
    // the step because the shot may have ended in that frame, and GetAttack(0) would then have
    // nothing to return.
    while (attacks->GetCount() > 0 && frames < 100) {
        f.Step();
        ++frames;
        EXPECT_TRUE(hud->IsFollowing());
        // The HUD runs before the attacks move: the view is one frame's flight (10) behind.
        if (attacks->GetCount() > 0) {
            EXPECT_NEAR(hud->GetEventView()->GetTarget().x, attacks->GetAttack(0)->GetPosition().x, 10.001f);
        }
    }
    // The countdown has not started on the frame the shot ends, since the HUD ran earlier in it.
    // The full 20 frames remain: 19 leave one, and the twentieth ends the follow.
    EXPECT_EQ(hud->GetFollowTime(), 20);
    f.Steps(19);
    EXPECT_TRUE(hud->IsFollowing());
    f.Step();
    EXPECT_FALSE(hud->IsFollowing());
}

TEST(PlayerHud, DrawnWhilePausedAndHiddenWhileCancelAndOkAreHeld) {
    Flight f;
    ASSERT_TRUE(f.Start());
    f.Steps(70);  // past the fade-in, when the pause key counts; the sweep has passed the crate above
    // With blips on the radar, the count taken next includes a populated display, so the later
    // comparisons also notice if the blips alone go missing.
    ASSERT_FALSE(f.GetPlayer()->GetRadar()->GetSweepBlips().empty());
    const size_t shown = PlayerDrawItems(f);
    EXPECT_GT(shown, 0u);
    f.Step({.pause = true});
    f.Step();
    ASSERT_TRUE(f.h.Pause()->IsPaused());
    // Equal counts, not merely a count above zero, show that pausing drops none of the HUD's
    // items.
    EXPECT_EQ(PlayerDrawItems(f), shown);
    f.Step({.cancel = true});
    f.Step({.ok = true, .cancel = true});
    ASSERT_TRUE(f.h.Pause()->IsHudHidden());
    EXPECT_EQ(PlayerDrawItems(f), 0u);
    // Letting go of Ok alone is enough to bring the HUD back, even with Cancel still held.
    f.Step({.cancel = true});
    EXPECT_FALSE(f.h.Pause()->IsHudHidden());
    EXPECT_EQ(PlayerDrawItems(f), shown);
}

TEST(PlayerHud, WithoutAMenuTheLongRangeModeStillSwitchesAndNeverBlocks) {
    CustomizeSlots slots;
    slots.side = "Data/Weapon/Cannon.xml";
    Flight f;
    ASSERT_TRUE(f.Start(slots, "Data/Player/Plain.xml"));
    PlayerIndicator* hud = f.GetPlayer()->GetIndicator();
    EXPECT_EQ(hud->GetMenu(), nullptr);
    ASSERT_NE(hud->GetFEView(), nullptr);  // the views are made all the same
    f.Step({.bits = BitMask(kBitSide)});
    EXPECT_TRUE(f.GetPlayer()->GetControl() != nullptr);
    // The mode must not wait on an animation that has no menu to play in, or the second press
    // below could be held up.
    EXPECT_FALSE(hud->IsLongRangeAnimating());
    EXPECT_FALSE(hud->GetFEView()->GetEngineView()->IsActive());
    f.Step({.bits = BitMask(kBitSide)});
    EXPECT_EQ(f.Craft()->FindWeapon(NameKey("Side"))->GetAmmo(), 4);  // fires on the next frame
}

}  // namespace

namespace {

// Without a HUD menu there is no camera layer to open, but the Event view still comes back.
TEST(PlayerHud, AFollowEndsWithoutAHudMenuToo) {
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Plain.xml"));
    PlayerIndicator* hud = f.GetPlayer()->GetIndicator();
    ASSERT_EQ(hud->GetMenu(), nullptr);
    // The count is the same as with a menu: the view is on at once and goes off on the third
    // frame.
    hud->FollowUnit(f.Spawn("Data/Unit/Target.xml", {900, 300}), 3);
    EXPECT_TRUE(hud->GetEventView()->GetEngineView()->IsActive());
    f.Steps(3);
    EXPECT_FALSE(hud->IsFollowing());
    EXPECT_FALSE(hud->GetEventView()->GetEngineView()->IsActive());
}

}  // namespace
