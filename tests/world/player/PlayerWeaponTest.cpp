// The player's three weapon slots through a whole world: the loadout, plain fire, the long-range mode,
// lock-on fire on release and the empty magazine.
#include <gtest/gtest.h>

#include "engine/graphics/View.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/attack/AttackManager.h"
#include "world/camera/CameraManager.h"
#include "world/equip/EquipData.h"
#include "world/equip/ParamChain.h"
#include "world/player/LockOn.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerHud.h"
#include "world/player/PlayerRadar.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"
#include "world/weapon/WeaponData.h"

namespace {

using playertest::Flight;
using worldtest::FrameInput;

// Starts a small world with a player's craft, holds or releases weapon buttons for a number of
// frames, and reads the outcome from the weapon slots, the control, the radar, the indicator and
// the lock-on. Loadout decides what is mounted, Held turns buttons into one frame's input, and
// Attacks gives the proof of a shot besides the ammunition count. A release is simply a step
// without the button, so the order of the steps is itself part of what is tested. The name keys
// here are the slots as FindWeapon expects them.
const Tolm::NameKey kMain("Main");
const Tolm::NameKey kSide("Side");
const Tolm::NameKey kPod("Pod");

// The arguments follow the slot order main, side, pod and then the two equipment slots. An
// argument left out gives an empty path, which in a partly filled loadout means an empty slot and
// not the unit file's own mount.
CustomizeSlots Loadout(const char* main, const char* side = "", const char* pod = "", const char* slot1 = "",
                       const char* slot2 = "") {
    CustomizeSlots slots;
    slots.main = main;
    slots.side = side;
    slots.pod = pod;
    slots.slot1 = slot1;
    slots.slot2 = slot2;
    return slots;
}

// Returns an empty string both for an empty slot and for a weapon without data, so a comparison
// fails cleanly instead of following a null pointer. Tests that must prove a slot empty therefore
// check FindWeapon itself.
std::string WeaponName(const Unit* unit, const Tolm::NameKey& slot) {
    const Weapon* weapon = unit->FindWeapon(slot);
    return weapon != nullptr && weapon->GetData() != nullptr ? weapon->GetData()->GetParam().name : "";
}

// Needs a world that has started and holds an AttackManager task, since the result of the lookup
// is used at once.
size_t Attacks(Flight& f) {
    return f.h.GetWorld().FindTask<AttackManager>()->GetCount();
}

// The first argument is a bit index, while `more` is a finished mask, so a second button has to be
// wrapped as in Held(kBitSide, BitMask(kBitRight)). The cast brings the result of the OR back to
// the field's type, as a braced initialiser refuses narrowing.
FrameInput Held(int bit, ControlBits more = 0) {
    return {.bits = static_cast<ControlBits>(BitMask(bit) | more)};
}

TEST(PlayerWeapons, AnEmptyLoadoutFliesTheUnitFilesOwnMounts) {
    Flight f;
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(WeaponName(f.Craft(), kMain), "Gun");
    EXPECT_EQ(f.Craft()->FindWeapon(kSide), nullptr);
    EXPECT_EQ(f.Craft()->FindWeapon(kPod), nullptr);
    EXPECT_TRUE(f.GetPlayer()->GetParamChain()->Items().empty());
}

TEST(PlayerWeapons, AnEmptySlotOfALoadoutFliesEmpty) {
    // The unit file mounts a gun on Main; the player chose nothing there.
    Flight f;
    // A single filled path is enough for the loadout to decide all the slots: Main does not fall
    // back to the gun of the unit file.
    ASSERT_TRUE(f.Start(Loadout("", "Data/Weapon/Cannon.xml", "", "", "")));
    EXPECT_EQ(f.Craft()->FindWeapon(kMain), nullptr);
    EXPECT_EQ(WeaponName(f.Craft(), kSide), "Cannon");
}

TEST(PlayerWeapons, TheLaunchRecordsLoadoutIsWhatFlies) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Rocket.xml", "Data/Weapon/Cannon.xml", "Data/Weapon/Missing.xml", "",
                                "Data/Equip/Booster.xml")));
    EXPECT_EQ(WeaponName(f.Craft(), kMain), "Rocket");
    EXPECT_EQ(WeaponName(f.Craft(), kSide), "Cannon");
    EXPECT_EQ(f.Craft()->FindWeapon(kPod), nullptr);  // did not load: nothing mounted there
    // Only the second equipment slot is filled: it is the chain's first item, and it works.
    ASSERT_EQ(f.GetPlayer()->GetParamChain()->Items().size(), 1u);
    EXPECT_EQ(f.GetPlayer()->GetParamChain()->Items()[0]->GetName(), "Booster");
    // The long-range test, which has no equipment, reads 400 in plain flight, so 800 shows that
    // the booster's parameter really reaches the radar.
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetRadar()->RadarLength(), 800.0f);
    // Plain weapons show ready and aim with the control; the long-range one waits.
    const Weapon* cannon = f.Craft()->FindWeapon(kSide);
    EXPECT_FALSE(cannon->IsAimFollowingControl());
    EXPECT_FALSE(cannon->GetTrigger());
    EXPECT_TRUE(f.Craft()->FindWeapon(kMain)->IsAimFollowingControl());
}

