// Homing attacks: the turn speed ramps toward the target, thrust bends the flight onto it, the homing window
// closes, and a jamming target is dropped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Angle.h"
#include "tests/world/attack/AttackTestSupport.h"
#include "world/attack/AttackHoming.h"

namespace {

using attacktest::AttackWorld;
using attacktest::FixedTarget;
using attacktest::Muzzle;
using attacktest::StubPart;

constexpr float kDeg = 0.017453292f;

// The caller owns the target until it moves it into SetTarget. Its position stays fixed, so the
// bearing changes only through the shot's own flight.
std::unique_ptr<FixedTarget> TargetAt(float x, float y) {
    auto target = std::make_unique<FixedTarget>();
    target->position = {x, y};
    return target;
}

// The turn speed grows by RotAccel each frame once past StartTime and stops at RotSpeedMax. Over
// the nine frames the shot turns 1 + 2 + 3 + 4 + 5 + 5 + 5 = 25 degrees, from 360 to 335, still
// far from the target's 270, so the ramp is never cut short by arrival.
TEST(AttackHoming, TheTurnSpeedRampsByRotAccelUpToItsMaxAfterStartTime) {
    AttackWorld w;
    // Fired down the screen (angle 0) at a target to its right (angle 270 degrees): the short way
    // round turns through 360 downward.
    const AttackData* data = w.Data("Speed=\"4\"",
                                    "<Homing RotAccel=\"1\" RotSpeedMin=\"0\" RotSpeedMax=\"5\" TurnAngle=\"10\" "
                                    "StartTime=\"1\" HomingTime=\"100\" />");
    Attack* a = w.Fire(data, Muzzle(0, 0));
    a->SetTarget(TargetAt(1000, 0));
    // Frames 0 and 1 are not past StartTime: no hard turning yet.
    const float speeds[] = {0, 0, 1, 2, 3, 4, 5, 5, 5};
    // Counting starts at 360 and not at 0 so that turning downward never makes the expected angle
    // negative.
    float expected = 360.0f;
    for (float speed : speeds) {
        w.Step();
        expected -= speed;
        EXPECT_NEAR(a->GetHoming()->GetTurnSpeed(), speed * kDeg, 1e-5f) << a->GetFrame();
        // Both sides are reduced to one turn, because 360 and 0 name the same facing.
        EXPECT_NEAR(std::fmod(a->GetHoming()->GetAngle(), Tolm::kPi2), std::fmod(expected, 360.0f) * kDeg, 1e-3f)
            << a->GetFrame();
        // The body takes the homing angle.
        EXPECT_NEAR(Tolm::AngleOfXY(a->GetMatrix().m10, a->GetMatrix().m11), std::fmod(expected, 360.0f) * kDeg, 2e-3f);
    }
}

// The shot starts at a right angle to its target, so it has to turn before it can close in. A
// second run in a fresh world must then take the same number of steps.
TEST(AttackHoming, ThrustBendsTheFlightOntoATargetAndTheShotStrikesIt) {
    AttackWorld w;
    StubPart part(300, 0, 8, "Player");
    const AttackData* data = w.Data("Speed=\"6\" Decel=\"0.9\"",
                                    "<Collide Radius=\"2\" /><Homing Accel=\"0.6\" TurnAccel=\"0.3\" TurnAngle=\"5\" "
                                    "RotAccel=\"2\" RotSpeedMax=\"12\" VelAngle=\"20\" VelAccel=\"0.4\" "
                                    "HomingTime=\"600\" />");
    Attack* a = w.Fire(data, Muzzle(0, 0));  // fired straight down, the target to the right
    a->SetTarget(TargetAt(300, 0));
    float lastDistance = 1e9f;
    int frames = 0;
    for (; frames < 200 && w.Alive(a); ++frames) {
        w.Step();
        // The break skips the loop's increment, so frames ends as the index of the last step, one
        // less than the number of steps. It also keeps the code below from reading a dead shot.
        if (!w.Alive(a)) {
            break;
        }
        const Tolm::Vec2 d = Tolm::Vec2{300, 0} - a->GetPosition();
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // The first 21 steps are exempt, since the shot still flies down and past its course while
        // it turns.
        if (frames > 20) {
            EXPECT_LT(distance, lastDistance) << frames;  // once turned, it closes in every frame
        }
        lastDistance = distance;
    }
    EXPECT_FALSE(w.Alive(a));
    EXPECT_EQ(part.taken.size(), 1u);
    EXPECT_LT(frames, 200);

    // The same shot again, frame for frame: the trace repeats.
    AttackWorld again;
    StubPart part2(300, 0, 8, "Player");
    Attack* b = again.Fire(again.Data("Speed=\"6\" Decel=\"0.9\"",
                                      "<Collide Radius=\"2\" /><Homing Accel=\"0.6\" TurnAccel=\"0.3\" "
                                      "TurnAngle=\"5\" RotAccel=\"2\" RotSpeedMax=\"12\" VelAngle=\"20\" "
                                      "VelAccel=\"0.4\" HomingTime=\"600\" />"),
                           Muzzle(0, 0));
    b->SetTarget(TargetAt(300, 0));
    int framesAgain = 0;
    // This loop has no break and counts the final step too. If step 60 strikes, frames is 59 and
    // framesAgain is 60, hence the + 1 below.
    for (; framesAgain < 200 && again.Alive(b); ++framesAgain) {
        again.Step();
    }
    EXPECT_EQ(framesAgain, frames + 1);
}

TEST(AttackHoming, TheBodyFacesExactlyTheHomingAngleEveryFrame) {
    // Turning, past its homing time and without a target: the matrix holds the rotation of the angle.
    struct Case {
        const char* homing;
        bool target;
    } cases[] = {
        {"RotAccel=\"1\" RotSpeedMax=\"7\" TurnAngle=\"3\" HomingTime=\"100\"", true},
        {"RotAccel=\"2\" RotSpeedMax=\"9\" HomingTime=\"6\" Accel=\"0.2\"", true},
        {"Accel=\"0.1\" HomingTime=\"100\"", false},
    };
    // In the second row HomingTime 6 runs out within the 20 frames, so the facing is checked both
    // while homing and after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.homing);
        AttackWorld w;
        const AttackData* data = w.Data("Speed=\"3\"", std::string("<Homing ") + c.homing + " />");
        Attack* a = w.Fire(data, Muzzle(0, 0, 1.0f));
        if (c.target) {
            a->SetTarget(TargetAt(-400, 250));
        }
        for (int frame = 0; frame < 20; ++frame) {
            w.Step();
            // The copy keeps the shot's own translation, and SetRotation rebuilds only its facing.
            // The four entries are then compared exactly, so the body may not lag behind the angle
            // or drift from it by rounding.
            Tolm::Matrix want = a->GetMatrix();
            want.SetRotation(a->GetHoming()->GetAngle());
            EXPECT_EQ(a->GetMatrix().m00, want.m00) << frame;
            EXPECT_EQ(a->GetMatrix().m01, want.m01) << frame;
            EXPECT_EQ(a->GetMatrix().m10, want.m10) << frame;
            EXPECT_EQ(a->GetMatrix().m11, want.m11) << frame;
        }
    }
}

