// PlayerLockOn: the search, the per-frame follow and close of locks, release and drawing.
#include "world/player/LockOn.h"

#include <algorithm>

#include <cmath>
#include "engine/math/Matrix.h"

#include "framework/spriteframe/SpriteFrame.h"
#include "world/core/World.h"
#include "world/equip/ParamChain.h"
#include "world/player/Player.h"
#include "world/player/PlayerData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitManager.h"
#include "world/weapon/WeaponData.h"

namespace {

// The same two keys name the values for both the parameter chain and the unit's troubles in
// Search.
const Tolm::NameKey kLockLength("LockLength");
const Tolm::NameKey kLockRange("LockRange");

float LengthOf(Tolm::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float DistanceSq(Tolm::Vec2 a, Tolm::Vec2 b) {
    const Tolm::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

LockTarget::LockTarget() = default;
LockTarget::~LockTarget() = default;

PlayerLockOn::PlayerLockOn(Player* player) : player_(player) {}

PlayerLockOn::~PlayerLockOn() {
    entries_.clear();
    cursor_.reset();
}

// Meant to be called again as the aim moves: each call takes the limits afresh, moves the cursor
// point and adds locks up to the limit. Existing locks are not dropped here; Update closes them.
// Without lock data or a unit nothing changes.
void PlayerLockOn::Search(float x, float y, const WeaponLockData* lock, int32_t limit, float attackSpeed) {
    Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (lock == nullptr || unit == nullptr) {
        return;
    }
    lock_ = lock;
    attackSpeed_ = attackSpeed;
    minLength_ = lock->minLength;
    maxLength_ = lock->maxLength;
    range_ = lock->range;
    // The order matters, as each step works on the result of the one before: weapon value, then
    // parameter chain, then trouble. The minimum length is taken from the weapon as it is.
    if (const ParamChain* chain = player_->GetParamChain()) {
        maxLength_ = chain->Apply(maxLength_, kLockLength);
        range_ = chain->Apply(range_, kLockRange);
    }
    maxLength_ = unit->ApplyTrouble(maxLength_, kLockLength);
    range_ = unit->ApplyTrouble(range_, kLockRange);

    // The cursor stays on the ring between the two lock distances around the craft.
    const Tolm::Vec2 centre = unit->GetCenter();
    Tolm::Vec2 aim{x, y};
    const Tolm::Vec2 d = aim - centre;
    const float dist = LengthOf(d);
    if (dist < minLength_ || dist > maxLength_) {
        // With lengths 100 to 300, an offset of (30, 40) has distance 50 and is pushed out to (60,
        // 80), and one of (400, 0) is pulled in to (300, 0). Should the maximum end up below the
        // minimum, the minimum wins.
        const float t = std::max(minLength_, std::min(dist, maxLength_));
        if (dist > 0.0f) {
            aim = centre + d * (t / dist);
        } else {
            // No direction to keep: the way the craft faces.
            aim = centre + Tolm::Vec2{unit->GetFacing() == 1 ? t : -t, 0.0f};
        }
    }

    const PlayerData* data = player_->GetData();
    // Only the first Search after a Release builds a cursor, replacing one that may still be
    // playing its close anime. Later calls only move cursorPoint_, so the ring keeps the radius it
    // opened with.
    if (!active_) {
        cursor_ = std::make_unique<SpriteFrame>();
        cursor_->Init(data != nullptr ? data->FindSpriteFrame(lock->cursorSprite) : nullptr,
                      Tolm::Matrix::Translation(aim.x, aim.y));
        cursor_->Play(lock->cursorOpenAnime);
        cursor_->SetBoneRadius(lock->radiusBone, range_);
    }

    const UnitManager* units = player_->GetWorld() != nullptr ? player_->GetWorld()->FindTask<UnitManager>() : nullptr;
    std::vector<Unit*> candidates;
    if (units != nullptr) {
        candidates = units->Query(unit->GetSideKey(), false, aim, range_);
    }
    // The stricter cap wins: a limit of 3 with a lockMax of 8 allows 3.
    const int32_t most = std::min(limit, lock->lockMax);
    int32_t count = 0;
    // Closed entries are only playing out their anime and take no slot.
    for (const auto& entry : entries_) {
        count += entry->closed ? 0 : 1;
    }
    for (Unit* candidate : candidates) {
        if (count >= most) {
            break;
        }
        const bool air = candidate->IsAirType();
        const bool valid = (lock->toAir && air) || (lock->toGround && !air);
        // Closed entries are searched too, so a unit has at most one entry; a closing lock is
        // reopened instead of doubled.
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [candidate](const auto& entry) { return entry->target.Get() == candidate; });
        if (found == entries_.end()) {
            auto entry = std::make_unique<LockTarget>();
            // A unit the weapon can't lock enters as closed: its marker plays the disable anime
            // once, HasLock and GetLocked pass over it, and Update removes it when the anime ends.
            entry->closed = !valid;
            entry->target.Link(candidate);
            entry->marker = std::make_unique<SpriteFrame>();
            const Tolm::Vec2 at = candidate->GetCenter();
            entry->marker->Init(data != nullptr ? data->FindSpriteFrame(lock->targetSprite) : nullptr,
                                Tolm::Matrix::Translation(at.x, at.y));
            entry->marker->Play(valid ? lock->targetOpenAnime : lock->targetDisableAnime);
            entries_.push_back(std::move(entry));
            ++count;
        } else if ((*found)->closed && valid) {
            (*found)->closed = false;
            (*found)->marker->Play(lock->targetOpenAnime);
            ++count;
        }
    }
    cursorPoint_ = aim;
    active_ = true;
}

// Must keep running after Release, since this is where the close animes advance and the finished
// cursor and entries are dropped.
void PlayerLockOn::Update() {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr || lock_ == nullptr) {
        return;
    }
    // The cursor may sit on the edge of the ring and lock a unit up to range_ beyond it, so the
    // band is widened by that much and the margin. Lengths 100 to 300 with range 50 and margin 10
    // keep locks from 40 to 360. A negative low simply means no target is too close.
    const float margin = lock_->rangeMargin + range_;
    const float low = minLength_ - margin;
    const float high = maxLength_ + margin;

    if (cursor_ != nullptr) {
        const Tolm::Matrix at = Tolm::Matrix::Translation(cursorPoint_.x, cursorPoint_.y);
        cursor_->Update(&at);
        // A released cursor stays until its close anime is over; an active one is kept even when
        // its anime has ended.
        if (!active_ && cursor_->IsAnimeFinished()) {
            cursor_.reset();
        }
    }

    const Tolm::Vec2 centre = unit->GetCenter();
    for (auto it = entries_.begin(); it != entries_.end();) {
        LockTarget& entry = **it;
        if (entry.closed) {
            if (entry.marker->IsAnimeFinished()) {
                // The erase ends the life of the entry that the reference names, so the loop goes
                // on at once with the iterator it returned, without touching the marker or
                // stepping again.
                it = entries_.erase(it);
                continue;
            }
        } else if (entry.target.Get() == nullptr) {
            // The unit is gone but its marker still has a close anime to play, so the entry is
            // closed and not erased.
            Close(entry);
        } else {
            const Tolm::Vec2 at = entry.target->GetCenter();
            const float dist = LengthOf(at - centre);
            if (dist < low || dist > high) {
                Close(entry);
            } else if (lock_->rangeOnly && DistanceSq(at, cursorPoint_) > range_ * range_) {
                // With rangeOnly a target must also stay within the circle around the cursor. Both
                // sides are squared, which spares the root.
                Close(entry);
            }
        }
        // Asked again for closed entries too, so a fading marker keeps following its unit as long
        // as that exists.
        if (const Unit* target = entry.target.Get()) {
            const Tolm::Vec2 at = target->GetCenter();
            const Tolm::Matrix m = Tolm::Matrix::Translation(at.x, at.y);
            entry.marker->Update(&m);
        } else {
            entry.marker->Update(nullptr);
        }
        ++it;
    }
}

// Only marks the entry and starts the anime; Update erases it later. That makes it usable while
// looping over entries_.
void PlayerLockOn::Close(LockTarget& entry) const {
    if (lock_ != nullptr) {
        entry.marker->Play(lock_->targetCloseAnime);
    }
    entry.closed = true;
}

// Starts the closing and leaves the rest to Update. lock_ is kept on purpose: Update returns early
// without it, and the animes would never finish. A second call does nothing.
void PlayerLockOn::Release() {
    if (!active_) {
        return;
    }
    if (lock_ != nullptr) {
        if (cursor_ != nullptr) {
            cursor_->Play(lock_->cursorCloseAnime);
        }
        for (const auto& entry : entries_) {
            if (!entry->closed) {
                Close(*entry);
            }
        }
    }
    active_ = false;
}

// Both tests are needed, as a unit can vanish before the next Update closes its entry.
bool PlayerLockOn::HasLock() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return !entry->closed && entry->target.Get() != nullptr; });
}

// The units come in the order their entries were added, and a reopened lock keeps its old place.
// The pointers are plain ones and don't keep a unit alive, so use them at once and don't store
// them.
std::vector<Unit*> PlayerLockOn::GetLocked() const {
    std::vector<Unit*> locked;
    for (const auto& entry : entries_) {
        if (!entry->closed && entry->target.Get() != nullptr) {
            locked.push_back(entry->target.Get());
        }
    }
    return locked;
}

// Leads the first open lock, using the attack speed of the last Search and the craft's centre as
// the origin of the shot. Without a unit or a live lock the given point comes back unchanged.
Tolm::Vec2 PlayerLockOn::GetAimPoint(Tolm::Vec2 point) const {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr) {
        return point;
    }
    for (const auto& entry : entries_) {
        if (!entry->closed && entry->target.Get() != nullptr) {
            return entry->target->PredictIntercept(attackSpeed_, unit->GetCenter());
        }
    }
    return point;
}

void PlayerLockOn::Draw() {
    if (cursor_ != nullptr) {
        cursor_->Draw();
    }
    // Closed entries are drawn as well, or their close and disable animes would not be seen.
    for (const auto& entry : entries_) {
        entry->marker->Draw();
    }
}
