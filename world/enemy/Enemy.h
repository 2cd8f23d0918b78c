// Enemy: the mind of one enemy unit: its program, sensor, mover, caution and marker.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/state/StateListener.h"

class EnemyControl;
class EnemyData;
class EnemyManager;
class EnemyMover;
class EnemySensor;
class SpriteFrame;
class StateMachine;
class Unit;
class World;

class Enemy : public StateListener {
public:
    explicit Enemy(EnemyManager* manager);
    // Deletes its own parts and unlinks the unit, which stays with the unit manager.
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    // Makes the unit (enemy side, this enemy's control) at the start transform, the program,
    // the mover, the sensor and the marker; facing 0 left, 1 right. Null data does nothing.
    void Setup(const EnemyData* data, const Tolm::Matrix& start, int32_t facing);
    // One frame: control reset, mover, sensor, aim marker, attacks noticed, program, marker.
    void Update();
    // The markers, while the unit lives.
    void Draw();

    // The unit is gone: the manager deletes the enemy.
    bool IsDone() const;
    // There is a unit and it is alive.
    bool IsAlive() const;

    // A lower level than the current one changes nothing; the same level moves the point only;
    // a higher one also plays the level's anime on the marker.
    void SetCaution(int32_t level, float x, float y);
    // The target's centre less the unit's; (0, 0) without either.
    Tolm::Vec2 TargetOffset() const;

    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;
    bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;

    void SetName(const Tolm::NameKey& name) { name_ = name; }
    const Tolm::NameKey& GetName() const { return name_; }
    EnemyManager* GetManager() const { return manager_; }
    World* GetWorld() const;
    const EnemyData* GetData() const { return data_; }
    // Null once the unit manager has deleted it.
    Unit* GetUnit() const;
    EnemyControl* GetControl() const { return control_.get(); }
    // Null without the data's "Search".
    EnemySensor* GetSensor() const { return sensor_.get(); }
    // Null without a sensor, or while it holds none.
    Unit* GetTarget() const;
    EnemyMover* GetMover() const { return mover_.get(); }
    const SpriteFrame* GetMarker() const { return marker_.get(); }
    const SpriteFrame* GetAimMarker() const { return aimMarker_.get(); }
    const StateMachine* GetStateMachine() const { return states_.get(); }
    const Tolm::Matrix& GetStart() const { return start_; }
    int32_t GetCaution() const { return caution_; }
    const Tolm::Vec2& GetCautionPoint() const { return cautionPoint_; }
    // An attack of the other side was within "SenceRange" this frame, at the sensed point.
    bool IsSensed() const { return sensed_; }
    const Tolm::Vec2& GetSensedPoint() const { return sensedPoint_; }

private:
    void UpdateAimMarker();
    void SenseAttacks();
    void AttackWith(const Tolm::NameKey& mount);
    void ReadyAttack(const Tolm::NameKey& mount);
    void Alarm(const Tolm::ParamSet& params);
    void ShowEventCamera(int32_t frames);
    bool IsAttack(const Tolm::ParamSet& params) const;

    EnemyManager* manager_;
    const EnemyData* data_ = nullptr;
    Tolm::WeakHandle<Unit> unit_;
    std::unique_ptr<StateMachine> states_;
    std::unique_ptr<EnemyControl> control_;
    std::unique_ptr<EnemySensor> sensor_;
    std::unique_ptr<EnemyMover> mover_;
    std::unique_ptr<SpriteFrame> marker_;
    std::unique_ptr<SpriteFrame> aimMarker_;
    Tolm::NameKey name_;
    Tolm::Matrix start_;
    int32_t caution_ = 0;
    Tolm::Vec2 cautionPoint_;
    bool sensed_ = false;
    Tolm::Vec2 sensedPoint_;
};
