// Attacks in flight: speed, acceleration, cap, gravity and facing; life span, leaving the field, and the
// bound on shots that have neither.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Numbers.h"
#include "tests/world/attack/AttackTestSupport.h"
#include "world/attack/AttackMath.h"

namespace {

using attacktest::AttackWorld;
using attacktest::kRight;
using attacktest::Muzzle;

// Each row expects the sum of the per-frame velocities. In the second row Accel is added before
// Decel multiplies: (10 + 2) * 0.5 = 6, then (6 + 2) * 0.5 = 4, then 3, which gives 13 in all.
TEST(AttackFlight, SpeedAccelDecelCapAndGravityMoveTheShot) {
    struct Case {
        const char* param;
        int frames;
        float x, y;
    };
    // Velocity changes before the shot moves. With Gravity 1 the first frame already falls by 1,
    // so three frames give 1 + 2 + 3 = 6; moving first would give 3. Gravity 2 gives 2 + 4 + 6 =
    // 12 in the same way.
    const Case cases[] = {
        {"Speed=\"10\"", 3, 30.0f, 0.0f},
        {"Speed=\"10\" Accel=\"2\" Decel=\"0.5\"", 3, 13.0f, 0.0f},  // speeds 6, 4, 3
        {"Speed=\"10\" MaxSpeed=\"5\"", 4, 20.0f, 0.0f},
        {"Speed=\"10\" Gravity=\"1\"", 3, 30.0f, 6.0f},  // gravity bends the velocity, Decel 1 keeps its length
        {"Speed=\"0\" Accel=\"1\"", 5, 0.0f, 0.0f},      // a standing shot does not accelerate
        {"Speed=\"0\" Gravity=\"2\"", 3, 0.0f, 12.0f},   // but falls
    };
    for (const Case& c : cases) {
        AttackWorld w;
        const AttackData* data = w.Data(c.param);
        ASSERT_NE(data, nullptr) << c.param;
        Attack* a = w.Fire(data, Muzzle(0, 0, kRight));
        w.Step(c.frames);
        // The reads below go through the raw pointer, so the test has to stop here if the shot is
        // gone.
        ASSERT_TRUE(w.Alive(a));
        EXPECT_NEAR(a->GetPosition().x, c.x, 0.02f) << c.param;
        EXPECT_NEAR(a->GetPosition().y, c.y, 0.02f) << c.param;
        EXPECT_EQ(a->GetFrame(), c.frames);
    }
}

TEST(AttackFlight, AShotFacesAlongItsVelocityUnlessVelDirIsOff) {
    AttackWorld w;
    Attack* turning = w.Fire(w.Data("Speed=\"10\" Gravity=\"10\""), Muzzle(0, 0, kRight));
    // The two shots differ in VelDir alone, so any difference in their matrices comes from that
    // switch.
    Attack* fixed = w.Fire(w.Data("Speed=\"10\" Gravity=\"10\" VelDir=\"false\""), Muzzle(0, 0, kRight));
    w.Step();
    // Velocity (10, 10): the second row turns to the diagonal.
    EXPECT_NEAR(turning->GetMatrix().m10, 0.7071f, 1e-3f);
    EXPECT_NEAR(turning->GetMatrix().m11, 0.7071f, 1e-3f);
    EXPECT_NEAR(fixed->GetMatrix().m10, 1.0f, 1e-3f);
    EXPECT_NEAR(fixed->GetMatrix().m11, 0.0f, 1e-3f);
    // VelDir governs the facing and not the path: this shot falls by 10 like the other while its
    // matrix still points right.
    EXPECT_NEAR(fixed->GetPosition().y, 10.0f, 0.02f);
}

TEST(AttackFlight, EndFramesEndTheShotWithItsEndAttackAndEndEffect) {
    AttackWorld w;
    // The sub-attack's End of 100 keeps it in the list when its parent ends, so the count below
    // can find it.
    w.Write("Sub.xml", "<Param Speed=\"1\" End=\"100\" />");
    // EndAttack looks the sub-attack up as "Sub", the base name of its file; the element name S
    // plays no part.
    const AttackData* data = w.File(
        "Speed=\"1\" End=\"3\" EndEffect=\"Spark\" EndAttack=\"Sub\"", "",
        "<Attack><S Path=\"" + w.temp / "Sub.xml" + "\" /></Attack><Effect><Spark Path=\"Spark.xml\" /></Effect>");
    ASSERT_NE(data, nullptr);
    Attack* a = w.Fire(data, Muzzle(0, 0));
    w.Step(2);
    EXPECT_TRUE(w.Alive(a));
    EXPECT_EQ(w.EffectCount(), 0u);
    w.Step();
    EXPECT_FALSE(w.Alive(a));
    ASSERT_EQ(w.attacks->GetCount(), 1u);  // the EndAttack
    EXPECT_EQ(w.attacks->GetAttack(0)->GetData(), data->FindAttack("Sub"));
    EXPECT_EQ(w.EffectCount(), 1u);
}

TEST(AttackFlight, OutRadiusKillsTheShotOutsideTheGrownField) {
    // Without a map the field is the point (0, 0).
    struct Case {
        float x;
        bool alive;
    };
    // The limit is inclusive: a shot at 50 lives and one at 51 dies. The row at -51 shows that the
    // other side of the field is bounded too.
    for (const Case& c : {Case{49.0f, true}, Case{50.0f, true}, Case{51.0f, false}, Case{-51.0f, false}}) {
        AttackWorld w;
        Attack* a = w.Fire(w.Data("Speed=\"0\" OutRadius=\"50\""), Muzzle(c.x, 0));
        w.Step();
        EXPECT_EQ(w.Alive(a), c.alive) << c.x;
    }
}

TEST(AttackFlight, AShotWithNeitherLifeNorOutRadiusDiesFarOutsideTheField) {
    AttackWorld w;
    // At 16 a frame, 64 frames bring the shot to 1024, exactly on the bound and still alive. The
    // 65th takes it to 1040 and ends it.
    Attack* flying = w.Fire(w.Data("Speed=\"16\""), Muzzle(0, 0, kRight));
    Attack* standing = w.Fire(w.Data("Speed=\"0\""), Muzzle(0, 0));
    // The field is empty here, so the margin is its floor, 1024.
    w.Step(64);
    EXPECT_TRUE(w.Alive(flying));  // at 1024
    w.Step();
    EXPECT_FALSE(w.Alive(flying));
    // This bound depends on place and not on time, so a shot that stays inside the field outlasts
    // any number of frames.
    w.Step(10000);
    EXPECT_TRUE(w.Alive(standing));  // a mine waits for its hit
}

// The action scales the velocity to length 4 and keeps its direction, before the shot moves in
// that frame: x is 4 after one step, not 10. A zero velocity has no direction to scale, so the
// standing shot stays at rest.
TEST(AttackFlight, SpeedActionRescalesAMovingShotOnly) {
    AttackWorld w;
    const std::string state = "<State><Root><Speed Value=\"4\" /></Root></State>";
    Attack* moving = w.Fire(w.File("Speed=\"10\"", "", state), Muzzle(0, 0, kRight));
    Attack* standing = w.Fire(w.File("Speed=\"0\"", "", state), Muzzle(0, 0, kRight));
    w.Step();
    EXPECT_NEAR(moving->GetVelocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(moving->GetPosition().x, 4.0f, 1e-3f);
    EXPECT_TRUE(standing->GetVelocity().IsZero());
}

}  // namespace

namespace {

TEST(AttackFlight, FastRotationMatchesTheMatrixOne) {
    Tolm::XORRand rand;
    // The fixed angles cover the quarter turns, values just beside 0 and a full turn, and values
    // below 0 or above a full turn, which the random draws cannot reach.
    std::vector<float> angles = {0.0f,  Tolm::kPiHalf,      Tolm::kPi, Tolm::kPi2, 4.712389f,
                                 1e-7f, Tolm::kPi2 - 1e-6f, -0.5f,     7.0f,       100.0f};
    for (int i = 0; i < 200000; ++i) {
        angles.push_back(rand.Range(0.0f, Tolm::kPi2));
    }
    for (float a : angles) {
        // Starting from a translation makes the comparison also catch a FaceAngle that disturbs
        // the position part of the matrix.
        Tolm::Matrix fast = Tolm::Matrix::Translation(3, 4);
        Tolm::Matrix plain = fast;
        attackmath::FaceAngle(fast, a);
        plain.SetRotation(a);
        // The matrices are compared with == and no tolerance in the test, so FaceAngle may not
        // trade precision for speed.
        ASSERT_EQ(fast, plain) << a;
    }
}

TEST(AttackFlight, DiveTestMatchesTheSquareRootOne) {
    Tolm::XORRand rand;
    for (int i = 0; i < 200000; ++i) {
        // Every seventh bound may be negative, where comparing squares alone goes wrong: length 2
        // is at least -3, yet 4 is less than 9.
        const float bound = i % 7 == 0 ? rand.Range(-5.0f, 1.0f) : rand.Range(0.0f, 400.0f);
        // Lengths near the bound as well as far from it.
        const float length = i % 2 == 0 ? bound * rand.Range(0.998f, 1.002f) : rand.Range(0.0f, 800.0f);
        // Squaring also drops the sign of a length drawn near a negative bound, so both sides of
        // the comparison work from a non-negative square.
        const float lengthSq = length * length;
        // The reference is FastSqrt itself and not an exact root. Close to the bound, AtLeast has
        // to fall on the same side as FastSqrt does, rounding included.
        ASSERT_EQ(attackmath::AtLeast(lengthSq, bound), Tolm::FastSqrt(lengthSq) >= bound) << lengthSq << " " << bound;
    }
}

}  // namespace
