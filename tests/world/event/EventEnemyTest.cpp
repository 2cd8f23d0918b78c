// Events and enemies: spawning on time at map points, priorities, the enemy and player conditions, a scripted defeat.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/ParamSet.h"
#include "framework/state/StateMachine.h"
#include "tests/world/support/WorldHarness.h"
#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyManager.h"
#include "world/enemy/Texts.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/event/EventManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerHud.h"
#include "world/unit/Unit.h"

namespace {

struct EventWorld {
    worldtest::WorldHarness harness{"events"};
    EventManager* events = nullptr;
    EnemyManager* enemies = nullptr;

    explicit EventWorld(const char* mission) {
        MissionSetup setup = worldtest::BasicSetup();
        setup.missionPath = mission;
        if (harness.Start(setup)) {
            events = harness.GetWorld().FindTask<EventManager>();
            enemies = harness.GetWorld().FindTask<EnemyManager>();
        }
    }
};

// The group an enemy is in.
int32_t PriorityOf(const EnemyManager& enemies, const Enemy* enemy) {
    for (const auto& [priority, list] : enemies.GetGroups()) {
        for (const auto& e : list) {
            if (e.get() == enemy) {
                return priority;
            }
        }
    }
    return -999;
}

TEST(EventEnemy, EnemiesSpawnOnTimeAtTheirPoints) {
    EventWorld w("Data/Mission/Spawn.ndx");
    ASSERT_NE(w.events, nullptr);
    // The enemy file whose unit fails is left out of the mission with its line.
    EXPECT_NE(w.harness.LogText().find(std::string(enemytext::UnitFailed).substr(0, 8)), std::string::npos);
    w.harness.Step();
    const Enemy* first = w.enemies->FindEnemy("First");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetUnit(), nullptr);
    EXPECT_EQ(first->GetUnit()->GetPosition(), (Tolm::Vec2{800, 500}));  // "East"
    EXPECT_EQ(first->GetUnit()->GetFacing(), 0);                         // the point's "Left"
    EXPECT_EQ(first->GetUnit()->GetSideKey(), Unit::kSideEnemy);
    EXPECT_EQ(PriorityOf(*w.enemies, first), 66);  // "B"
    int spawnedIn = -1;
    for (int frame = 1; frame < 90 && spawnedIn < 0; ++frame) {
        w.harness.Step();
        if (w.enemies->FindEnemy("Second") != nullptr) {
            spawnedIn = frame;
        }
    }
    // "Frame" 60 holds in the 61st frame of "Root"; "Wave" runs from the next.
    EXPECT_EQ(spawnedIn, 61);
    const Enemy* second = w.enemies->FindEnemy("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetStart().GetTranslation(), (Tolm::Vec2{100, 450}));  // "West" moved by the offset
    EXPECT_EQ(second->GetUnit()->GetFacing(), 0);                            // "Dir" over the point's "Right"
    EXPECT_EQ(PriorityOf(*w.enemies, second), 0);                            // a number is no name
    // A missing point, a missing enemy file and one whose unit failed spawn nothing.
    EXPECT_EQ(w.enemies->FindEnemy("NoPoint"), nullptr);
    EXPECT_EQ(w.enemies->FindEnemy("NoData"), nullptr);
    EXPECT_EQ(w.enemies->FindEnemy("NoUnit"), nullptr);
    EXPECT_EQ(w.enemies->GetSpawnCount(), 2);
    EXPECT_EQ(w.enemies->CountAlive(), 2);
}

// The event destroys its enemy once it stands at the gate and 10 frames have passed; the
// defeat raises the stage; no enemy alive moves on; all defeated clears.
TEST(EventEnemy, AScriptedDefeatRaisesTheStageAndClears) {
    EventWorld w("Data/Mission/Kill.ndx");
    ASSERT_NE(w.events, nullptr);
    EvaluationManager* evaluation = w.harness.GetWorld().FindTask<EvaluationManager>();
    ASSERT_NE(evaluation, nullptr);
    int clearedIn = -1;
    for (int frame = 0; frame < 40 && clearedIn < 0; ++frame) {
        w.harness.Step();
        if (!w.harness.GetWorld().GetExitCode().IsZero()) {
            clearedIn = frame;
        }
        if (frame == 5) {
            EXPECT_EQ(w.enemies->CountAlive(), 1);
            EXPECT_EQ(evaluation->GetAchievement(), 0);
        }
    }
    // Root spawns in frame 0; "Watch" from frame 1; its frame 10 is frame 11: destroyed and
    // defeated in one step; "End" from frame 12 clears there.
    EXPECT_EQ(clearedIn, 12);
    EXPECT_EQ(w.harness.GetWorld().GetExitCode(), Tolm::NameKey("Clear"));
    EXPECT_EQ(evaluation->GetAchievement(), 1);
    EXPECT_TRUE(w.enemies->AllDefeated());
    EXPECT_FALSE(w.enemies->AllDeleted());  // the wreck is still there
}

TEST(EventEnemy, PlayerConditionsMeasureFromItsFeet) {
    EventWorld w("Data/Mission/Kill.ndx");
    ASSERT_NE(w.events, nullptr);
    w.harness.Step();
    const Player* player = w.harness.GetWorld().FindTask<Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetUnit(), nullptr);
    ASSERT_EQ(player->GetUnit()->GetPosition(), (Tolm::Vec2{200, 500}));
    struct Case {
        const char* point;
        const char* range;
        bool horizontal;
        bool in;
    };
    const Case cases[] = {
        {"West", "100", false, true},                               // 100 away
        {"West", "99", false, false}, {"Gate", "400", true, true},  // only x counts
        {"Gate", "399", true, false}, {"Nowhere", "10000", false, false}, {"West", nullptr, false, false},  // "Range" 0
    };
    for (const Case& c : cases) {
        Tolm::ParamSet params;
        params.Add("Point", c.point);
        if (c.range != nullptr) {
            params.Add("Range", c.range);
        }
        if (c.horizontal) {
            params.Add("Horizontal", "true");
        }
        EXPECT_EQ(w.events->OnCondition("PlayerPoint", params), c.in) << c.point << " " << (c.range ? c.range : "-");
    }
    Tolm::ParamSet none;
    EXPECT_FALSE(w.events->OnCondition("PlayerGround", none));  // it flies
    EXPECT_FALSE(w.events->OnCondition("PlayerDead", none));
    player->GetUnit()->WreckAllParts();
    EXPECT_TRUE(w.events->OnCondition("PlayerDead", none));
    // An enemy condition on a wreck: no longer at any point.
    Tolm::ParamSet gate;
    gate.Add("Name", "Target");
    gate.Add("Point", "Gate");
    gate.Add("Range", "1");
    EXPECT_TRUE(w.events->OnCondition("EnemyPoint", gate));
    w.enemies->FindEnemy("Target")->GetUnit()->WreckAllParts();
    EXPECT_FALSE(w.events->OnCondition("EnemyPoint", gate));
}

// The event's "EnemyCamera" and the enemy's own "EventCamera" both put the HUD's event view on it.
TEST(EventEnemy, CamerasFollowTheNamedEnemy) {
    for (bool own : {false, true}) {
        EventWorld w("Data/Mission/Kill.ndx");
        ASSERT_NE(w.events, nullptr);
        w.harness.Step();
        const PlayerIndicator* hud = w.harness.GetWorld().FindTask<Player>()->GetIndicator();
        ASSERT_NE(hud, nullptr);
        Tolm::ParamSet params;
        params.Add("Time", "30");
        if (own) {
            w.enemies->FindEnemy("Target")->OnAction("EventCamera", params);
        } else {
            Tolm::ParamSet nobody;
            nobody.Add("Name", "Nobody");
            w.events->OnAction("EnemyCamera", nobody);
            EXPECT_FALSE(hud->IsFollowing());
            params.Add("Name", "Target");
            w.events->OnAction("EnemyCamera", params);
        }
        EXPECT_TRUE(hud->IsFollowing()) << own;
    }
}

}  // namespace
