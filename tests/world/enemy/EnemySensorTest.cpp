// The sensor: its front and back reach by angle, stealth, the first unit in the manager's order, and losing a target.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/world/enemy/EnemyTestSupport.h"
#include "world/enemy/EnemySensor.h"

namespace {

using enemytest::EnemyWorld;

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
const Tolm::Vec2 kAt{1500.0f, 400.0f};  // far from the player's start

// d at the angle off the enemy's forward direction (positive turns toward +y) and distance.
Tolm::Vec2 Off(int32_t facing, float degrees, float distance) {
    const float ahead = facing == 1 ? 1.0f : -1.0f;
    const float a = degrees * kDeg;
    return {kAt.x + ahead * std::cos(a) * distance, kAt.y + std::sin(a) * distance};
}

// One world per case: the enemy searches one frame with the candidate placed.
TEST(EnemySensor, SeesByTheRangeOfItsAngle) {
    struct Case {
        int32_t facing;
        float degrees;
        float distance;
        bool cloaked;
        bool seen;
    };
    const Case cases[] = {
        {0, 0, 250, false, true},     // straight ahead within 300
        {0, 0, 310, false, false},    // beyond it
        {0, 30, 290, false, true},    // inside the front angle: the full front range
        {0, 90, 195, false, true},    // half-way between 45 and 135: 200
        {0, 90, 205, false, false},   //
        {0, -90, 195, false, true},   // either side
        {0, 180, 95, false, true},    // straight behind within 100
        {0, 180, 150, false, false},  //
        {1, 0, 250, false, true},     // facing right: ahead is +x
        {1, 180, 150, false, false},  //
        {0, 0, 140, true, true},      // "Stealth" halves the range: 150 ahead
        {0, 0, 160, true, false},     //
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        ASSERT_NE(w.enemies, nullptr);
        Enemy* enemy = w.Spawn("Watcher", kAt, c.facing);
        ASSERT_NE(enemy->GetUnit(), nullptr);
        Unit* candidate = w.AddUnit(Off(c.facing, c.degrees, c.distance), "Player", c.cloaked);
        w.Step();  // the units take their facing
        enemy->OnAction("Search", Tolm::ParamSet());
        w.Step();
        EXPECT_EQ(enemy->GetTarget() == candidate, c.seen)
            << "facing " << c.facing << " at " << c.degrees << " degrees, " << c.distance;
        EXPECT_EQ(enemy->GetSensor()->IsSearching(), !c.seen);
    }
}

TEST(EnemySensor, RangeBetweenTheAnglesIsInterpolated) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    const EnemySensor* sensor = w.Spawn("Watcher", kAt, 0)->GetSensor();
    ASSERT_NE(sensor, nullptr);
    EXPECT_FLOAT_EQ(sensor->RangeAtAngle(0.0f), 300.0f);
    EXPECT_FLOAT_EQ(sensor->RangeAtAngle(44 * kDeg), 300.0f);
    EXPECT_NEAR(sensor->RangeAtAngle(90 * kDeg), 200.0f, 1e-3);
    EXPECT_NEAR(sensor->RangeAtAngle(112.5f * kDeg), 150.0f, 1e-3);
    EXPECT_FLOAT_EQ(sensor->RangeAtAngle(170 * kDeg), 100.0f);
    // Equal angles leave no band between them.
    const EnemySensor* keen = w.Spawn("Keen", kAt, 0)->GetSensor();
    EXPECT_FLOAT_EQ(keen->RangeAtAngle(0.0f), 300.0f);
    EXPECT_FLOAT_EQ(keen->RangeAtAngle(3.0f), 300.0f);
}

TEST(EnemySensor, TheFirstUnitInTheManagersOrderIsTheTargetAndOwnSideIsNever) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* enemy = w.Spawn("Watcher", kAt, 0);
    w.AddUnit(Off(0, 0, 50), "Enemy");  // a friend right ahead
    Unit* far = w.AddUnit(Off(0, 0, 280));
    w.AddUnit(Off(0, 0, 60));  // nearer, but later in the list
    w.Step();
    enemy->OnAction("Search", Tolm::ParamSet());
    w.Step();
    EXPECT_EQ(enemy->GetTarget(), far);
    // A held target is danger where it is, and the unit aims at it.
    EXPECT_EQ(enemy->GetCaution(), kCautionDanger);
    EXPECT_EQ(enemy->GetCautionPoint(), far->GetCenter());
}

TEST(EnemySensor, ATargetIsLostBeyondTheLoseRangeOrWithItsUnit) {
    EnemyWorld w;
    ASSERT_NE(w.enemies, nullptr);
    Enemy* watcher = w.Spawn("Watcher", kAt, 0);  // lost beyond 500
    Enemy* keen = w.Spawn("Keen", kAt, 0);        // never lost
    Unit* target = w.AddUnit(Off(0, 0, 200));
    w.Step();
    watcher->OnAction("Search", Tolm::ParamSet());
    keen->OnAction("Search", Tolm::ParamSet());
    w.Step();
    ASSERT_EQ(watcher->GetTarget(), target);
    ASSERT_EQ(keen->GetTarget(), target);
    target->SetPosition(Off(0, 0, 490));
    w.Step();
    EXPECT_EQ(watcher->GetTarget(), target);
    target->SetPosition(Off(0, 0, 900));
    w.Step();
    EXPECT_EQ(watcher->GetTarget(), nullptr);
    EXPECT_FALSE(watcher->GetSensor()->IsSearching());  // the program searches again, not the sensor
    EXPECT_EQ(keen->GetTarget(), target);
    // The unit gone: the handle reads null.
    target->OnAction("Delete", Tolm::ParamSet());
    w.Step();
    EXPECT_EQ(keen->GetTarget(), nullptr);
    // "EndSearch" drops what is held and stops.
    Unit* next = w.AddUnit(Off(0, 0, 100));
    keen->OnAction("Search", Tolm::ParamSet());
    w.Step();
    ASSERT_EQ(keen->GetTarget(), next);
    keen->OnAction("EndSearch", Tolm::ParamSet());
    EXPECT_EQ(keen->GetTarget(), nullptr);
    EXPECT_FALSE(keen->GetSensor()->IsSearching());
}

}  // namespace
