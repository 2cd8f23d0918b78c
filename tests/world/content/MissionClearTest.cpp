// Every shipped mission, flown by the scripted test pilot from its start to "Clear" with the loadout
// the craft starts with; each clear prints its grades.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/state/StateMachine.h"
#include "platform/clock.h"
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

// Time that runs as fast as the frames are stepped: the frame timer never sleeps.
class CountingClock : public platform::Clock {
public:
    CountingClock() { platform::ClockBackends().Lend(this); }
    ~CountingClock() override { platform::ClockBackends().Lend(nullptr); }
    CountingClock(const CountingClock&) = delete;
    CountingClock& operator=(const CountingClock&) = delete;
    uint32_t NowMs() override { return now_++; }
    void WaitMs(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_ = 0;
};

struct MissionCase {
    const char* name;  // of the test
    const char* code;
    int frameLimit;  // well past what a clear takes
    // A loadout the medals of the earlier missions buy (file base names; empty: the craft's own).
    const char* main = "";
    const char* side = "";
    const char* pod = "";
    const char* slot1 = "";
    const char* slot2 = "";
};

std::string Path(const char* folder, const char* name) {
    return *name != 0 ? std::string("Data/") + folder + "/" + name + ".ndx" : std::string();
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
    CountingClock clock;
    worldtest::WorldHarness h(contenttest::kRepositoryFixture);
    const size_t logStart = h.LogText().size();  // after the engine's own start-up lines
    MissionSetup setup;
    setup.worldPath = "Data/World/World.ndx";
    setup.playerPath = "Data/Player/Player.ndx";
    setup.missionPath = std::string("Data/Mission/") + mission.code + ".ndx";
    setup.last = std::string(mission.code) == "M07";
    setup.loadout.main = Path("Weapon", mission.main);
    setup.loadout.side = Path("Weapon", mission.side);
    setup.loadout.pod = Path("Weapon", mission.pod);
    setup.loadout.slot1 = Path("Equip", mission.slot1);
    setup.loadout.slot2 = Path("Equip", mission.slot2);
    ASSERT_TRUE(h.Start(setup)) << h.LogText();
    contenttest::TestPilot pilot(h);
    while (!h.GetWorld().IsFinished() && h.GetFrame() < mission.frameLimit) {
        pilot.Step();
    }
    ASSERT_TRUE(h.GetWorld().IsFinished()) << mission.code << " did not end: " << Describe(h);
    ASSERT_EQ(h.GetWorld().GetExitCode(), Tolm::NameKey("Clear")) << mission.code << ": " << Describe(h);

    // Nothing the mission needed was missing.
    for (const std::string& line : contenttest::FailureLines(h.LogText().substr(logStart))) {
        ADD_FAILURE() << mission.code << ": log: " << line;
    }
    if (std::getenv("VESKARO_PILOT_TRACE") != nullptr) {
        std::printf("%s", h.LogText().substr(logStart).c_str());
    }

    MissionEvaluation e;
    h.GetWorld().FillEvaluation(&e, true);
    EXPECT_GE(e.achievement, 1) << mission.code;
    std::printf(
        "%-10s cleared in %5d frames: life %.2f grade %d, fuel %.2f grade %d, hit %.2f grade %d, "
        "achievement %d, defeats %d%s\n",
        mission.name, e.frames, e.lifeRate, e.lifeGrade, e.fuelRate, e.fuelGrade, e.hitRate, e.hitGrade, e.achievement,
        e.defeats, e.perfect ? ", perfect" : "");
}

std::string CaseName(const testing::TestParamInfo<MissionCase>& info) {
    return info.param.name;
}

// Every mission with the craft's own weapons, and a few with loadouts bought along the way, so that
// every weapon and item flies in some clear.
INSTANTIATE_TEST_SUITE_P(
    Shipped, MissionClear,
    testing::Values(MissionCase{"Tutorial", "Tutorial", 9000}, MissionCase{"M01", "M01", 12000},
                    MissionCase{"M02", "M02", 14000}, MissionCase{"M03", "M03", 16000}, MissionCase{"M04", "M04", 9800},
                    MissionCase{"M05", "M05", 16000}, MissionCase{"M06", "M06", 9000}, MissionCase{"M07", "M07", 18000},
                    MissionCase{"M02Armour", "M02", 14000, "Cannon", "Bomb", "Rocket", "EqArmor", "EqBoost"},
                    MissionCase{"M03Spread", "M03", 16000, "Spread", "Napalm", "Homing", "EqFuel", "EqRadar"},
                    MissionCase{"M05Laser", "M05", 16000, "Laser", "Missile", "Flak", "EqCool", "EqAmmo"},
                    MissionCase{"M07Rail", "M07", 18000, "Railgun", "Missile", "Homing", "EqLock", "EqRepair"}),
    CaseName);

}  // namespace
