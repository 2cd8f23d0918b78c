// Attacks on contact: every overlapped part and map object is struck once, the shot dies once, its own side
// is passed through, the interference gets the reaction, and the player's hits count for their shot.
#include <gtest/gtest.h>

#include "tests/world/attack/AttackTestSupport.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/MapObject.h"

namespace {

using attacktest::AttackWorld;
using attacktest::kRight;
using attacktest::Muzzle;
using attacktest::StubPart;

std::string AttackFixture(const char* name) {
    return datatest::FixtureDir("attack") + "/" + name;
}

// The shot flies from x = 60 to 80 and then 100, where two enemy parts and the crate overlap it in
// the same frame. All three must be struck before the shot dies, while the end effect and the hit
// attack must come once and not once per hit.
TEST(AttackHit, EveryPartAndObjectOverlappedIsStruckThenTheShotDiesOnce) {
    AttackWorld w;
    maptest::Stage stage(
        "<Object><Crate Sprite=\"Crate\" Interfere=\"Wood\" Defense=\"1\" Life=\"9\"><P Pos=\"100,300\" />"
        "</Crate></Object>");
    ASSERT_EQ(stage.map->GetObjects().size(), 1u);
    // The stage's map has no world of its own: the attack world's interference reaches its objects.
    Map::RegisterReceivers(w.interfere);
    const MapObject& crate = *stage.map->GetObjects()[0];
    // The far part is created before the near one, so the order check below can pass only if hits
    // go by distance and not by creation.
    StubPart far(104, 292, 6, "Enemy");
    StubPart near(101, 292, 6, "Enemy");
    StubPart own(100, 292, 6, "Player");
    const std::string sub = w.Write("Sub.xml", "<Param Speed=\"0\" End=\"50\" />");
    const AttackData* data = w.File(
        "Speed=\"20\" Power=\"3\" Pierce=\"2\" Knockback=\"0.5\" AimKnock=\"90\" "
        "EndEffect=\"Spark\" HitAttack=\"Sub\"",
        "<Collide Radius=\"2\" />",
        "<Attack><S Path=\"" + sub + "\" /></Attack><Effect><Spark Path=\"" + AttackFixture("Spark.xml") +
            "\" /></Effect>");
    ASSERT_NE(data, nullptr);
    Attack* a = w.Fire(data, Muzzle(60, 292, kRight), "Player");
    w.Step();  // at (80, 292): nothing near enough
    ASSERT_TRUE(w.Alive(a));
    EXPECT_TRUE(near.taken.empty());
    w.Step();  // at (100, 292)

    // These asserts stop the test before taken[0] is read from an empty list.
    ASSERT_EQ(near.taken.size(), 1u);
    ASSERT_EQ(far.taken.size(), 1u);
    EXPECT_TRUE(own.taken.empty());  // a shot passes its own side
    EXPECT_LT(near.order, far.order);
    const DamageHit& hit = near.taken[0];
    EXPECT_FLOAT_EQ(hit.power, 3.0f);
    EXPECT_FLOAT_EQ(hit.pierce, 2.0f);
    // The knock is the shot's velocity times Knockback: (20, 0) * 0.5 gives 10 along x.
    EXPECT_NEAR(hit.knock.x, 10.0f, 1e-3f);
    // AimKnock is written in degrees and arrives in radians, so 90 becomes pi / 2.
    EXPECT_NEAR(hit.aimKnock, 1.5707964f, 1e-5f);
    // The origin is the muzzle the shot left, not the place where it struck.
    EXPECT_EQ(hit.origin, (Tolm::Vec2{60.0f, 292.0f}));
    EXPECT_FLOAT_EQ(crate.GetLife(), 6.0f);  // pierce 2 beats defense 1: the whole power

    EXPECT_FALSE(w.Alive(a));
    EXPECT_EQ(w.EffectCount(), 1u);  // one EndEffect for all three hits
    // Once the parent is gone, the single remaining attack is the HitAttack, although there were
    // three hits.
    ASSERT_EQ(w.attacks->GetCount(), 1u);
    EXPECT_EQ(w.attacks->GetAttack(0)->GetData(), data->FindAttack("Sub"));
    // The sub-attack takes over its parent's side, so it too will pass the player's parts.
    EXPECT_EQ(w.attacks->GetAttack(0)->GetSideKey(), Tolm::NameKey("Player"));
}

// With End at 1 the shot is struck out and runs out in the same frame. The two endings share one
// EndEffect, but each starts its own sub-attack, the one for the hit first.
TEST(AttackHit, AHitInTheFrameItsLifeEndsStartsOneEndEffectAndBothSubAttacks) {
    AttackWorld w;
    StubPart part(0, 0, 6, "Player");
    const std::string hitSub = w.Write("OnHit.xml", "<Param End=\"9\" />");
    const std::string endSub = w.Write("OnEnd.xml", "<Param End=\"9\" />");
    const AttackData* data =
        w.File("End=\"1\" EndEffect=\"Spark\" HitAttack=\"OnHit\" EndAttack=\"OnEnd\"", "<Collide Radius=\"2\" />",
               "<Attack><A Path=\"" + hitSub + "\" /><B Path=\"" + endSub +
                   "\" /></Attack><Effect><Spark Path=\"Spark.xml\" /></Effect>");
    ASSERT_NE(data, nullptr);
    // Fired without a side, the shot still strikes a part on the "Player" side.
    Attack* a = w.Fire(data, Muzzle(0, 0));
    w.Step();
    EXPECT_FALSE(w.Alive(a));
    EXPECT_EQ(part.taken.size(), 1u);
    EXPECT_EQ(w.EffectCount(), 1u);
    ASSERT_EQ(w.attacks->GetCount(), 2u);
    EXPECT_EQ(w.attacks->GetAttack(0)->GetData(), data->FindAttack("OnHit"));
    EXPECT_EQ(w.attacks->GetAttack(1)->GetData(), data->FindAttack("OnEnd"));
}

// Both shots start right on top of the part, so one running query would be enough to strike it.
// One has its query switched off by its state, the other has no Collide element to begin with.
TEST(AttackHit, CollideActionSwitchesTheQueryAndAShotWithoutCollideHitsNothing) {
    AttackWorld w;
    StubPart part(0, 0, 6, "Player");
    const AttackData* off =
        w.File("End=\"5\"", "<Collide Radius=\"2\" />", "<State><Root><Collide Flag=\"false\" /></Root></State>");
    const AttackData* none = w.Data("End=\"5\"");
    Attack* a = w.Fire(off, Muzzle(0, 0));
    Attack* b = w.Fire(none, Muzzle(0, 0));
    // Three frames stay short of End 5, so a shot missing here could only have died by a hit.
    w.Step(3);
    EXPECT_TRUE(w.Alive(a));
    EXPECT_TRUE(w.Alive(b));
    EXPECT_TRUE(part.taken.empty());
}

// The table nests the shot's interference name, then the material, then the part's answer. Only
// "Guard" has a row under Shot and Metal, so "Reject" is struck as well but starts no effect.
TEST(AttackHit, TheReactionPicksTheInterferenceRow) {
    AttackWorld w;
    const std::string table = w.Write("Interfere.xml",
                                      "<Param><Row Name=\"Shot\"><Row Name=\"Metal\"><Row Name=\"Guard\" "
                                      "Effect=\"Spark\" /></Row></Row></Param><Effect><F Path=\"" +
                                          AttackFixture("Spark.xml") + "\" /></Effect>");
    ASSERT_TRUE(w.interfere.Load(table.c_str()));
    for (const char* answer : {"", "Guard", "Reject"}) {
        StubPart part(0, 0, 6, "Player");
        part.answer = answer;
        w.Fire(w.Data("Interfere=\"Shot\"", "<Collide Radius=\"2\" />"), Muzzle(0, 0));
        w.Step();
        ASSERT_EQ(part.taken.size(), 1u);
        EXPECT_EQ(w.EffectCount(), std::string(answer) == "Guard" ? 1u : 0u) << answer;
        // The world is shared by all three answers, so the effect of "Guard" must be cleared or it
        // would be counted again for "Reject".
        w.effects.Clear();
    }
}

TEST(AttackHit, ThePlayersHitsCountForTheirShotAndItsShotsAreRecorded) {
    AttackWorld w;
    auto evaluation = std::make_unique<EvaluationManager>(w.world.get());
    // AddTask takes ownership of the manager, so a raw pointer is kept here for the later calls
    // and checks.
    EvaluationManager* eval = evaluation.get();
    w.world->AddTask(std::move(evaluation));
    auto player = std::make_unique<attacktest::WatchingPlayer>(w.world.get());
    attacktest::WatchingPlayer* watcher = player.get();
    w.world->AddTask(std::move(player));

    StubPart part(100, 0, 6, "Enemy");
    const ShotKey key{"Gun", 7};
    eval->Register(key, 2.0f);
    eval->Register({"Gun", 8}, 1.0f);
    const AttackData* data = w.Data("Speed=\"50\" Radar=\"true\"", "<Collide Radius=\"2\" />");
    Attack* shot = w.Fire(data, Muzzle(0, 0, kRight), "Player");
    shot->SetShotKey(key);
    // This shot flies at y = 300, well away from the part, so it adds a radar blip but no hit.
    Attack* enemyShot = w.Fire(data, Muzzle(0, 300, kRight), "Enemy");
    enemyShot->SetShotKey({"Gun", 8});  // only the player's shots carry keys; an enemy's never counts

    // Update runs before each world step, in the same order both times; after the first pair the
    // replay holds one frame.
    eval->Update();
    w.Step();  // at (50, 0)
    ASSERT_EQ(eval->GetReplay().size(), 1u);
    ASSERT_EQ(eval->GetReplay()[0].size(), 1u);  // the player's shot alone
    EXPECT_EQ(eval->GetReplay()[0][0].type, 6);
    EXPECT_NEAR(eval->GetReplay()[0][0].x, 50.0f, 1e-3f);
    EXPECT_EQ(watcher->blips.size(), 2u);  // both sides show on the radar
    eval->Update();
    w.Step();  // at (100, 0): the part
    EXPECT_FALSE(w.Alive(shot));
    // Only the weight of the key that hit is counted, 2, while the registered weight is the sum of
    // both keys, 2 + 1 = 3.
    EXPECT_FLOAT_EQ(eval->GetHitWeight(), 2.0f);
    EXPECT_FLOAT_EQ(eval->GetRegisteredWeight(), 3.0f);
}

TEST(AttackHit, QueryFindsTheShotsOfASideNearAPoint) {
    AttackWorld w;
    const AttackData* data = w.Data("");
    Attack* a = w.Fire(data, Muzzle(0, 0), "Player");
    // The point (30, 40) is exactly 50 from the origin, so radius 50 finds this shot and 49.9 does
    // not.
    Attack* b = w.Fire(data, Muzzle(30, 40), "Player");
    Attack* c = w.Fire(data, Muzzle(10, 0), "Enemy");
    EXPECT_EQ(w.attacks->Query("Player", true, {0, 0}, 50), (std::vector<Attack*>{a, b}));
    EXPECT_EQ(w.attacks->Query("Player", true, {0, 0}, 49.9f), (std::vector<Attack*>{a}));
    // With the flag false the query returns the shots that are not on the named side.
    EXPECT_EQ(w.attacks->Query("Player", false, {0, 0}, 50), (std::vector<Attack*>{c}));
    // The edge counts as inside, so even radius 0 finds a shot standing on the point itself.
    EXPECT_EQ(w.attacks->Query("Player", true, {30, 40}, 0), (std::vector<Attack*>{b}));
}

}  // namespace
