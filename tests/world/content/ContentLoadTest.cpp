// The shipped mission content: every file under Data/ that the mission world reads loads through a
// resource manager without a failure line, and the files agree with each other (the bones, animes,
// weapons, attacks, effects and points that one file names exist in the files it names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/data/Node.h"
#include "engine/sprite/Piece.h"
#include "framework/effect/EffectData.h"
#include "framework/effect/EffectResource.h"
#include "framework/interfere/InterfereResource.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameData.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "world/attack/AttackData.h"
#include "world/content/ContentTestSupport.h"
#include "world/enemy/EnemyData.h"
#include "world/equip/EquipData.h"
#include "world/map/MapData.h"
#include "world/mission/MissionData.h"
#include "world/player/PlayerData.h"
#include "world/support/WorldHarness.h"
#include "world/unit/UnitData.h"
#include "world/weapon/WeaponData.h"

namespace {

using contenttest::DataFiles;
using Tolm::NameKey;

// Everything loaded in one harness: the managers of a game root over the repository's Data/.
class ShippedContent : public testing::Test {
protected:
    // The engine's own start-up lines (no sound device, no settings file) come before the loads.
    ShippedContent() : harness_(contenttest::kRepositoryFixture), logStart_(harness_.LogText().size()) {}
    // Gives back each reference that Hold recorded, also when an ASSERT left the test early. The
    // body runs before the members are destroyed, so the resource manager inside harness_ is still
    // alive at this point.
    ~ShippedContent() override {
        for (Resource* r : held_) {
            r->Release();
        }
    }

    // Turns a failed load into a failure that names the path and returns the null, so the caller
    // can skip this file and go on with the next. A loaded resource stays referenced until the
    // fixture dies, which keeps the data pointers taken from it valid for the whole test.
    template <class R>
    R* Hold(R* resource, const std::string& path) {
        EXPECT_NE(resource, nullptr) << path << " does not load";
        if (resource != nullptr) {
            held_.push_back(resource);
        }
        return resource;
    }
    ResourceManager& Resources() { return harness_.GetResources(); }
    // Reads the log as it stands at the call, so it has to come after the loads. Each failure line
    // becomes a failure of its own, and the lines written before logStart_ are left out.
    void ExpectNoFailureLines() {
        for (const std::string& line : contenttest::FailureLines(harness_.LogText().substr(logStart_))) {
            ADD_FAILURE() << "log: " << line;
        }
    }

    // A null file counts as a file without the bone, so callers may pass the result of a failed
    // lookup. FindBone gives an index, and 0 is a valid one.
    static bool HasBone(const SpriteFrameFile* file, const NameKey& bone) {
        return file != nullptr && file->FindBone(bone) >= 0;
    }
    // Gives -1 both for a null file and for a bone that is not there, so GetBone is never asked
    // for a negative index.
    static int BoneKind(const SpriteFrameFile* file, const NameKey& bone) {
        const int index = file != nullptr ? file->FindBone(bone) : -1;
        return index >= 0 ? file->GetBone(index).kind : -1;
    }
    // A zero key means that no anime was named, which is allowed even without a file. A name that
    // is set needs both the file and the anime in it.
    static bool HasAnime(const SpriteFrameFile* file, const NameKey& anime) {
        return anime.IsZero() || (file != nullptr && file->FindAnime(anime) != nullptr);
    }

