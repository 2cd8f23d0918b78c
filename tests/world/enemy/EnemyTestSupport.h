// Helpers of the enemy tests: a running arena mission, enemies spawned by hand, and bare units of any side.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "framework/resource/ResourceHolder.h"
#include "tests/world/support/WorldHarness.h"
#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyData.h"
#include "world/enemy/EnemyManager.h"
#include "world/equip/EquipData.h"
#include "world/equip/EquipResource.h"
#include "world/equip/ParamChain.h"
#include "world/mission/MissionData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitResource.h"

namespace enemytest {

// tests/world/fixtures/events with Data/Mission/Arena.ndx: enemies Watcher (sensor 300 ahead,
// 100 behind, 45 and 135 degrees, lost beyond 500, senses attacks within 100, alarms within
// 300), Keen (300 all round, never lost), Marked (a marker, alarms within 300), Walker (walks by
// its control), Blind (no sensor, senses attacks within 100) and Sniper (sees 2000 all round; its
// unit carries "Main", a gun firing forward, and "Drop", whose blast appears 30 above its target).
// The player starts at 200,500.
struct EnemyWorld {
    worldtest::WorldHarness harness{"events"};
    EnemyManager* enemies = nullptr;
    UnitManager* units = nullptr;
    ResourceHolder<UnitResource> dummy;
    std::vector<std::unique_ptr<ParamChain>> chains;
    ResourceHolder<EquipResource> cloak;

    explicit EnemyWorld(const char* mission = "Data/Mission/Arena.ndx") {
        MissionSetup setup = worldtest::BasicSetup();
        setup.missionPath = mission;
        if (harness.Start(setup)) {
            enemies = harness.GetWorld().FindTask<EnemyManager>();
            units = harness.GetWorld().FindTask<UnitManager>();
            dummy.Reset(GetUnitResource(harness.GetResources(), "Data/Unit/Dummy.ndx"));
        }
    }

    // The units go before the unit file and the modifiers they use.
    ~EnemyWorld() { harness.DestroyWorld(); }
    EnemyWorld(const EnemyWorld&) = delete;
    EnemyWorld& operator=(const EnemyWorld&) = delete;

    const EnemyData* Data(const char* name) { return harness.GetWorld().GetMissionData()->FindEnemy(name); }

    // An enemy of the mission's data at the point, added to the manager.
    Enemy* Spawn(const char* data, Tolm::Vec2 at, int32_t facing, const char* name = "", int32_t priority = 0) {
        auto enemy = std::make_unique<Enemy>(enemies);
        enemy->Setup(Data(data), Tolm::Matrix::Translation(at.x, at.y), facing);
        enemy->SetName(Tolm::NameKey::FromString(name));
        Enemy* raw = enemy.get();
        enemies->Add(std::move(enemy), priority);
        return raw;
    }

    // A bare unit (one core part, no program) of a side; cloaked halves sensor ranges on it.
    Unit* AddUnit(Tolm::Vec2 at, const char* side = "Player", bool cloaked = false) {
        const ParamChain* chain = nullptr;
        if (cloaked) {
            if (!cloak) {
                cloak.Reset(GetEquipResource(harness.GetResources(), "Data/Equip/Cloak.xml"));
            }
            chains.push_back(std::make_unique<ParamChain>());
            chains.back()->AddEquip(cloak ? cloak->Get() : nullptr);
            chain = chains.back().get();
        }
        auto unit = std::make_unique<Unit>(units);
        unit->Setup(dummy->Get(), Tolm::Matrix::Translation(at.x, at.y), chain);
        unit->SetSideKey(Tolm::NameKey::FromString(side));
        return units->Add(std::move(unit), 5);
    }

    void Step(int frames = 1) { harness.Steps(frames); }
};

}  // namespace enemytest