// StartTime -1 puts frame 0 past the start, and HomingTime 0 closes the window right after it.
// That leaves one turn of 3 degrees, from 360 to 357, although the target stays where it is.
TEST(AttackHoming, HomingTimeZeroSteersInTheFirstFrameOnly) {
    AttackWorld w;
    const AttackData* data = w.Data(
        "Speed=\"4\"", "<Homing Accel=\"1\" RotAccel=\"3\" RotSpeedMax=\"3\" StartTime=\"-1\" HomingTime=\"0\" />");
    Attack* a = w.Fire(data, Muzzle(0, 0));
    a->SetTarget(TargetAt(1000, 0));
    w.Step();
    const float turned = a->GetHoming()->GetAngle();
    EXPECT_NEAR(turned, (360.0f - 3.0f) * kDeg, 1e-3f);
    // Five more frames with the target still off to the side must leave the angle unchanged.
    w.Step(5);
    EXPECT_FLOAT_EQ(a->GetHoming()->GetAngle(), turned);
    // Afterwards plain forward thrust along the facing.
    EXPECT_NEAR(a->GetHoming()->GetVelocityDelta().x, a->GetMatrix().m10, 1e-5f);
    // With Accel 1 the thrust equals the facing row of the matrix; another Accel would scale it.
    EXPECT_NEAR(a->GetHoming()->GetVelocityDelta().y, a->GetMatrix().m11, 1e-5f);
}

// The target is asked about jamming once in each homing frame while it is held. A jamming one is
// asked once and let go; the other is asked in all five frames and kept.
TEST(AttackHoming, AJammingTargetIsDroppedAfterItsFirstHomingFrame) {
    struct Case {
        bool jam;
        int checks;  // over five frames
        bool held;
    };
    for (const Case& c : {Case{true, 1, false}, Case{false, 5, true}}) {
        AttackWorld w;
        Attack* a = w.Fire(w.Data("Speed=\"4\"", "<Homing RotSpeedMax=\"3\" RotAccel=\"3\" HomingTime=\"100\" />"),
                           Muzzle(0, 0));
        int checks = 0;
        auto target = TargetAt(1000, 0);
        target->jam = c.jam;
        // The counter lives in the test and not in the target, so it can still be read after the
        // shot has dropped the target.
        target->jamChecks = &checks;
        a->SetTarget(std::move(target));
        w.Step(5);
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(a->GetHoming()->GetTarget() != nullptr, c.held);
    }
}

// The state's action takes effect before the first steering. StartTime -1 would otherwise let
// frame 0 turn the shot, yet the angle stays 0 and four frames at speed 4 carry it straight down
// to y = 16.
TEST(AttackHoming, TheHomingActionSwitchesSteeringOff) {
    AttackWorld w;
    const AttackData* data =
        w.File("Speed=\"4\"", "<Homing RotAccel=\"3\" RotSpeedMax=\"3\" StartTime=\"-1\" HomingTime=\"100\" />",
               "<State><Root><Homing Flag=\"false\" /></Root></State>");
    Attack* a = w.Fire(data, Muzzle(0, 0));
    a->SetTarget(TargetAt(1000, 0));
    w.Step(4);
    EXPECT_FALSE(a->IsHomingOn());
    EXPECT_FLOAT_EQ(a->GetHoming()->GetAngle(), 0.0f);
    EXPECT_NEAR(a->GetPosition().y, 16.0f, 1e-3f);
}

// Without a Homing element there is no homing object to hold the target. SetTarget must accept the
// call all the same and leave the straight flight as it is.
TEST(AttackHoming, WithoutHomingSetTargetDoesNothing) {
    AttackWorld w;
    Attack* a = w.Fire(w.Data("Speed=\"4\""), Muzzle(0, 0));
    a->SetTarget(TargetAt(1000, 0));
    EXPECT_EQ(a->GetHoming(), nullptr);
    w.Step();
    EXPECT_NEAR(a->GetPosition().y, 4.0f, 1e-3f);
}

}  // namespace
