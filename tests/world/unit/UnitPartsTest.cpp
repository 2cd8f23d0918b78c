// Unit parts: defence against pierce, damage spilling to the parent, the wreck sequence, regeneration, the
// Core and Vital rules, deaths counted once whatever the cause, and the part's collider and place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeComposite.h"
#include "framework/collide/CollideTag.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "support/CaseName.h"
#include "tests/world/unit/UnitTestSupport.h"
#include "world/core/DamageReceiver.h"
#include "world/unit/UnitParts.h"

namespace {

using unittest::kFeet;
using unittest::UnitStage;
using unittest::UnitText;

// A unit of these parts, floating still (no gravity, no decel), with the effect "Puff".
std::string PartsUnit(const std::string& parts, const std::string& more = "") {
    return UnitText("Air=\"true\" Decel=\"1\" AirDecel=\"1\"", kFeet,
                    "<Parts>" + parts + "</Parts><Effect><Puff Path=\"Puff.xml\" /></Effect>" + more);
}

struct DefenseCase {
    const char* name;
    const char* part;       // attributes of the part "Body" (Life 100 unless given)
    const char* modifiers;  // "Value" children of one equipment item; "" for none
    float damage;
    float pierce;
    const char* result;  // "" for a plain hit
    float life;          // the part's life afterwards
    float knock;         // the unit's speed afterwards, from a knock of 4
};

class UnitDefense : public testing::TestWithParam<DefenseCase> {};

TEST_P(UnitDefense, DefenseAgainstPierceScalesDamageAndKnock) {
    const DefenseCase& c = GetParam();
    UnitStage stage;
    const EquipData* item = c.modifiers[0] != '\0' ? stage.Item(c.modifiers) : nullptr;
    ParamChain chain;
    chain.AddEquip(item);
    const std::string life = std::string(c.part).find("Life=") == std::string::npos ? "Life=\"100\" " : "";
    const UnitData* data = stage.Unit(PartsUnit("<Body " + life + c.part + " />"));
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0, nullptr, item != nullptr ? &chain : nullptr);
    UnitParts* body = unit->FindPart("Body");
    ASSERT_NE(body, nullptr);
    const Tolm::NameKey result = body->Damage(c.damage, c.pierce, {4, 0}, 0.0f, {7, 8});
    EXPECT_EQ(result, Tolm::NameKey(c.result));
    EXPECT_FLOAT_EQ(body->GetLife(), c.life);
    EXPECT_FLOAT_EQ(unit->GetVelocity().x, c.knock);
    EXPECT_EQ(unit->GetHitResult(), Tolm::NameKey(c.result));
    EXPECT_EQ(unit->GetHitOrigin(), (Tolm::Vec2{7, 8}));
}

const DefenseCase kDefenseCases[] = {
    {"pierce above defense is a plain hit", "Defense=\"3\"", "", 10, 5, "", 90, 4},
    {"equal is a guard at half", "Defense=\"5\"", "", 10, 5, "Guard", 95, 2},
    {"a hair above is a reject at a tenth", "Defense=\"5.0001\"", "", 10, 5, "Reject", 99, 0.4f},
    {"both zero is a guard", "", "", 10, 0, "Guard", 95, 2},
    {"a defense modifier adds before the test", "Defense=\"2\"", "<V Name=\"Defense\" Value=\"3\" />", 10, 5, "Guard",
     95, 2},
    {"reduce scales the damage only", "", "<V Name=\"Reduce\" Type=\"Mul\" Value=\"0.5\" />", 10, 5, "", 95, 4},
    {"knock scales the knock only", "", "<V Name=\"Knock\" Type=\"Mul\" Value=\"0.25\" />", 10, 5, "", 90, 1},
    {"ReduceKnock scales what the unit takes", "ReduceKnock=\"0.5\"", "", 10, 5, "", 90, 2},
    {"ReduceKnock 0 cancels the knock", "ReduceKnock=\"0\"", "", 10, 5, "", 90, 0},
    {"a zero hit still reports", "Defense=\"1\"", "", 0, 0, "Reject", 100, 0.4f},
    {"life never goes below 0", "Life=\"10\"", "", 25, 5, "", 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Table, UnitDefense, testing::ValuesIn(kDefenseCases), testsupport::CaseName());

// Arm (life 10, wreck life 30) hangs on Hull (life 100); both effects are "Puff".
const char* kArmOnHull =
    "<Hull Life=\"100\" Vital=\"true\" />"
    "<Arm Life=\"10\" WreckLife=\"30\" Parent=\"Hull\" DestroyEffect=\"Puff\" WreckEffect=\"Puff\" Defense=\"50\" />";

TEST(UnitParts, DamageToADestroyedPartWearsItsWreckLifeAndSpillsUnreducedToTheParent) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit(kArmOnHull)), {100, 100});
    UnitParts* arm = unit->FindPart("Arm");
    UnitParts* hull = unit->FindPart("Hull");
    struct Row {
        float armLife;
        float armWreck;
        float hullLife;
        bool destroyed;
        size_t effects;  // effects started so far
    };
    // Each hit: 250 at pierce 100 (above the arm's defense 50).
    const Row rows[] = {
        {0, 30, 100, false, 2},  // the hit that destroys takes nothing from the wreck life
        {0, 0, 0, true, 2},      // then the wreck life goes, and the parent takes all 250
    };
    for (const Row& row : rows) {
        arm->Damage(250, 100, {}, 0, {});
        EXPECT_FLOAT_EQ(arm->GetLife(), row.armLife);
        EXPECT_FLOAT_EQ(arm->GetWreckLife(), row.armWreck);
        EXPECT_FLOAT_EQ(hull->GetLife(), row.hullLife);
        EXPECT_EQ(unit->IsDestroyed(), row.destroyed);
        EXPECT_EQ(stage.Effects().PendingCount() + stage.Effects().ActiveCount(), row.effects);
    }
    EXPECT_FALSE(unit->IsAlive());
}

