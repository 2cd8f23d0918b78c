// ShotWatcher: what the player task shows of every shot (radar blips, the replay of its own side's attacks).
#pragma once

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"

class WeaponCarrier;

// The player task (id 7) derives from it as well as from WorldTask; attacks and weapons find it by a
// cast of that task, so they need neither the player nor the units.
class ShotWatcher {
public:
    virtual ~ShotWatcher() = default;
    // The side key of the player's unit; zero while there is none.
    virtual Tolm::NameKey GetWatchedSideKey() const = 0;
    // A shot left a weapon of the shooter at the muzzle (the radar's fire target).
    virtual void AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& muzzle) = 0;
    // An attack whose data asks for it shows on the radar this frame.
    virtual void AddAttackBlip(const Tolm::Matrix& transform) = 0;
};
