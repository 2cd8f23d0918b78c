// Attack files: every section read, defaults, the required Param, sub-attack loops, and the reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "framework/resource/ResourceManager.h"
#include "framework/resource/Texts.h"
#include "support/CaseName.h"
#include "tests/world/DataTestSupport.h"
#include "world/attack/AttackData.h"
#include "world/attack/Texts.h"

namespace {

// Turns the degrees written in these tests into the radians the loaded data holds: 90 becomes
// about 1.5708.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// GoogleTest builds a new fixture for each test, so log counts and resource counts start from
// nothing.
class AttackDataTest : public testing::Test {
protected:
    // Members are destroyed in reverse order. The resources go first, while the log is still
    // captured, and the working folder is restored last.
    datatest::InDir here_{datatest::FixtureDir("attack")};
    datatest::CapturedLog log_;
    ResourceManager resources_;
};

TEST_F(AttackDataTest, EverySectionOfAFullFileIsRead) {
    // The call hands over a reference, which the test must give back with Release.
    AttackResource* resource = GetAttackResource(resources_, "Full.xml");
    ASSERT_NE(resource, nullptr);
    const AttackData& a = *resource->Get();
    const AttackParam& p = a.GetParam();
    EXPECT_FLOAT_EQ(p.speed, 12.0f);
    EXPECT_FLOAT_EQ(p.gravity, 0.5f);
    EXPECT_FLOAT_EQ(p.accel, 1.5f);
    EXPECT_FLOAT_EQ(p.decel, 0.98f);
    // The cap plays no part in the reach checked below: in the four frames of this attack the
    // speed gets to about 16.77.
    EXPECT_FLOAT_EQ(p.maxSpeed, 20.0f);
    EXPECT_EQ(p.end, 4);
    EXPECT_FLOAT_EQ(p.outRadius, 64.0f);
    EXPECT_FLOAT_EQ(p.power, 30.0f);
    EXPECT_FLOAT_EQ(p.pierce, 2.0f);
    EXPECT_FLOAT_EQ(p.knockback, 0.25f);
    // Converted angles are compared with a small tolerance, as the conversion may round.
    EXPECT_NEAR(p.aimKnock, 90.0f * kDeg, 1e-6);
    EXPECT_FALSE(p.velDir);
    EXPECT_TRUE(p.radar);  // "TRUE": letter case is ignored
    EXPECT_EQ(p.effect, Tolm::NameKey("Trail"));
    EXPECT_EQ(p.endEffect, Tolm::NameKey("Spark"));
    EXPECT_EQ(p.endAttack, Tolm::NameKey("Splinter"));
    EXPECT_EQ(p.hitAttack, Tolm::NameKey("Splinter"));  // "SplinterX": names keep 8 characters
    EXPECT_EQ(p.interfere, Tolm::NameKey("Shell"));

    ASSERT_NE(a.GetCollide(), nullptr);
    EXPECT_FLOAT_EQ(a.GetCollide()->length, 16.0f);
    EXPECT_FLOAT_EQ(a.GetCollide()->radius, 4.0f);
    EXPECT_TRUE(a.GetCollide()->lengthForward);

    const AttackHomingData* h = a.GetHoming();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->accel, 0.5f);
    EXPECT_FLOAT_EQ(h->turnAccel, 0.25f);
    EXPECT_NEAR(h->turnAngle, 45.0f * kDeg, 1e-6);
    EXPECT_NEAR(h->rotAccel, 2.0f * kDeg, 1e-6);
    EXPECT_NEAR(h->rotSpeedMin, 1.0f * kDeg, 1e-6);
    EXPECT_NEAR(h->rotSpeedMax, 6.0f * kDeg, 1e-6);
    EXPECT_NEAR(h->velAngle, 30.0f * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(h->velAccel, 0.75f);
    EXPECT_EQ(h->startTime, 5);
    EXPECT_EQ(h->homingTime, 90);
    EXPECT_FLOAT_EQ(h->diveHeight, 120.0f);

    // The sub-attack that loads is held; the missing one and the empty slot are not.
    EXPECT_EQ(a.GetAttacks().Entries().size(), 1u);
    // Looked up by the key cut to 8 characters, so this also shows that the shortened name finds
    // the sub-attack. Its power of 5 tells it from the parent's 30.
    const AttackData* sub = a.FindAttack(p.hitAttack);
    ASSERT_NE(sub, nullptr);
    EXPECT_FLOAT_EQ(sub->GetParam().power, 5.0f);
    EXPECT_EQ(a.FindAttack("Missing"), nullptr);
    // One line for the missing sub-attack; the empty slot logs no load failure.
    EXPECT_EQ(log_.Count(attacktext::LoadFailed), 1);

    EXPECT_EQ(a.GetStateTable().GetStateCount(), 2);
    const StateDef* fly = a.GetStateTable().Find("Fly");
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->transitions.size(), 1u);
    EXPECT_EQ(fly->transitions[0]->action, Tolm::NameKey("Attack"));
    EXPECT_FALSE(fly->transitions[0]->once);