TEST(UnitParts, ASmallWreckSequenceStepsThroughIntactDestroyedAndWrecked) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit(kArmOnHull)), {100, 100});
    UnitParts* arm = unit->FindPart("Arm");
    UnitParts* hull = unit->FindPart("Hull");
    struct Row {
        float damage;
        float armLife;
        float armWreck;
        float hullLife;
        const char* result;
    };
    const Row rows[] = {
        {6, 4, 30, 100, ""},  // intact: pierce 60 beats defense 50
        {6, 0, 30, 100, ""},  // destroyed exactly by this hit
        {25, 0, 5, 75, ""},   // destroyed: no defense, the parent takes it whole
        {25, 0, 0, 50, ""},   // wreck life floored at 0
        {100, 0, 0, 0, ""},   // the parent goes too; the damage goes no further
    };
    for (const Row& row : rows) {
        EXPECT_EQ(arm->Damage(row.damage, 60, {}, 0, {}), Tolm::NameKey(row.result));
        EXPECT_FLOAT_EQ(arm->GetLife(), row.armLife) << row.damage;
        EXPECT_FLOAT_EQ(arm->GetWreckLife(), row.armWreck) << row.damage;
        EXPECT_FLOAT_EQ(hull->GetLife(), row.hullLife) << row.damage;
    }
    // The wreck effect stays with the part until the unit goes.
    EXPECT_EQ(arm->GetEffects().Count(), 1u);
}

TEST(UnitParts, AHitOnADestroyedPartIsReportedOnce) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit(kArmOnHull)), {100, 100});
    UnitParts* arm = unit->FindPart("Arm");
    arm->Wreck();
    ASSERT_TRUE(unit->IsAlive());
    arm->Damage(1, 0, {3, 0}, 0, {});
    // One report: one knock, not one from the part and one from its parent.
    EXPECT_FLOAT_EQ(unit->GetVelocity().x, 3.0f);
    // Without a parent the destroyed part reports it itself.
    UnitStage lone;
    Unit* other = lone.Spawn(lone.Unit(PartsUnit("<Hull Life=\"100\" /><Arm Life=\"1\" Parent=\"None\" />")), {0, 0});
    other->FindPart("Arm")->Wreck();
    other->FindPart("Arm")->Damage(1, 0, {3, 0}, 0, {});
    EXPECT_FLOAT_EQ(other->GetVelocity().x, 3.0f);
}

