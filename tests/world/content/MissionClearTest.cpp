// Every shipped mission, flown by the scripted test pilot from its start to "Clear" with the loadout
// the craft starts with; each clear prints its grades.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/state/StateMachine.h"
#include "world/content/ContentTestSupport.h"
#include "world/content/TestPilot.h"
#include "world/core/World.h"
#include "world/enemy/EnemyManager.h"
#include "world/event/EventManager.h"
#include "world/mission/MissionRecords.h"
#include "world/player/Player.h"
#include "world/support/WorldHarness.h"
#include "world/unit/Unit.h"

namespace {

struct MissionCase {
    const char* code;
    int frameLimit;  // well past what a clear takes
};

// The shipped world file once the menus are there; until then one with the same camera.
std::string WorldPath() {
    return std::filesystem::exists(contenttest::SourcePath("Data/World/World.ndx"))
               ? "Data/World/World.ndx"
               : "tests/world/content/fixtures/World.ndx";
}

std::string Describe(worldtest::WorldHarness& h) {
    World& world = h.GetWorld();
    std::string out = "frame " + std::to_string(h.GetFrame());
    if (const EventManager* events = world.FindTask<EventManager>()) {
        if (const StateMachine* program = events->GetStateMachine()) {
            out += ", mission state " + program->GetStateName().ToString();
        }
    }
    if (const EnemyManager* enemies = world.FindTask<EnemyManager>()) {
        out += ", enemies alive " + std::to_string(enemies->CountAlive());
    }
    if (const Player* player = world.FindTask<Player>()) {
        if (const Unit* craft = player->GetUnit()) {
            const Tolm::Vec2 at = craft->GetPosition();
            out += ", craft at " + std::to_string(static_cast<int>(at.x)) + "," +
                   std::to_string(static_cast<int>(at.y)) + " life " + std::to_string(craft->MeanLifeRatio()) +
                   " fuel " + std::to_string(craft->FuelRatio());
        } else {
            out += ", no craft";
        }
    }
    return out;
}

class MissionClear : public testing::TestWithParam<MissionCase> {};

TEST_P(MissionClear, TheTestPilotClearsIt) {
    const MissionCase& mission = GetParam();
    worldtest::WorldHarness h(contenttest::kRepositoryFixture);
    MissionSetup setup;
    setup.worldPath = WorldPath();
    setup.playerPath = "Data/Player/Player.ndx";
    setup.missionPath = std::string("Data/Mission/") + mission.code + ".ndx";
    setup.last = std::string(mission.code) == "Final";
    ASSERT_TRUE(h.Start(setup)) << h.LogText();
    contenttest::TestPilot pilot(h);
    while (!h.GetWorld().IsFinished() && h.GetFrame() < mission.frameLimit) {
        pilot.Step();
    }
    ASSERT_TRUE(h.GetWorld().IsFinished()) << mission.code << " did not end: " << Describe(h);
    ASSERT_EQ(h.GetWorld().GetExitCode(), Tolm::NameKey("Clear")) << mission.code << ": " << Describe(h);

    MissionEvaluation e;
    h.GetWorld().FillEvaluation(&e, true);
    EXPECT_GE(e.achievement, 1) << mission.code;
    std::printf(
        "%-8s cleared in %5d frames: life %.2f grade %d, fuel %.2f grade %d, hit %.2f grade %d, "
        "achievement %d, defeats %d%s\n",
        mission.code, e.frames, e.lifeRate, e.lifeGrade, e.fuelRate, e.fuelGrade, e.hitRate, e.hitGrade, e.achievement,
        e.defeats, e.perfect ? ", perfect" : "");
}

std::string CaseName(const testing::TestParamInfo<MissionCase>& info) {
    return info.param.code;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MissionClear,
                         testing::Values(MissionCase{"Tutorial", 9000}, MissionCase{"Mission1", 12000},
                                         MissionCase{"Mission2", 14000}, MissionCase{"Mission3", 16000},
                                         MissionCase{"Mission4", 9800}, MissionCase{"Mission5", 16000},
                                         MissionCase{"Mission6", 9000}, MissionCase{"Final", 18000}),
                         CaseName);

}  // namespace