TEST(PlayerWeapons, APlainWeaponFiresOnEveryFrameItsButtonIsHeld) {
    Flight f;
    ASSERT_TRUE(f.Start());
    const Weapon* gun = f.Craft()->FindWeapon(kMain);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->GetTrigger());  // ready from the start
    // Five held frames take the magazine from 50 to 45 and leave five attacks, so there is no
    // waiting time between shots. The second count also relies on none of these attacks having
    // ended yet.
    f.Steps(5, Held(kBitMain));
    EXPECT_EQ(gun->GetAmmo(), 45);
    EXPECT_EQ(Attacks(f), 5u);
    // Five frames without the button must leave the count at 45, which shows that fire stops with
    // the release.
    f.Steps(5);
    EXPECT_EQ(gun->GetAmmo(), 45);
}

TEST(PlayerWeapons, HoldingALongRangeWeaponSwitchesTheModeAndOnlyItActsThere) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Gun.xml", "Data/Weapon/Cannon.xml")));
    Player* player = f.GetPlayer();
    PlayerControl* control = player->GetControl();
    const Weapon* gun = f.Craft()->FindWeapon(kMain);
    const Weapon* cannon = f.Craft()->FindWeapon(kSide);
    // This view is off in plain flight and on in the long-range mode, so its active flag is
    // checked before, during and after the mode.
    CameraView* fe = f.h.Cameras()->FindView(Tolm::NameKey("FE"));
    ASSERT_NE(fe, nullptr);
    ASSERT_NE(fe->GetEngineView(), nullptr);
    EXPECT_FALSE(fe->GetEngineView()->IsActive());

    // The switching frame: the cannon does not fire; the open animation starts and blocks every slot.
    f.Step(Held(kBitSide, BitMask(kBitRight)));
    EXPECT_TRUE(control->IsLongRange());
    EXPECT_EQ(cannon->GetAmmo(), 5);
    EXPECT_TRUE(player->GetIndicator()->IsLongRangeAnimating());
    EXPECT_TRUE(fe->GetEngineView()->IsActive());
    // The mode swaps which weapon follows the aim: the cannon takes it over and the gun gives it
    // up until the mode ends.
    EXPECT_TRUE(cannon->IsAimFollowingControl());
    EXPECT_FALSE(gun->IsAimFollowingControl());
    EXPECT_FLOAT_EQ(player->GetRadar()->RadarLength(), 1600.0f);
    // The right button stays down for a second frame: steering is slowed during the opening
    // animation but not blocked, while the cannon still holds its five rounds.
    f.Step(Held(kBitSide, BitMask(kBitRight)));
    EXPECT_FLOAT_EQ(control->move.x, 0.5f);  // LongRangeMoveSpeed
    EXPECT_EQ(cannon->GetAmmo(), 5);

    // The cap of 30 turns an animation that does not end into a failed check instead of an endless
    // loop. The lower bound of 5 shows that the slots were blocked for a real stretch of frames.
    int frames = 0;
    while (player->GetIndicator()->IsLongRangeAnimating() && frames < 30) {
        f.Step(Held(kBitSide));
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_LT(frames, 30);
    // The check after this step asks for fewer than five rounds and not for exactly four, because
    // the last pass of the loop may already have fired as the animation ended.
    f.Step(Held(kBitSide));
    EXPECT_LT(cannon->GetAmmo(), 5);
    // The mouse on the radar display's centre aims at the radar's origin.
    f.mouse = {900.0f, 116.0f};
    f.Step();
    // Read after the step, so that the origin and the aim point belong to the same frame.
    const Tolm::Vec2 origin = player->GetRadar()->GetOrigin();
    EXPECT_NEAR(control->aimPoint.x, origin.x, 1e-3f);
    EXPECT_NEAR(control->aimPoint.y, origin.y, 1e-3f);
    EXPECT_FLOAT_EQ(fe->GetTarget().x, control->aimPoint.x);

    // Pressing the plain weapon's button leaves the mode; it does not fire on that frame.
    f.Step(Held(kBitMain));
    EXPECT_FALSE(control->IsLongRange());
    // The gun still has its full 50 rounds, so the press that ends the mode is spent on the switch
    // alone.
    EXPECT_EQ(gun->GetAmmo(), 50);
    EXPECT_FALSE(fe->GetEngineView()->IsActive());
    EXPECT_TRUE(player->GetIndicator()->IsLongRangeAnimating());
    EXPECT_FLOAT_EQ(player->GetRadar()->RadarLength(), 400.0f);
    EXPECT_FLOAT_EQ(control->GetMoveSpeedFactor(), 1.0f);
}