TEST(UnitParts, CoreAndVitalDecideWhetherTheUnitLives) {
    struct Case {
        const char* parts;
        const char* wreck;  // the part wrecked, "" none
        bool alive;
    };
    const Case cases[] = {
        {"<A Life=\"1\" Vital=\"true\" /><B Life=\"1\" Vital=\"true\" />", "A", true},
        {"<A Life=\"1\" Vital=\"true\" /><B Life=\"0\" Vital=\"true\" />", "A", false},
        {"<A Life=\"1\" Core=\"true\" /><B Life=\"1\" Vital=\"true\" />", "A", false},
        {"<A Life=\"1\" Core=\"true\" /><B Life=\"1\" />", "B", true},
        {"<A Life=\"1\" /><B Life=\"1\" />", "A", true},
        {"", "", true},
        {"<A Core=\"true\" />", "", false},  // a Core part without Life is dead at once
    };
    for (const Case& c : cases) {
        UnitStage stage;
        Unit* unit = stage.Spawn(stage.Unit(PartsUnit(c.parts)), {0, 0});
        if (c.wreck[0] != '\0') {
            unit->FindPart(c.wreck)->Wreck();
        }
        EXPECT_EQ(unit->IsAlive(), c.alive) << c.parts << " " << c.wreck;
        EXPECT_EQ(unit->IsPartDestroyed(c.wreck), c.wreck[0] != '\0') << c.parts;
    }
}

TEST(UnitParts, APartWithoutLifeNeverDividesByZero) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit("<A /><B Life=\"10\" />")), {0, 0});
    unit->FindPart("B")->Damage(5, 1, {}, 0, {});
    EXPECT_FLOAT_EQ(unit->FindPart("A")->LifeRatio(), 0.0f);
    EXPECT_FLOAT_EQ(unit->FindPart("B")->LifeRatio(), 0.5f);
    EXPECT_FLOAT_EQ(unit->MeanLifeRatio(), 0.25f);
    // No parts: alive, destroyed, and a mean of 0.
    Unit* bare = stage.Spawn(stage.Unit(UnitText("")), {0, 0});
    EXPECT_TRUE(bare->IsAlive());
    EXPECT_TRUE(bare->IsDestroyed());
    EXPECT_FLOAT_EQ(bare->MeanLifeRatio(), 0.0f);
}

TEST(UnitParts, RegenerationStopsAtTheDataLifeAndNeverRaisesADestroyedPart) {
    UnitStage stage;
    const EquipData* item = stage.Item("<V Name=\"Regen\" Value=\"3\" />");
    ParamChain chain;
    chain.AddEquip(item);
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit("<A Life=\"10\" /><B Life=\"10\" />")), {0, 0}, Unit::kSidePlayer, 0,
                             nullptr, &chain);
    unit->FindPart("A")->Damage(5, 1, {}, 0, {});
    unit->FindPart("B")->Wreck();
    std::vector<float> lives;
    for (int i = 0; i < 3; ++i) {
        stage.Step();
        lives.push_back(unit->FindPart("A")->GetLife());
    }
    EXPECT_EQ(lives, (std::vector<float>{8, 10, 10}));
    EXPECT_FLOAT_EQ(unit->FindPart("B")->GetLife(), 0.0f);
}

// How a unit dies, as a table: every cause records one death event and, for an enemy, one defeat,
// however often the unit is hit or wrecked afterwards.
struct DeathCase {
    const char* name;
    const char* program;  // the unit's "State" children
    const char* regen;    // a "Regen" value for the unit's modifiers; "" none
    int hitCore;          // hits of 100 on the Core part in frame 3, and again in frame 5
    bool wreckAll;        // WreckAllParts in frame 3 and frame 5 (the event that destroys enemies)
};

class UnitDeath : public testing::TestWithParam<DeathCase> {};

