// Attack state programs and the attack pass: sub-attacks spawned during the pass run in it, effects start
// and change, gravity and facing switch, and equipment tunes a shot.
#include <gtest/gtest.h>

#include "tests/world/attack/AttackTestSupport.h"
#include "world/equip/EquipResource.h"
#include "world/equip/ParamChain.h"

namespace {

using attacktest::AttackWorld;
using attacktest::kRight;
using attacktest::Muzzle;

TEST(AttackProgram, SubAttacksSpawnedDuringThePassRunInItByIndex) {
    AttackWorld w;
    const std::string sub = w.Write("Sub.xml", "<Param Speed=\"1\" End=\"2\" />");
    // Three spawns a frame from each of 100 parents: the list grows many times over in one pass.
    const AttackData* parent =
        w.File("End=\"3\"", "",
               "<Attack><S Path=\"" + sub +
                   "\" /></Attack><State><Root><Attack Name=\"Sub\" /><Attack Name=\"Sub\" /><Attack Name=\"Sub\" "
                   "/></Root></State>");
    ASSERT_NE(parent, nullptr);
    for (int i = 0; i < 100; ++i) {
        w.Fire(parent, Muzzle(0, 0));
    }
    w.Step();
    ASSERT_EQ(w.attacks->GetCount(), 400u);
    for (size_t i = 100; i < w.attacks->GetCount(); ++i) {
        EXPECT_EQ(w.attacks->GetAttack(i)->GetFrame(), 1) << i;  // updated in the pass that made it
        EXPECT_NEAR(w.attacks->GetAttack(i)->GetPosition().y, 1.0f, 1e-4f);
    }
    w.Step();  // the subs reach their End
    EXPECT_EQ(w.attacks->GetCount(), 100u);
}

TEST(AttackProgram, ActionsChangeGravityFacingAndEffects) {
    AttackWorld w;
    // Effects are known by the base names of their files.
    const std::string puff = w.Write("Puff.xml", "<Effect End=\"10\" />");
    const std::string effects = "<Effect><A Path=\"Spark.xml\" /><B Path=\"" + puff + "\" /></Effect>";
    const AttackData* data = w.File("Speed=\"10\" Effect=\"Spark\"", "",
                                    "<State><Root><Gravity Value=\"2\" /><VelDir Flag=\"false\" />"
                                    "<Effect Name=\"Puff\"><Frame Frame=\"1\" /></Effect>"
                                    "<ChangeEffect Name=\"Puff\"><Frame Frame=\"2\" /></ChangeEffect></Root></State>" +
                                        effects);
    ASSERT_NE(data, nullptr);
    Attack* a = w.Fire(data, Muzzle(0, 0, kRight));
    EffectInstance* first = a->GetMainEffect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w.EffectCount(), 1u);
    w.Step();
    EXPECT_FLOAT_EQ(a->GetGravity(), 2.0f);
    EXPECT_FALSE(a->IsVelocityFacing());
    EXPECT_NEAR(a->GetMatrix().m10, 1.0f, 1e-3f);  // still facing right while falling
    EXPECT_NEAR(a->GetPosition().y, 2.0f, 1e-3f);
    w.Step();
    EXPECT_EQ(w.EffectCount(), 2u);  // the untracked Puff
    EXPECT_EQ(a->GetMainEffect(), first);
    w.Step();
    EXPECT_TRUE(first->IsEnded());
    ASSERT_NE(a->GetMainEffect(), nullptr);
    EXPECT_NE(a->GetMainEffect(), first);
    // The main effect follows the shot.
    w.Step();
    EXPECT_EQ(a->GetMainEffect()->GetMatrix().GetTranslation(), a->GetPosition());
}

TEST(AttackProgram, EquipmentTunesSpeedPowerPierceAndTheInterferenceName) {
    AttackWorld w;
    const std::string equip = w.Write(
        "Gear.xml",
        "<Param Name=\"Gear\" /><Value><A Name=\"AttackSpeed\" Value=\"2\" Type=\"Mul\" /><B Name=\"AttackPower\" "
        "Value=\"5\" /><C Name=\"AttackPierce\" Value=\"9\" Type=\"Fix\" /><D Name=\"Interfere\" String=\"Laser\" "
        "/></Value>");
    ResourceHolder<EquipResource> gear(GetEquipResource(w.resources, equip.c_str()));
    ASSERT_TRUE(gear);
    ParamChain chain;
    chain.AddEquip(gear->Get());
    const AttackData* data = w.Data("Speed=\"3\" Power=\"10\" Pierce=\"1\" Interfere=\"Shot\"");
    Attack* tuned = w.Fire(data, Muzzle(0, 0, kRight), "Player", &chain);
    Attack* plain = w.Fire(data, Muzzle(0, 0, kRight), "Player");
    EXPECT_NEAR(tuned->GetVelocity().x, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tuned->GetPower(), 15.0f);
    EXPECT_FLOAT_EQ(tuned->GetPierce(), 9.0f);
    EXPECT_EQ(tuned->GetInterfereName(), Tolm::NameKey("Laser"));
    EXPECT_NEAR(plain->GetVelocity().x, 3.0f, 1e-3f);
    EXPECT_EQ(plain->GetInterfereName(), Tolm::NameKey("Shot"));
    w.world.reset();  // the attacks go before the chain and its gear
}

TEST(AttackProgram, DestroyingAShotEndsItsEffectAndNullsItsHandles) {
    AttackWorld w;
    const AttackData* data = w.File("End=\"1\" Effect=\"Spark\"", "", "<Effect><Spark Path=\"Spark.xml\" /></Effect>");
    Attack* a = w.Fire(data, Muzzle(0, 0));
    Tolm::WeakHandle<Attack> handle(a);
    EffectInstance* effect = a->GetMainEffect();
    ASSERT_NE(effect, nullptr);
    w.Step();
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(effect->IsEnded());
}

}  // namespace
