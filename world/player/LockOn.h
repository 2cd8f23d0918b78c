// PlayerLockOn: the lock-on cursor of the player's lock weapons, the units it locks and their markers.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Vec2.h"

class Player;
class SpriteFrame;
class Unit;
struct WeaponLockData;

// One locked (open) or fading (closed) unit and its marker.
struct LockTarget {
    LockTarget();
    ~LockTarget();
    LockTarget(const LockTarget&) = delete;
    LockTarget& operator=(const LockTarget&) = delete;

    bool closed = false;
    std::unique_ptr<SpriteFrame> marker;
    Tolm::WeakHandle<Unit> target;
};

class PlayerLockOn {
public:
    explicit PlayerLockOn(Player* player);
    ~PlayerLockOn();
    PlayerLockOn(const PlayerLockOn&) = delete;
    PlayerLockOn& operator=(const PlayerLockOn&) = delete;

    // One frame of a held lock button: the cursor at the aim (kept within the lock distances), and
    // the other sides' units inside it locked up to min(limit, LockMax). Null data does nothing.
    void Search(float x, float y, const WeaponLockData* lock, int32_t limit, float attackSpeed);
    // Once per frame: the cursor and markers follow, locks out of the distance band or dead close,
    // faded entries go.
    void Update();
    // Closes the cursor and every lock; nothing while inactive.
    void Release();

    // Some open entry has a live target.
    bool HasLock() const;
    // The live targets of the open entries, oldest first.
    std::vector<Unit*> GetLocked() const;
    // Where a shot from the craft meets the first live lock; the point itself without one.
    Tolm::Vec2 GetAimPoint(Tolm::Vec2 point) const;

    // The cursor, then the markers in entry order.
    void Draw();

    bool IsActive() const { return active_; }
    Tolm::Vec2 GetCursorPoint() const { return cursorPoint_; }
    SpriteFrame* GetCursor() const { return cursor_.get(); }
    const std::list<std::unique_ptr<LockTarget>>& GetEntries() const { return entries_; }
    const WeaponLockData* GetLockData() const { return lock_; }
    float GetMinLength() const { return minLength_; }
    float GetMaxLength() const { return maxLength_; }
    float GetRange() const { return range_; }

private:
    // The close animation on the marker; the entry is closed.
    void Close(LockTarget& entry) const;

    Player* player_;
    std::unique_ptr<SpriteFrame> cursor_;
    const WeaponLockData* lock_ = nullptr;
    float minLength_ = 0.0f;
    float maxLength_ = 0.0f;
    float range_ = 0.0f;
    float attackSpeed_ = 0.0f;
    bool active_ = false;
    Tolm::Vec2 cursorPoint_;
    std::list<std::unique_ptr<LockTarget>> entries_;
};