    ASSERT_NE(a.FindEffectFile("Spark"), nullptr);
    EXPECT_EQ(a.FindEffectFile("Spark")->GetEnd(), 10);
    EXPECT_EQ(a.GetSounds().Entries().size(), 1u);
    EXPECT_NE(a.GetSounds().FindPayload("Pop"), nullptr);

    // v: 13.23, 14.4354, 15.6167, 16.7744 (each (v + 1.5) x 0.98).
    EXPECT_NEAR(a.GetReach(), 13.23f + 14.4354f + 15.616692f + 16.774358f, 1e-3);
    // This is the sole reference the test took, so giving it back must also free the sub-attack,
    // effect and sound that the file held. The three counts check that.
    resource->Release();
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::Effect), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::Sound), 0u);
}

TEST_F(AttackDataTest, AParamWithoutValuesTakesTheDefaults) {
    AttackResource* resource = GetAttackResource(resources_, "Bare.xml");
    ASSERT_NE(resource, nullptr);
    const AttackData& a = *resource->Get();
    EXPECT_TRUE(a.GetParam().velDir);
    EXPECT_FLOAT_EQ(a.GetParam().decel, 1.0f);
    EXPECT_FALSE(a.GetParam().radar);
    EXPECT_EQ(a.GetParam().end, 0);
    // An attack that is not named is a zero key, not a null pointer.
    EXPECT_TRUE(a.GetParam().hitAttack.IsZero());
    EXPECT_EQ(a.GetCollide(), nullptr);  // hits nothing
    EXPECT_EQ(a.GetHoming(), nullptr);
    EXPECT_EQ(a.GetStateTable().GetStateCount(), 0);
    EXPECT_TRUE(a.GetAttacks().Entries().empty());
    // A life of 0 frames adds no distance.
    EXPECT_FLOAT_EQ(a.GetReach(), 0.0f);
    resource->Release();
}

TEST_F(AttackDataTest, AFileWithoutParamIsRefusedWithItsLine) {
    // There is nothing to release after a refusal, since no resource was handed out.
    EXPECT_EQ(GetAttackResource(resources_, "NoParam.xml"), nullptr);
    EXPECT_EQ(log_.Count(attacktext::NoParam), 1);
    EXPECT_TRUE(log_.Has("NoParam.xml"));
    // Nothing it named is kept either.
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
}

TEST_F(AttackDataTest, AnUnreadableFileGivesNoResource) {
    EXPECT_EQ(GetAttackResource(resources_, "Nowhere.xml"), nullptr);
    EXPECT_EQ(log_.Count(attacktext::LoadFailed), 1);
    // The failed request must not stay behind as an entry in the manager.
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
}

// Each loop is cut where it closes: the file asked for again while it loads is refused with
// the manager's line, so every file loads, holds what it can, and nothing loads twice.
struct LoopCase {
    // Becomes the test's name through CaseName, "two files" turning into two_files, so names must
    // stay distinct after that change.
    const char* name;
    // The file asked for; it must equal chain[0], since the walk starts from it.
    const char* first;
    std::vector<const char*> chain;  // the first file and what each holds next, in load order
    // May be more than the chain's length, as with LoopA: the chain has two files, but LoopB's
    // Splinter makes three.
    size_t files;                    // attack files loaded in all
};

