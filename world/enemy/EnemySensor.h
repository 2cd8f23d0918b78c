// EnemySensor: the running sensor of one enemy: searches its front and back reach for a unit of another side.
#pragma once

#include "engine/core/WeakHandle.h"

class Enemy;
class Unit;
struct EnemySensorData;

class EnemySensor {
public:
    explicit EnemySensor(Enemy* owner);
    ~EnemySensor();
    EnemySensor(const EnemySensor&) = delete;
    EnemySensor& operator=(const EnemySensor&) = delete;

    // Points into the enemy data, which outlives the sensor.
    void SetData(const EnemySensorData* data);
    // Once per frame while the owner has a unit: a search finds the first unit seen, a held
    // target beyond the lose range is dropped.
    void Update();
    // Searching starts again; the held target stays until a new one is seen.
    void StartSearch() { searching_ = true; }
    // Searching stops and the target is dropped.
    void EndSearch();

    // The range at angle a (radians, 0 straight ahead) from the forward direction, before any
    // modifier of the unit looked at.
    float RangeAtAngle(float a) const;

    bool IsSearching() const { return searching_; }
    // Null without a target (never found, lost, or destroyed).
    Unit* GetTarget() const;
    const EnemySensorData* GetData() const { return data_; }

private:
    Enemy* owner_;
    const EnemySensorData* data_ = nullptr;
    Tolm::WeakHandle<Unit> target_;
    bool searching_ = false;
};