TEST(PlayerWeapons, ALockWeaponLocksNoMoreThanItsAmmunitionAndFiresOnRelease) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Rocket.xml")));
    f.Steps(2);
    const Tolm::Vec2 centre = f.Craft()->GetCenter();
    // The three targets stand close together around one aim point. There are more of them than
    // rounds, so the count of locks is limited by the ammunition: the smallest of 3 targets,
    // LockMax 4 and 2 rounds is 2.
    for (Tolm::Vec2 offset : {Tolm::Vec2{200, 8}, Tolm::Vec2{210, 18}, Tolm::Vec2{190, -2}}) {
        ASSERT_NE(f.Spawn("Data/Unit/Target.xml", centre + offset), nullptr);
    }
    f.Step();
    f.AimAt({centre.x + 200.0f, centre.y});
    const Weapon* rocket = f.Craft()->FindWeapon(kMain);
    ASSERT_NE(rocket, nullptr);
    ASSERT_EQ(rocket->GetAmmo(), 2);
    PlayerLockOn* lockOn = f.GetPlayer()->GetLockOn();
    // Holding only gathers locks: after three frames there are two locks and still no attack.
    f.Steps(3, Held(kBitMain));
    // Ammunition 2, LockMax 4: two locks.
    EXPECT_EQ(lockOn->GetLocked().size(), 2u);
    EXPECT_TRUE(lockOn->IsActive());
    EXPECT_TRUE(rocket->GetTrigger());
    EXPECT_EQ(Attacks(f), 0u);

    // The first frame without the button is the release, and both locked shots leave in it, taking
    // the ammunition from 2 to 0.
    f.Step();
    EXPECT_EQ(Attacks(f), 2u);  // one per lock
    EXPECT_EQ(rocket->GetAmmo(), 0);
    EXPECT_FALSE(lockOn->HasLock());
    EXPECT_FALSE(lockOn->IsActive());
    EXPECT_FALSE(rocket->GetTrigger());
    // A release with locks leaves the indicator following, whereas the next test shows that a
    // release without locks does not.
    EXPECT_TRUE(f.GetPlayer()->GetIndicator()->IsFollowing());
}

TEST(PlayerWeapons, ReleasingWithoutALockFiresNothing) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Rocket.xml")));
    // No target is spawned here, so the lock-on becomes active and shows its cursor but has
    // nothing to hold.
    f.Steps(3, Held(kBitMain));
    PlayerLockOn* lockOn = f.GetPlayer()->GetLockOn();
    EXPECT_TRUE(lockOn->IsActive());
    ASSERT_NE(lockOn->GetCursor(), nullptr);
    f.Step();
    EXPECT_EQ(Attacks(f), 0u);
    EXPECT_EQ(f.Craft()->FindWeapon(kMain)->GetAmmo(), 2);
    EXPECT_FALSE(lockOn->IsActive());
    EXPECT_FALSE(f.GetPlayer()->GetIndicator()->IsFollowing());
    // The cursor plays its close animation (3 frames), then goes.
    ASSERT_NE(lockOn->GetCursor(), nullptr);
    EXPECT_EQ(lockOn->GetCursor()->GetAnimeName(), Tolm::NameKey("Close"));
    // Five frames outlast the closing animation. The cursor lives on past the end of the lock-on
    // itself, so code that reads it must expect it both after the release and as null later.
    f.Steps(5);
    EXPECT_EQ(lockOn->GetCursor(), nullptr);
}

TEST(PlayerWeapons, AnEmptyMagazineClicksOncePerPress) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Empty.xml")));
    const Weapon* empty = f.Craft()->FindWeapon(kMain);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->GetSprite(), nullptr);
    f.Step(Held(kBitMain));
    EXPECT_EQ(empty->GetSprite()->GetAnimeName(), Tolm::NameKey("Click"));
    // Held past the click's end: it is not played again.
    f.Steps(8, Held(kBitMain));
    EXPECT_TRUE(empty->GetSprite()->IsAnimeFinished());
    // One frame without the button is needed, as otherwise the next step would count as the same
    // press and play no click.
    f.Step();
    f.Step(Held(kBitMain));
    EXPECT_FALSE(empty->GetSprite()->IsAnimeFinished());
    EXPECT_EQ(Attacks(f), 0u);
}

TEST(PlayerWeapons, ADeadCraftIsNotSteeredAndLeavesTheLongRangeMode) {
    Flight f;
    ASSERT_TRUE(f.Start(Loadout("Data/Weapon/Gun.xml", "Data/Weapon/Cannon.xml")));
    f.Step(Held(kBitSide));
    // Stops the test if the mode was not entered, since the later check that it has been left
    // would then prove nothing.
    ASSERT_TRUE(f.GetPlayer()->GetControl()->IsLongRange());
    f.Craft()->WreckAllParts();
    // Fire and right are both held, so the zero movement and the full 50 rounds show that input is
    // ignored and not merely absent.
    f.Step(Held(kBitMain, BitMask(kBitRight)));
    EXPECT_TRUE(f.GetPlayer()->IsDead());
    EXPECT_FALSE(f.GetPlayer()->GetControl()->IsLongRange());
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->move.x, 0.0f);
    EXPECT_EQ(f.Craft()->FindWeapon(kMain)->GetAmmo(), 50);
}

}  // namespace