    // The order of these members matters: logStart_ is initialised from the harness's log, so
    // harness_ has to be constructed first.
    worldtest::WorldHarness harness_;
    size_t logStart_;
    std::vector<Resource*> held_;
};

TEST_F(ShippedContent, SpriteFramesAndEffectsLoad) {
    const std::vector<std::string> sprites = DataFiles("Data/Sprite/World");
    const std::vector<std::string> effects = DataFiles("Data/Effect");
    // The minimum counts keep the test from passing on nothing: with an empty list the loops below
    // would run no checks at all.
    ASSERT_GE(sprites.size(), 40u);
    ASSERT_GE(effects.size(), 20u);
    // A picture whose piece, texture or font is missing draws nothing and says nothing.
    for (const std::string& path : sprites) {
        SpriteFrameResource* r = Hold(Resources().GetResource<SpriteFrameResource>(path.c_str()), path);
        if (r == nullptr) {
            // Hold has already reported the failure, so the remaining files still get their turn.
            continue;
        }
        const SpriteFrameFile& file = *r->Get();
        EXPECT_GT(file.GetBoneCount(), 0) << path;
        for (int i = 0; i < file.GetBoneCount(); ++i) {
            const SpriteFrameBoneData& bone = file.GetBone(i);
            const std::string where = path + ": bone " + bone.name.ToString();
            // What a bone's data names depends on its kind. For these three it is a piece, which
            // in turn names a texture, and both have to be found in the same file; for a font bone
            // it is a font. Bones of other kinds are not looked at.
            if (bone.kind == kSpriteFrameBoneRect || bone.kind == kSpriteFrameBoneRing ||
                bone.kind == kSpriteFrameBoneForm) {
                const Tolm::Piece* piece = file.FindPiece(bone.data);
                // ASSERT because the piece is dereferenced next. It leaves the whole test, so the
                // files after this one and the log check are skipped.
                ASSERT_NE(piece, nullptr) << where;
                EXPECT_NE(file.FindTexture(piece->GetTextureName()), nullptr) << where;
            } else if (bone.kind == kSpriteFrameBoneFont) {
                EXPECT_NE(file.FindFont(bone.data), nullptr) << where;
            }
        }
    }
    for (const std::string& path : effects) {
        EffectResource* r = Hold(Resources().GetResource<EffectResource>(path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const EffectFile& file = *r->Get();
        EXPECT_FALSE(file.Emitters().empty()) << path;
        for (const AppearDef& emitter : file.Emitters()) {
            // Each emitter names its particle by key, and the particle then names what it shows or
            // plays. Both steps are followed here, since a break in either leaves the emitter with
            // nothing to make.
            const ParticleDef* particle = file.FindParticle(emitter.particle);
            ASSERT_NE(particle, nullptr) << path << ": " << emitter.particle.ToString();
            const std::string where = path + ": particle " + emitter.particle.ToString();
            // Data gives null unless the particle is of the kind asked for, so this chain selects
            // the one branch that fits. Each branch looks up the resource the particle names among
            // those the effect file holds.
            if (const auto* sprite = particle->Data<EffectSpriteDef>()) {
                const Tolm::Piece* piece = file.FindPiece(sprite->piece);
                ASSERT_NE(piece, nullptr) << where;
                EXPECT_NE(file.FindTexture(piece->GetTextureName()), nullptr) << where;
            } else if (const auto* frame = particle->Data<EffectFrameDef>()) {
                EXPECT_NE(file.FindSpriteFrame(frame->file), nullptr) << where;
            } else if (const auto* sound = particle->Data<EffectSoundDef>()) {
                EXPECT_NE(file.FindSound(sound->sound), nullptr) << where;
            } else if (const auto* child = particle->Data<EffectChildDef>()) {
                EXPECT_NE(file.FindEffect(child->effect), nullptr) << where;
            }
        }
    }
    // A single table and not a folder, so it is loaded by its path. Only the load and its log
    // lines are checked.
    Hold(Resources().GetResource<InterfereResource>("Data/List/Interfere.ndx"), "Data/List/Interfere.ndx");
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, AttacksNameTheirEffectsAndSubAttacks) {
    const std::vector<std::string> attacks = DataFiles("Data/Attack");
    ASSERT_GE(attacks.size(), 20u);
    for (const std::string& path : attacks) {
        AttackResource* r = Hold(GetAttackResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const AttackData& a = *r->Get();
        const AttackParam& p = a.GetParam();
        // Both effects are optional, and a zero key passes. A key that is set has to lead to an
        // effect file held by the attack itself.
        for (const NameKey* effect : {&p.effect, &p.endEffect}) {
            EXPECT_TRUE(effect->IsZero() || a.FindEffectFile(*effect) != nullptr) << path << ": " << effect->ToString();
        }
        // The same rule for the attacks that this one starts on a hit and at its end: none at all,
        // or one that FindAttack can give.
        for (const NameKey* sub : {&p.hitAttack, &p.endAttack}) {
            EXPECT_TRUE(sub->IsZero() || a.FindAttack(*sub) != nullptr) << path << ": " << sub->ToString();
        }
        // A shot that never ends by itself would live forever; one that hits needs a Pierce, or
        // every part without defense turns it into a half-damage Guard.
        EXPECT_TRUE(p.end > 0 || p.outRadius > 0) << path;
        // Pierce and radius matter only to an attack that has collision data, so one without it
        // may leave both unset.
        if (a.GetCollide() != nullptr) {
            EXPECT_GE(p.pierce, 1.0f) << path;
            EXPECT_GT(a.GetCollide()->radius, 0.0f) << path;
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, WeaponsFireTheirAttacksFromTheirSprites) {
    const std::vector<std::string> weapons = DataFiles("Data/Weapon");
    ASSERT_GE(weapons.size(), 10u);
    for (const std::string& path : weapons) {
        WeaponResource* r = Hold(GetWeaponResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const WeaponData& w = *r->Get();
        const WeaponParam& p = w.GetParam();
        EXPECT_NE(w.GetAttackData(), nullptr) << path;
        EXPECT_GT(p.ammo, 0) << path;
        // A weapon may do without a sprite, and then its animes and aim bone are not checked here.
        // The units test covers that case from the other side, by asking for a muzzle bone on the
        // unit's body.
        if (!p.sprite.IsZero()) {
            const SpriteFrameFile* sprite = w.FindSpriteFrame(p.sprite);
            ASSERT_NE(sprite, nullptr) << path;
            // An anime left unnamed passes through HasAnime, so a weapon needs to name only the
            // states it shows.
            for (const NameKey* anime : {&p.waitAnime, &p.readyAnime, &p.attackAnime, &p.emptyAnime}) {
                EXPECT_TRUE(HasAnime(sprite, *anime)) << path << ": " << anime->ToString();
            }
            if (w.GetAim() != nullptr) {
                EXPECT_TRUE(HasBone(sprite, w.GetAim()->bone)) << path;
            }
        }
        // Lock data is optional, but when present it needs two sprites, one for the cursor and one
        // for the target. Both are asserted, so a missing one ends the test here.
        if (const WeaponLockData* lock = w.GetLock()) {
            const SpriteFrameFile* cursor = w.FindSpriteFrame(lock->cursorSprite);
            const SpriteFrameFile* target = w.FindSpriteFrame(lock->targetSprite);
            ASSERT_NE(cursor, nullptr) << path;
            ASSERT_NE(target, nullptr) << path;
            // The radius bone has to be a ring and not merely exist; BoneKind gives -1 for a
            // missing bone, so one comparison covers both.
            EXPECT_EQ(BoneKind(cursor, lock->radiusBone), kSpriteFrameBoneRing) << path;
            // Strictly greater, so that equal lengths, which leave no span between them, fail as
            // well.
            EXPECT_GT(lock->maxLength, lock->minLength) << path;
            EXPECT_GT(lock->range, 0.0f) << path;
            // The open and close animes of the cursor are looked up in the cursor's sprite, and
            // those of the target below in the target's. An anime present only in the other sprite
            // does not count.
            for (const NameKey* anime : {&lock->cursorOpenAnime, &lock->cursorCloseAnime}) {
                EXPECT_TRUE(HasAnime(cursor, *anime)) << path;
            }
            for (const NameKey* anime : {&lock->targetOpenAnime, &lock->targetCloseAnime, &lock->targetDisableAnime}) {
                EXPECT_TRUE(HasAnime(target, *anime)) << path;
            }
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, UnitsCarryTheirPartsAndMountsOnBonesOfTheirSprites) {
    const std::vector<std::string> units = DataFiles("Data/Unit");
    ASSERT_GE(units.size(), 8u);
    for (const std::string& path : units) {
        UnitResource* r = Hold(GetUnitResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const UnitData& u = *r->Get();
        // The body sprite is the base for the rest of the loop: aim, parts and mounts all name
        // bones of it.
        const SpriteFrameFile* body = FindSpriteFrameFile(u.GetSprites(), u.GetParam().sprite);
        ASSERT_NE(body, nullptr) << path << ": the body sprite";
        // "Fly", "Dead" and the state "Root" are fixed names and not read from the unit file, so
        // each unit has to provide them under exactly these spellings.
        EXPECT_TRUE(HasAnime(body, NameKey("Fly"))) << path;
        EXPECT_TRUE(HasAnime(body, NameKey("Dead"))) << path;
        EXPECT_NE(u.GetStateTable().Find("Root"), nullptr) << path;
        if (u.GetAim() != nullptr) {
            EXPECT_TRUE(HasBone(body, u.GetAim()->bone)) << path;
        }
        // Set by any part marked as core, and checked after the loop. One such part is enough, and
        // several are allowed.
        bool core = false;
        for (const auto& [name, part] : u.Parts()) {
            EXPECT_TRUE(HasBone(body, part->bone)) << path << ": part " << name.ToString();
            if (part->core) {
                core = true;
                EXPECT_GT(part->life, 0.0f) << path << ": a Core part without Life is dead at once";
            }
            for (const NameKey* effect : {&part->destroyEffect, &part->wreckEffect}) {
                EXPECT_TRUE(effect->IsZero() || u.FindEffectFile(*effect) != nullptr)
                    << path << ": " << name.ToString();
            }
            // A parent is named by key and has to be another entry of the same unit's part list. A
            // zero key marks a part without a parent.
            if (!part->parent.IsZero()) {
                EXPECT_NE(u.FindParts(part->parent), nullptr) << path << ": " << name.ToString();
            }
        }
        EXPECT_TRUE(core) << path << ": nothing decides the unit's death";
        // A mount ties three things together: a bone on the body, a weapon file that the unit has
        // loaded, and for some weapons a muzzle.
        for (const auto& [name, mount] : u.Mounts()) {
            EXPECT_TRUE(HasBone(body, mount->bone)) << path << ": mount " << name.ToString();
            EXPECT_NE(u.FindWeaponData(mount->path), nullptr) << path << ": mount " << name.ToString();
            const WeaponData* weapon = u.FindWeaponData(mount->path);
            // A weapon without a sprite has no bones of its own, so its shots need attackBone on
            // the unit's body. The null check avoids a crash after the failure already reported
            // above.
            if (weapon != nullptr && weapon->GetParam().sprite.IsZero()) {
                EXPECT_TRUE(HasBone(body, mount->attackBone)) << path << ": muzzle of " << name.ToString();
            }
            // This names a part of the unit. A zero key means that the mount depends on no part.
            if (!mount->troubleParts.IsZero()) {
                EXPECT_NE(u.FindParts(mount->troubleParts), nullptr) << path << ": " << name.ToString();
            }
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, ThePlayersCraftHasItsPartsAndSlots) {
    UnitResource* r = Hold(GetUnitResource(Resources(), "Data/Unit/Craft.ndx"), "Data/Unit/Craft.ndx");
    ASSERT_NE(r, nullptr);
    const UnitData& u = *r->Get();
    // These part names and the slot names below are fixed here, so renaming one in the craft file
    // fails this test even if the file still loads.
    for (const char* part : {"Body", "Engine", "Front", "Cockpit"}) {
        EXPECT_NE(u.FindParts(part), nullptr) << part;
    }
    for (const char* slot : {"Main", "Side", "Pod"}) {
        const WeaponMount* mount = u.FindMount(slot);
        ASSERT_NE(mount, nullptr) << slot;
        // The tutorial flies with an empty loadout: the craft's own mounts arm it.
        EXPECT_NE(u.FindWeaponData(mount->path), nullptr) << slot;
    }
    ASSERT_NE(u.GetCollide(), nullptr);
    EXPECT_FALSE(u.GetParam().air) << "an air unit never lands";
    EXPECT_GT(u.GetParam().fuel, 0.0f);

    PlayerResource* player = Hold(GetPlayerResource(Resources(), "Data/Player/Player.ndx"), "Data/Player/Player.ndx");
    ASSERT_NE(player, nullptr);
    const PlayerData& p = *player->Get();
    // Compares addresses, not contents: the player file has to name this same craft file, and the
    // resource manager has to hand out one shared object for both requests.
    EXPECT_EQ(p.GetUnitData(), &u);
    EXPECT_NE(p.GetFEMenuData(), nullptr) << "the HUD";
    EXPECT_GT(p.GetCamera().zoomMax, 0.0f) << "ZoomMax 0 drives the zoom to 0";
    EXPECT_GT(p.GetParam().turnWidth, 0.0f);
    // The two lock sprites are looked up in the player's own data, separately from those the
    // weapons name for themselves.
    for (const char* sprite : {"LockCur", "LockTgt"}) {
        EXPECT_NE(p.FindSpriteFrame(sprite), nullptr) << sprite;
    }
    EXPECT_GT(p.GetRadar().rayLength, 0.0f);
    EXPECT_GT(p.GetRadar().rotSpeed, 0);
    ExpectNoFailureLines();
}

// An item needs at least one value to have an effect, and an icon key. The key is only tested for
// being set; no picture is looked up for it here.
TEST_F(ShippedContent, EquipmentLoads) {
    const std::vector<std::string> items = DataFiles("Data/Equip");
    ASSERT_GE(items.size(), 6u);
    for (const std::string& path : items) {
        EquipResource* r = Hold(GetEquipResource(Resources(), path.c_str()), path);
        if (r != nullptr) {
            EXPECT_FALSE(r->Get()->Values().empty()) << path;
            EXPECT_FALSE(r->Get()->GetIcon().IsZero()) << path;
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, MapsHoldTheirStartAndSprites) {
    const std::vector<std::string> maps = DataFiles("Data/Map");
    ASSERT_GE(maps.size(), 8u);
    for (const std::string& path : maps) {
        MapResource* r = Hold(GetMapResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const MapData& m = *r->Get();
        // The map stores the player's start as the name of a point, so the name has to lead to a
        // point of the same map.
        EXPECT_NE(m.FindPoint(m.GetPlayerPoint()), nullptr) << path;
        const Tolm::Rect& field = m.GetFieldRect();
        // Strict comparisons on both axes: a flat field such as (0, 0, 4000, 0) fails, and so does
        // one with its corners swapped.
        EXPECT_GT(field.x1, field.x0) << path;
        EXPECT_GT(field.y1, field.y0) << path;
        for (const auto& g : m.GetGrounds()) {
            EXPECT_NE(m.FindSpriteFrame(g->sprite), nullptr) << path << ": ground " << g->name.ToString();
        }
        for (const auto& o : m.GetObjects()) {
            const SpriteFrameFile* sprite = m.FindSpriteFrame(o->sprite);
            // ASSERT rather than EXPECT, although HasAnime accepts null: it would report each
            // named anime as missing, when the sprite is the real cause.
            ASSERT_NE(sprite, nullptr) << path << ": object " << o->name.ToString();
            EXPECT_TRUE(HasAnime(sprite, o->waitAnime)) << path;
            EXPECT_TRUE(HasAnime(sprite, o->crashAnime)) << path;
        }
        EXPECT_EQ(m.GetBackgrounds().size(), 3u) << path << ": far, middle and near layers";
        for (const auto& [name, bg] : m.GetBackgrounds()) {
            EXPECT_NE(m.FindSpriteFrame(bg->sprite), nullptr) << path << ": " << name.ToString();
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, MissionsOfTheListLoadWithTheirMapsTelopsAndEnemies) {
    Tolm::Node list;
    // The list is read as a plain node tree, since only the Path and Last attributes of its
    // entries are needed.
    ASSERT_TRUE(list.Load("Data/List/MissionList.ndx"));
    std::vector<std::string> paths;
    int last = 0;
    std::string value;
    for (const Tolm::Node* entry : list.Children()) {
        // value is reused for both attributes and for each entry. The empty default replaces what
        // an earlier read left in it, so an entry without Last is not counted by mistake.
        entry->GetAttribute(value, "Path", "");
        paths.push_back(value);
        entry->GetAttribute(value, "Last", "");
        // Only the exact text "true" counts as the final mission; "1" or "True" would not.
        last += value == "true" ? 1 : 0;
    }
    EXPECT_EQ(last, 1) << "one final mission";
    // ASSERT, because front() on an empty vector is undefined.
    ASSERT_GE(paths.size(), 8u) << "the tutorial, six missions and the final one";
    EXPECT_EQ(paths.front(), "Data/Mission/Tutorial.ndx");
    for (const std::string& path : paths) {
        MissionResource* r = Hold(GetMissionResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const MissionData& m = *r->Get();
        ASSERT_NE(m.GetMapData(), nullptr) << path;
        EXPECT_NE(m.GetStateTable().Find("Root"), nullptr) << path;
        // A telop names its sprite by key and its animes within that sprite. The open anime and
        // the closing one may each be left out, but the sprite may not.
        for (const auto& [name, telop] : m.GetTelops()) {
            const SpriteFrameFile* sprite = m.FindSpriteFrame(telop->sprite);
            ASSERT_NE(sprite, nullptr) << path << ": telop " << name.ToString();
            EXPECT_TRUE(HasAnime(sprite, telop->anime)) << path << ": " << name.ToString();
            EXPECT_TRUE(HasAnime(sprite, telop->closeAnime)) << path << ": " << name.ToString();
        }
        // The talk window takes two steps: the talk data names one of the mission's telops, and
        // that telop names the sprite. The text and the talker's name are written into bones of
        // that sprite, so both bones have to be of the font kind.
        const TelopData* window = m.FindTelopData(m.GetTalk().telop);
        ASSERT_NE(window, nullptr) << path << ": the talk window";
        const SpriteFrameFile* talk = m.FindSpriteFrame(window->sprite);
        EXPECT_EQ(BoneKind(talk, m.GetTalk().textBone), kSpriteFrameBoneFont) << path;
        EXPECT_EQ(BoneKind(talk, m.GetTalk().talkerBone), kSpriteFrameBoneFont) << path;
        EXPECT_FALSE(m.GetEnemies().Entries().empty()) << path;
        for (const auto& [key, enemy] : m.GetEnemies().Entries()) {
            // The entries list what the mission names, while FindEnemy gives what was loaded for
            // that key. An entry whose enemy file failed would show up here.
            EXPECT_NE(m.FindEnemy(key), nullptr) << path << ": enemy " << key.ToString();
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, EnemiesDriveUnitsThatCarryTheWeaponsTheirProgramsFire) {
    const std::vector<std::string> enemies = DataFiles("Data/Enemy");
    ASSERT_GE(enemies.size(), 6u);
    for (const std::string& path : enemies) {
        EnemyResource* r = Hold(GetEnemyResource(Resources(), path.c_str()), path);
        if (r == nullptr) {
            continue;
        }
        const EnemyData& e = *r->Get();
        const UnitData* unit = e.GetUnitData();
        ASSERT_NE(unit, nullptr) << path;
        EXPECT_NE(e.GetStateTable().Find("Root"), nullptr) << path;
        // The marker is optional, but an enemy that names one needs these three animes in it.
        // HasAnime fails on a null marker, so a path that did not load is caught too.
        if (!e.GetMarkerPath().empty()) {
            for (const char* anime : {"None", "Warning", "Danger"}) {
                EXPECT_TRUE(HasAnime(e.GetMarker(), NameKey(anime))) << path << ": " << anime;
            }
        }
        // Every weapon the program fires or asks about is on a mount of the unit, and a program that
        // looks for targets has a sensor to find them.
        Tolm::Node file;
        // The enemy file is read a second time as a raw tree, because the checks below need the
        // names and attributes as they are written in the program.
        ASSERT_TRUE(file.Load(path.c_str()));
        const Tolm::Node* states = file.FindChild("State");
        ASSERT_NE(states, nullptr) << path;
        std::string value;
        // The tree is three levels deep below "State": states, their transitions, and the
        // conditions inside a transition.
        for (const Tolm::Node* state : states->Children()) {
            for (const Tolm::Node* transition : state->Children()) {
                // The transition itself goes into the list along with its conditions, so one loop
                // checks both what the program does and what it asks. A transition with two
                // conditions gives three nodes.
                std::vector<const Tolm::Node*> asks{transition};
                for (const Tolm::Node* condition : transition->Children()) {
                    asks.push_back(condition);
                }
                for (const Tolm::Node* ask : asks) {
                    const std::string name(ask->Name());
                    // Each of these names a mount in its "Name" attribute. An "Attack" with the
                    // name "Main", for example, needs a mount "Main" on the unit and weapon data
                    // loaded for that mount's path. A missing attribute reads as an empty name.
                    if (name == "Attack" || name == "AttackReady" || name == "IsAttack") {
                        ask->GetAttribute(value, "Name", "");
                        const WeaponMount* mount = unit->FindMount(NameKey(value.c_str()));
                        ASSERT_NE(mount, nullptr) << path << ": " << value;
                        EXPECT_NE(unit->FindWeaponData(mount->path), nullptr) << path << ": " << value;
                    }
                    // These need no mount, but the enemy has to have sensor data. The names are
                    // compared whole, so a node of a longer or differently spelled name is passed
                    // over.
                    if (name == "Search" || name == "IsTarget" || name == "MoveTarget") {
                        EXPECT_NE(e.GetSensorData(), nullptr) << path << ": " << name << " without a sensor";
                    }
                }
            }
        }
    }
    ExpectNoFailureLines();
}

TEST_F(ShippedContent, CustomizeListsOfferLoadableItems) {
    // One row per list: its file, the fewest entries it may have, and which of the two loaders its
    // paths go to.
    struct List {
        const char* path;
        size_t least;
        bool weapons;
    };
    for (const List& list :
         {List{"Data/List/MainWeaponList.ndx", 4, true}, List{"Data/List/SideWeaponList.ndx", 3, true},
          List{"Data/List/PodWeaponList.ndx", 3, true}, List{"Data/List/EquipList.ndx", 6, false}}) {
        Tolm::Node node;
        // ASSERT, since after a failed load the entry count and the loop below would say nothing
        // about the list.
        ASSERT_TRUE(node.Load(list.path)) << list.path;
        EXPECT_GE(node.Children().size(), list.least) << list.path;
        std::string path;
        for (const Tolm::Node* entry : node.Children()) {
            entry->GetAttribute(path, "Path", "");
            // Weapons and equipment are different resource types, so the flag picks the matching
            // getter. Hold reports a path that does not load under the path the list gave.
            if (list.weapons) {
                Hold(GetWeaponResource(Resources(), path.c_str()), path);
            } else {
                Hold(GetEquipResource(Resources(), path.c_str()), path);
            }
        }
    }
    // Comes after the last list, so it covers what all four of them loaded.
    ExpectNoFailureLines();
}

}  // namespace
