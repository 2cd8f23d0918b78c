// Two small missions played from launch to their end by scripted input: one shot down to "Clear", one lost to
// "GameOver".
#include <gtest/gtest.h>

#include "framework/collide/CollideKinds.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/support/WorldHarness.h"
#include "world/attack/AttackSide.h"
#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyManager.h"
#include "world/event/EventManager.h"
#include "world/event/Talk.h"
#include "world/event/Telop.h"
#include "world/mission/MissionRecords.h"
#include "world/player/Player.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitParts.h"

namespace {

// A mission of tests/world/fixtures/events flown with Data/Player/Fighter.ndx: a craft of one
// part of life 20 whose "Main" gun fires forward 5 damage a shot; the mouse to the right of it.
struct Sortie {
    worldtest::WorldHarness h{"events"};
    Player* player = nullptr;
    EnemyManager* enemies = nullptr;
    EventManager* events = nullptr;
    int endedIn = -1;  // the frame the exit code was set in

    explicit Sortie(const char* mission) {
        MissionSetup setup = worldtest::BasicSetup();
        setup.missionPath = mission;
        setup.playerPath = "Data/Player/Fighter.ndx";
        if (h.Start(setup)) {
            player = h.GetWorld().FindTask<Player>();
            enemies = h.GetWorld().FindTask<EnemyManager>();
            events = h.GetWorld().FindTask<EventManager>();
            if (player != nullptr) {
                player->SetPointerSource([] { return Tolm::Vec2{1000, 384}; });
            }
        }
    }

    bool Started() const { return player != nullptr && enemies != nullptr && events != nullptr; }

    // One frame; notes the frame the mission ended in.
    void Step(const worldtest::FrameInput& input = worldtest::FrameInput()) {
        h.Step(input);
        if (endedIn < 0 && !h.GetWorld().GetExitCode().IsZero()) {
            endedIn = h.GetFrame() - 1;
        }
    }
};

worldtest::FrameInput Holding(int bit) {
    return {.bits = BitMask(bit)};
}

// The player flies right for 20 frames, then holds the trigger: two hits bring the drone down,
// its defeat raises the stage, and with the opening telop gone the mission clears.
void FlyPlay(Sortie& s) {
    for (int frame = 0; frame < 400 && !s.h.GetWorld().IsFinished(); ++frame) {
        s.Step(Holding(frame < 20 ? kBitRight : kBitMain));
    }
}

TEST(MissionPlay, ShootingTheDroneDownClearsTheMission) {
    Sortie s("Data/Mission/Play.ndx");
    ASSERT_TRUE(s.Started());
    s.Step(Holding(kBitRight));
    // Frame 0: the opening telop with its text, and the drone at its point.
    const Telop* telop = s.events->FindTelop("Start");
    ASSERT_NE(telop, nullptr);
    ASSERT_NE(telop->GetSprite(), nullptr);
    EXPECT_EQ(telop->GetSprite()->GetBoneText("Body"), "Shoot it down");
    const Enemy* drone = s.enemies->FindEnemy("Drone");
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->GetUnit()->GetPosition(), (Tolm::Vec2{800, 500}));
    Tolm::WeakHandle<Unit> droneUnit(drone->GetUnit());

    FlyPlay(s);
    EXPECT_TRUE(s.h.GetWorld().IsFinished());
    EXPECT_EQ(s.h.GetWorld().GetExitCode(), Tolm::NameKey("Clear"));
    ASSERT_FALSE(droneUnit.IsNull());  // the world stopped before the wreck went
    EXPECT_FALSE(droneUnit->IsAlive());
    ASSERT_NE(s.player->GetUnit(), nullptr);
    EXPECT_TRUE(s.player->GetUnit()->IsAlive());
    EXPECT_GT(s.player->GetUnit()->GetPosition().x, 230.0f);  // it flew

    MissionEvaluation evaluation;
    s.h.GetWorld().FillEvaluation(&evaluation, true);
    EXPECT_EQ(evaluation.achievement, 1);
    EXPECT_EQ(evaluation.defeats, 1);
    EXPECT_FLOAT_EQ(evaluation.lifeRate, 1.0f);
    EXPECT_EQ(evaluation.lifeGrade, 2);
    EXPECT_GT(evaluation.hitRate, 0.0f);
    EXPECT_LT(evaluation.hitRate, 1.0f);  // the shots after the second hit flew on
}

TEST(MissionPlay, AScriptedRunIsRepeatable) {
    Sortie first("Data/Mission/Play.ndx");
    Sortie second("Data/Mission/Play.ndx");
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    FlyPlay(first);
    FlyPlay(second);
    ASSERT_GT(first.endedIn, 20);
    EXPECT_EQ(first.endedIn, second.endedIn);
    EXPECT_EQ(first.player->GetUnit()->GetPosition(), second.player->GetUnit()->GetPosition());
}

// The player sits still; the turret finds it ahead, fires whenever its gun lines up, and four
// hits of 5 end the craft and the mission. The radio talk runs meanwhile.
TEST(MissionPlay, StandingInTheTurretsLineOfFireIsGameOver) {
    Sortie s("Data/Mission/Ambush.ndx");
    ASSERT_TRUE(s.Started());
    bool talked = false;
    for (int frame = 0; frame < 600 && !s.h.GetWorld().IsFinished(); ++frame) {
        s.Step();
        const Telop* window = s.events->FindTelop("Window");
        if (window != nullptr && window->GetSprite() != nullptr &&
            window->GetSprite()->GetBoneText("Body") == "Contact ahead") {
            talked = true;
        }
    }
    EXPECT_TRUE(talked);
    EXPECT_TRUE(s.h.GetWorld().IsFinished());
    EXPECT_EQ(s.h.GetWorld().GetExitCode(), Tolm::NameKey("GameOver"));
    EXPECT_TRUE(s.player->IsDead());
    const Enemy* turret = s.enemies->FindEnemy("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->IsAlive());
    EXPECT_EQ(turret->GetCaution(), kCautionDanger);  // it held the player as its target
    // The first shot needs nearly 60 frames to cross the 600 between them; the fourth lands 33
    // frames (three reloads of 10) after it.
    EXPECT_GT(s.endedIn, 55 + 33);
    EXPECT_LT(s.endedIn, 60 + 33 + 11);

    MissionEvaluation evaluation;
    s.h.GetWorld().FillEvaluation(&evaluation, false);
    EXPECT_EQ(evaluation.defeats, 0);
    EXPECT_EQ(evaluation.achievement, 0);
}

}  // namespace
