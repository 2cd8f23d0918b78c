// Helpers of the weapon tests: the unit tests' stage with an attack task, weapon and attack files written
// as text, and units carrying them.
//
// Use:
//     weapontest::WeaponStage stage;
//     std::string gun = stage.Weapon("Gun", "Ammo=\"3\"", stage.Attack("Shot", "Speed=\"4\""));
//     Unit* unit = stage.Carrier("<Gun Path=\"" + gun + "\" Rot=\"90\" />");
//     unit->FindWeapon("Gun")->Shoot(nullptr, nullptr);
#pragma once

#include <memory>
#include <string>

#include "support/TempDir.h"
#include "tests/world/unit/UnitTestSupport.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackManager.h"
#include "world/attack/AttackSide.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"
#include "world/weapon/WeaponData.h"

namespace weapontest {

// A weapon sprite: its muzzle bone "Barrel" 12 below the mount, the four animes a weapon plays.
inline const char* kGunSprite =
    "<Bone><Bone Name=\"Barrel\" Pos=\"0,12\" /></Bone>"
    "<Anime><Anime Name=\"Wait\" End=\"2\" Loop=\"true\" /><Anime Name=\"Ready\" End=\"2\" Loop=\"true\" />"
    "<Anime Name=\"Fire\" End=\"2\" /><Anime Name=\"Click\" End=\"3\" /></Anime>";

class WeaponStage : public unittest::UnitStage {
public:
    explicit WeaponStage(const std::string& mapText = "") : unittest::UnitStage(mapText) {
        GetWorld().AddTask(std::make_unique<AttackManager>(&GetWorld()));
        // Attacks pass the parts of their own side.
        SetSideKeyOf(kCollideTagUnitPart,
                     [](const void* owner) { return static_cast<const UnitParts*>(owner)->GetSideKey(); });
    }

    ~WeaponStage() { SetSideKeyOf(kCollideTagUnitPart, nullptr); }

    AttackManager* Attacks() const { return GetWorldConst().FindTask<AttackManager>(); }

    // A file in the stage's folder; its absolute path.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = temp_ / name;
        testsupport::WriteFileBytes(path, text);
        return path;
    }
    // An attack file "<name>.xml" of these "Param" attributes and children.
    std::string Attack(const std::string& name, const std::string& param, const std::string& children = "") {
        return Write(name + ".xml", "<Param " + param + ">" + children + "</Param>");
    }
    // A weapon file "<name>.xml" firing the attack file; extra goes after "Param".
    std::string Weapon(const std::string& name, const std::string& param, const std::string& attackPath,
                       const std::string& paramChildren = "", const std::string& extra = "") {
        return Write(name + ".xml",
                     "<Param AttackPath=\"" + attackPath + "\" " + param + ">" + paramChildren + "</Param>" + extra);
    }
    // A weapon file with the sprite kGunSprite and its animes.
    std::string SpriteWeapon(const std::string& name, const std::string& param, const std::string& attackPath,
                             const std::string& paramChildren = "") {
        const std::string sprite = Write(name + "Sprite.xml", kGunSprite);
        return Weapon(name,
                      "Sprite=\"" + name +
                          "Sprite\" WaitAnime=\"Wait\" ReadyAnime=\"Ready\" "
                          "AttackAnime=\"Fire\" EmptyAnime=\"Click\" " +
                          param,
                      attackPath, paramChildren, "<Sprite><S Path=\"" + sprite + "\" /></Sprite>");
    }

    // A unit on the body "Frame" with these mounts (children of "Weapon") and parts, spawned at the point.
    ::Unit* Carrier(const std::string& mounts, const std::string& parts = "", Tolm::Vec2 at = {100, 50},
                    const Tolm::NameKey& side = ::Unit::kSidePlayer, int32_t facing = 0,
                    const ParamChain* modifiers = nullptr, const std::string& sections = "") {
        const UnitData* data =
            Unit(unittest::UnitText("", "", "<Parts>" + parts + "</Parts><Weapon>" + mounts + "</Weapon>" + sections));
        return data != nullptr ? Spawn(data, at, side, facing, nullptr, modifiers) : nullptr;
    }

private:
    const World& GetWorldConst() const { return const_cast<WeaponStage*>(this)->GetWorld(); }

    testsupport::TempDir temp_;
};

// The angle a matrix's second row points along (0 down the screen, 90 degrees left).
inline float FacingOf(const Tolm::Matrix& m) {
    return Tolm::AngleOfXY(m.m10, m.m11);
}

}  // namespace weapontest