TEST_P(UnitDeath, EveryCauseOfDeathCountsOneDefeat) {
    const DeathCase& c = GetParam();
    UnitStage stage;
    const EquipData* item =
        c.regen[0] != '\0' ? stage.Item(std::string("<V Name=\"Regen\" Value=\"") + c.regen + "\" />") : nullptr;
    ParamChain chain;
    chain.AddEquip(item);
    const std::string parts = "<Core Life=\"10\" Core=\"true\" WreckLife=\"50\" /><Wing Life=\"5\" Parent=\"Core\" />";
    const UnitData* data = stage.Unit(PartsUnit(parts, std::string("<State>") + c.program + "</State>"));
    Unit* enemy = stage.Spawn(data, {10, 10}, Unit::kSideEnemy, 0, nullptr, item != nullptr ? &chain : nullptr);
    Unit* player = stage.Spawn(data, {20, 20}, Unit::kSidePlayer, 0, nullptr, item != nullptr ? &chain : nullptr);
    int deaths = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        stage.Step();
        if (frame == 3 || frame == 5) {
            for (Unit* u : {enemy, player}) {
                for (int i = 0; i < c.hitCore; ++i) {
                    u->FindPart("Core")->Damage(100, 100, {}, 0, {});
                    u->FindPart("Wing")->Damage(100, 100, {}, 0, {});
                }
                if (c.wreckAll) {
                    u->WreckAllParts();
                }
            }
        }
        for (const ReplayEvent& e : stage.Evaluation()->GetReplay().back()) {
            deaths += e.type == 7 ? 1 : 0;
        }
    }
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(enemy->IsDeathRecorded());
    EXPECT_TRUE(player->IsDeathRecorded());
    // Both deaths are recorded; only the enemy's is a defeat.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(stage.Evaluation()->GetDefeats(), 1);
}

const DeathCase kDeathCases[] = {
    {"a hit", "", "", 1, false},
    {"two hits and the spill of a destroyed part", "", "", 2, false},
    {"a wreck of every part", "", "", 0, true},
    {"a hit and then a wreck", "", "", 1, true},
    {"the action Wrecking", "<Root><Wrecking><Frame Frame=\"2\" /></Wrecking></Root>", "", 0, false},
    {"Wrecking run every frame", "<Root><Wrecking Once=\"false\"><Frame Frame=\"2\" /></Wrecking></Root>", "", 0,
     false},
    {"a regeneration drain", "", "-3", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, UnitDeath, testing::ValuesIn(kDeathCases), testsupport::CaseName());

TEST(UnitParts, AUnitBornDeadRecordsNoDeath) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit("<Core Core=\"true\" />")), {0, 0});
    stage.Steps(3);
    unit->WreckAllParts();
    stage.Step();
    EXPECT_FALSE(unit->IsAlive());
    EXPECT_FALSE(unit->IsDeathRecorded());
    EXPECT_EQ(stage.Evaluation()->GetDefeats(), 0);
}

TEST(UnitParts, ADeadUnitTakesNoMoreKnock) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit("<Core Life=\"10\" Core=\"true\" />")), {0, 0});
    UnitParts* core = unit->FindPart("Core");
    core->Damage(20, 1, {2, 0}, 0, {});
    EXPECT_FLOAT_EQ(unit->GetVelocity().x, 0.0f);
    core->Damage(20, 1, {2, 0}, 0, {});
    EXPECT_FLOAT_EQ(unit->GetVelocity().x, 0.0f);
}

TEST(UnitParts, CollideEntriesBuildTheirShapesInFileOrder) {
    struct Case {
        const char* entries;
        std::vector<int> kinds;  // of the array's children; empty: no collider at all
    };
    const Case cases[] = {
        {"<Collide Radius=\"3\" />", {kCollideShapePoint}},
        {"<Collide Type=\"Rect\" Rect=\"-4,-4,4,4\" /><Collide Length=\"30\" Radius=\"2\" />",
         {kCollideShapeRect, kCollideShapeLine}},
        {"<Collide Type=\"Line\" /><Collide Type=\"Point\" />", {kCollideShapeLine, kCollideShapePoint}},
        {"<Collide Rect=\"0,0,2,2\" Length=\"9\" />", {kCollideShapeRect}},
        // "Sprite" on a part without a sprite falls through to the other tests: nothing here.
        {"<Collide Type=\"Sprite\" />", {}},
        {"<Collide Type=\"Sprite\" Radius=\"4\" />", {kCollideShapePoint}},
    };
    for (const Case& c : cases) {
        UnitStage stage;
        Unit* unit =
            stage.Spawn(stage.Unit(PartsUnit(std::string("<P Interfere=\"Hide\">") + c.entries + "</P>")), {0, 0});
        const UnitParts* part = unit->FindPart("P");
        ASSERT_NE(part->GetCollider(), nullptr) << c.entries;
        const auto* array = static_cast<const CollideShapeComposite*>(part->GetCollider()->GetShape());
        std::vector<int> kinds;
        for (int i = 0; i < array->GetChildCount(); ++i) {
            kinds.push_back(array->GetChild(i)->GetKind());
        }
        EXPECT_EQ(kinds, c.kinds) << c.entries;
        EXPECT_EQ(part->GetInterfereKey(), Tolm::NameKey("Hide"));
    }
}

