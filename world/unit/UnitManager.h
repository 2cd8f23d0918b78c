// UnitManager (task 8): owns every unit of the mission in numbered groups, moves and draws them, answers who is near.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "world/core/WorldTask.h"

class Map;
class Unit;

// Groups the creators use: enemies go first.
inline constexpr int32_t kUnitGroupEnemy = 0;
inline constexpr int32_t kUnitGroupPlayer = 10;

// Squared distance within the squared radius.
bool IsWithinRadius(Tolm::Vec2 a, Tolm::Vec2 b, float radius);

class UnitManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskUnit;

    // Makes unit parts reachable as damage and interference receivers from their collision tags.
    explicit UnitManager(World* world);
    // Deletes every unit still held.
    ~UnitManager() override;

    // Groups in ascending number, each in list order; a unit that asked for "Delete" is deleted
    // right after its update.
    void Update() override;
    void Draw() override;

    // Takes the unit into the group (made when new) and answers it; null is ignored.
    Unit* Add(std::unique_ptr<Unit> unit, int32_t group);
    // Units whose side key equals (sameSide) or differs from side and whose centre lies within the
    // radius of the point, groups in ascending number.
    std::vector<Unit*> Query(const Tolm::NameKey& side, bool sameSide, Tolm::Vec2 point, float radius) const;

    const std::map<int32_t, std::vector<std::unique_ptr<Unit>>>& Groups() const { return groups_; }
    // Units, parts, weapon recoil and hit kicks draw from it; default seeds with every world.
    Tolm::XORRand& GetRand() { return random_; }
    // The world's map task, or null. Found once: a world never drops a task while it lives, so the
    // first one found stays the one every later look-up would find.
    const Map* FindMap() const;

private:
    std::map<int32_t, std::vector<std::unique_ptr<Unit>>> groups_;
    Tolm::XORRand random_;
    mutable const Map* map_ = nullptr;
};