// Takes the folder, log and manager from the fixture and adds the table's parameter.
class AttackLoopTest : public AttackDataTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(AttackLoopTest, IsCutOnceWithALine) {
    const LoopCase& c = GetParam();
    AttackResource* first = GetAttackResource(resources_, c.first);
    ASSERT_NE(first, nullptr);
    // One line for the whole loop, however many files it runs through.
    EXPECT_EQ(log_.Count(resourcetext::LoadCycle), 1);
    EXPECT_TRUE(log_.Has(std::string(c.first) + "]"));  // the refused request names the file
    EXPECT_EQ(resources_.Count(ResourceType::Attack), c.files);
    // Follow the chain: each file holds the next; the last holds no way back.
    const AttackData* at = first->Get();
    // Starts at 1 because chain[0] is the file already in hand. For Self.xml the body never runs
    // and the check below asks the file about itself. For the ring it goes from Ring1 to Ring2 to
    // Ring3, which must not hold Ring1.
    for (size_t i = 1; i < c.chain.size(); ++i) {
        // Sub-attacks are found by key, so the path is turned into one first.
        at = at->FindAttack(ResourceManager::KeyOfPath(c.chain[i]));
        ASSERT_NE(at, nullptr) << c.chain[i];
    }
    EXPECT_EQ(at->FindAttack(ResourceManager::KeyOfPath(c.first)), nullptr);
    // Asked again, the held files are shared and no new load (or line) happens.
    AttackResource* again = GetAttackResource(resources_, c.first);
    EXPECT_EQ(again, first);
    // The second request added a reference of its own, so this Release leaves the files loaded for
    // the last one.
    again->Release();
    EXPECT_EQ(log_.Count(resourcetext::LoadCycle), 1);
    // No reference loop is left behind: the last release frees every file.
    first->Release();
    // Had the closing link been kept, the files would hold one another and the count would stay
    // above zero.
    EXPECT_EQ(resources_.Count(ResourceType::Attack), 0u);
}

INSTANTIATE_TEST_SUITE_P(Loops, AttackLoopTest,
                         testing::Values(LoopCase{"itself", "Self.xml", {"Self.xml"}, 1},
                                         // LoopB also holds Splinter.
                                         LoopCase{"two files", "LoopA.xml", {"LoopA.xml", "LoopB.xml"}, 3},
                                         LoopCase{
                                             "three files", "Ring1.xml", {"Ring1.xml", "Ring2.xml", "Ring3.xml"}, 3}),
                         testsupport::CaseName());

// The inputs of one reach sum and its expected result; a maxSpeed of 0 means no cap.
struct ReachCase {
    const char* name;
    float speed, accel, decel, maxSpeed;
    int32_t end;
    float reach;
};

// No files or manager are needed, as the reach is computed from an AttackParam alone.
class AttackReachTest : public testing::TestWithParam<ReachCase> {};

// In a frame the speed becomes (speed + accel) x decel, is held to the cap if there is one, and is
// then added to the reach.
TEST_P(AttackReachTest, SumsTheSpeedOfEveryFrame) {
    const ReachCase& c = GetParam();
    AttackParam p;
    p.speed = c.speed;
    p.accel = c.accel;
    p.decel = c.decel;
    p.maxSpeed = c.maxSpeed;
    p.end = c.end;
    p.gravity = 3.0f;  // never counts
    EXPECT_FLOAT_EQ(ComputeAttackReach(p), c.reach);
}

// In "capped" the speed drops from 10 to 5 in the first frame, giving 4 x 5 = 20. With a decel of
// -1 it runs -10, 10, -10, 10, -10, so the sum is signed and ends at -10. A decel of 0 stops the
// attack before it has moved.
INSTANTIATE_TEST_SUITE_P(Cases, AttackReachTest,
                         testing::Values(ReachCase{"steady", 10, 0, 1, 0, 30, 300},
                                         ReachCase{"slowing", 10, 2, 0.5f, 0, 3, 13},  // 6, 4, 3
                                         ReachCase{"capped", 10, 0, 1, 5, 4, 20},
                                         ReachCase{"cap reached later", 1, 2, 1, 6, 4, 20},  // 3, 5, 6, 6
                                         ReachCase{"no life", 10, 0, 1, 0, 0, 0},
                                         ReachCase{"negative life", 10, 0, 1, 0, -5, 0},
                                         ReachCase{"stops dead", 8, 0, 0, 0, 4000, 0},
                                         ReachCase{"swings back and forth", 10, 0, -1, 0, 5, -10}),
                         testsupport::CaseName());

// A file can name a life of two billion frames. The speed stays at 2 with the default accel and
// decel, so the expected reach is 2 for each frame up to kReachFrameLimit.
TEST(AttackReach, ALifeBeyondTheLimitCountsAsTheLimit) {
    AttackParam p;
    p.speed = 2.0f;
    p.end = 2000000000;
    EXPECT_FLOAT_EQ(ComputeAttackReach(p), 2.0f * kReachFrameLimit);
}

}  // namespace