TEST(UnitParts, ThePartsColliderIsASolidUnitPartThatAttacksReachAsADamageReceiver) {
    UnitStage stage;
    Unit* unit = stage.Spawn(stage.Unit(PartsUnit("<P Life=\"10\" Interfere=\"Hide\"><Collide Radius=\"3\" /></P>"
                                                  "<Q Life=\"10\" Interfere=\"Hide\" />")),
                             {0, 0});
    UnitParts* part = unit->FindPart("P");
    const CollideObject* collider = part->GetCollider();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsRegistered());
    EXPECT_EQ(collider->GetGroup(), kCollideGroupUnitPart);
    EXPECT_TRUE(collider->IsSolid());
    EXPECT_EQ(collider->GetTag().kind, kCollideTagUnitPart);
    DamageReceiver* receiver = FindDamageReceiver(collider->GetTag());
    ASSERT_EQ(receiver, static_cast<DamageReceiver*>(part));
    DamageHit hit;
    hit.power = 4;
    hit.pierce = 1;
    EXPECT_TRUE(receiver->Damage(hit).IsZero());
    EXPECT_FLOAT_EQ(part->GetLife(), 6.0f);
    // Without a collider the part has no interference name.
    EXPECT_EQ(unit->FindPart("Q")->GetCollider(), nullptr);
    EXPECT_TRUE(unit->FindPart("Q")->GetInterfereKey().IsZero());
    // The unit's own probes never take its parts; another unit's do.
    EXPECT_TRUE(unit->IsOwnCollider(collider->GetTag()));
    Unit* other = stage.Spawn(stage.Unit(PartsUnit("")), {0, 0});
    EXPECT_FALSE(other->IsOwnCollider(collider->GetTag()));
}

TEST(UnitParts, APartSitsOnItsBoneOffsetByPosAndMirrorsWithTheUnit) {
    UnitStage stage;
    const UnitData* data = stage.Unit(PartsUnit("<P Bone=\"Head\" Pos=\"4,0\" /><Q Bone=\"NoSuch\" Pos=\"1,2\" />"));
    Unit* left = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0);
    Unit* right = stage.Spawn(data, {300, 100}, Unit::kSideEnemy, 1);
    stage.Step();
    // The Head bone is 20 above the base point.
    EXPECT_EQ(left->FindPart("P")->GetMatrix().GetTranslation(), (Tolm::Vec2{104, 80}));
    EXPECT_EQ(right->FindPart("P")->GetMatrix().GetTranslation(), (Tolm::Vec2{296, 80}));
    // Without the bone the part follows the unit's transform.
    EXPECT_EQ(left->FindPart("Q")->GetMatrix().GetTranslation(), (Tolm::Vec2{101, 102}));
    // A part without a sprite of its own gives the unit's transform to its stains.
    EXPECT_EQ(left->FindPart("Q")->GetTransform(), &left->GetTransform());
}

// Frame after frame, as the unit moves, turns and mirrors, a part sits at its Pos and Rot on the bone
// as it is now (or on the unit's transform without one), and its collider's box follows.
TEST(UnitParts, APartFollowsItsBoneEveryFrameAsTheUnitMovesAndTurns) {
    UnitStage stage;
    const UnitData* data =
        stage.Unit(PartsUnit("<P Bone=\"Head\" Pos=\"4,-3\" Rot=\"30\"><Collide Radius=\"2\" /></P><Q Pos=\"1,2\" "
                             "Rot=\"-45\"><Collide Radius=\"2\" /></Q>"));
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0);
    const struct {
        Tolm::Vec2 velocity;
        int32_t facing;
    } frames[] = {{{3.5f, 0}, 0}, {{0, -2.25f}, 0}, {{-1.5f, 1}, 1}, {{0, 0}, 1}, {{7, 7}, 0}};
    for (const auto& f : frames) {
        unit->SetVelocity(f.velocity);
        unit->SetFacing(f.facing);
        stage.Step();
        for (const char* name : {"P", "Q"}) {
            const UnitParts* part = unit->FindPart(name);
            Tolm::Matrix want = Tolm::Matrix::Rotation(part->GetData()->rot);
            want.SetTranslation(part->GetData()->pos.x, part->GetData()->pos.y);
            const Tolm::Matrix* bone = unit->GetSprite()->GetBoneMatrix(part->GetData()->bone);
            want = want * (bone != nullptr ? *bone : unit->GetTransform());
            EXPECT_EQ(part->GetMatrix(), want) << name;
            const Tolm::Vec2 at = want.GetTranslation();
            EXPECT_EQ(
                part->GetCollider()->GetShape()->GetBox(),
                (Tolm::Rect{std::trunc(at.x - 2), std::trunc(at.y - 2), std::trunc(at.x + 2), std::trunc(at.y + 2)}))
                << name;
        }
    }
    // The unit did move and mirror, so the frames above were not all the same one.
    EXPECT_NE(unit->GetPosition(), (Tolm::Vec2{100, 100}));
}

// Parts with no Pos and Rot, on a bone and without one, beside one with them, as the unit moves, stands,
// and mirrors (whose matrices hold zeros of both signs): each matrix is the plain product of the offset
// and the bone, bit for bit.
TEST(UnitParts, TransformIsTheOffsetTimesTheBone) {
    UnitStage stage;
    const UnitData* data =
        stage.Unit(PartsUnit("<R Bone=\"Head\"><Collide Type=\"Rect\" Rect=\"-2,-2,2,2\" /></R><S><Collide "
                             "Type=\"Rect\" Rect=\"-2,-2,2,2\" /></S>"
                             "<T Bone=\"Head\" Pos=\"4,-3\" Rot=\"30\" />"));
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0);
    const struct {
        Tolm::Vec2 velocity;
        int32_t facing;
    } frames[] = {{{3.5f, 0}, 0}, {{0, 0}, 0}, {{-1.5f, 1}, 1}, {{0, 0}, 1}, {{0, -2}, 0}};
    auto bits = [](const Tolm::Matrix& m) {
        std::array<uint32_t, 9> out;
        std::memcpy(out.data(), &m, sizeof m);
        return out;
    };
    for (const auto& f : frames) {
        unit->SetVelocity(f.velocity);
        unit->SetFacing(f.facing);
        stage.Step();
        for (const char* name : {"R", "S", "T"}) {
            const UnitParts* part = unit->FindPart(name);
            Tolm::Matrix offset = Tolm::Matrix::Rotation(part->GetData()->rot);
            offset.SetTranslation(part->GetData()->pos.x, part->GetData()->pos.y);
            const Tolm::Matrix* bone = unit->GetSprite()->GetBoneMatrix(part->GetData()->bone);
            const Tolm::Matrix want = offset * (bone != nullptr ? *bone : unit->GetTransform());
            EXPECT_EQ(bits(part->GetMatrix()), bits(want)) << name;
            if (part->GetCollider() != nullptr) {
                // The collider's rectangle sits at identity x the part's matrix.
                const auto* shapes = static_cast<const CollideShapeComposite*>(part->GetCollider()->GetShape());
                EXPECT_EQ(bits(shapes->GetChild(0)->GetTransform()), bits(Tolm::kIdentityMatrix * want)) << name;
            }
        }
    }
}

TEST(UnitParts, APartsOwnSpriteAndAimFollowItsMatrix) {
    UnitStage stage;
    const UnitData* data =
        stage.Unit(PartsUnit("<P Sprite=\"Part\" Anime=\"Open\" Bone=\"Head\"><Aim Bone=\"Gun\" RotSpeed=\"180\" /></P>"
                             "<Q><Aim Bone=\"Gun\" RotSpeed=\"180\" /></Q>"));
    unittest::TestControl control;
    control.aimPoint = {100, 200};
    Unit* unit = stage.Spawn(data, {100, 100}, Unit::kSideEnemy, 0, &control);
    const UnitParts* p = unit->FindPart("P");
    ASSERT_NE(p->GetSprite(), nullptr);
    EXPECT_EQ(p->GetSprite()->GetAnimeName(), Tolm::NameKey("Open"));
    ASSERT_NE(p->GetAim(), nullptr);
    // A part without a sprite has no bone to aim with.
    EXPECT_EQ(unit->FindPart("Q")->GetAim(), nullptr);
    stage.Step();
    EXPECT_EQ(p->GetTransform(), &p->GetMatrix());
    EXPECT_EQ(p->GetSprite()->GetRootMatrix().GetTranslation(), (Tolm::Vec2{100, 80}));
}

}  // namespace
