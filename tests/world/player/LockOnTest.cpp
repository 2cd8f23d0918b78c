// The lock-on search and its locks in a world with the player's craft and units placed by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/player/LockOn.h"
#include "world/weapon/WeaponData.h"

namespace {

using playertest::Flight;

// The fixture's marker animations: Open 2 frames, Close 3, Disable 4.
WeaponLockData Lock() {
    WeaponLockData lock;
    lock.lockMax = 4;
    lock.toAir = true;
    // Units on the ground are refused with this record. The tank test depends on it.
    lock.toGround = false;
    // This is measured from the cursor, while the two lengths below are measured from the craft.
    lock.range = 32.0f;
    lock.rangeMargin = 8.0f;
    lock.minLength = 50.0f;
    lock.maxLength = 300.0f;
    lock.cursorSprite = Tolm::NameKey("Cursor");
    lock.cursorOpenAnime = Tolm::NameKey("Open");
    lock.cursorCloseAnime = Tolm::NameKey("Close");
    lock.radiusBone = Tolm::NameKey("Ring");
    lock.targetSprite = Tolm::NameKey("Marker");
    lock.targetOpenAnime = Tolm::NameKey("Open");
    lock.targetCloseAnime = Tolm::NameKey("Close");
    lock.targetDisableAnime = Tolm::NameKey("Disable");
    return lock;
}

// A started flight with its lock-on and the craft's centre at hand. The centre is read once, after
// two frames, and later positions are given relative to it, so the tests count on the craft
// holding its place.
struct LockStage {
    // The lock-on keeps a pointer to the record, as to a weapon file's: it outlives the world.
    WeaponLockData lock = Lock();
    Flight f;
    PlayerLockOn* lockOn = nullptr;
    Tolm::Vec2 centre;

    LockStage() {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(f.Start());
        f.Steps(2);
        lockOn = f.GetPlayer()->GetLockOn();
        centre = f.Craft()->GetCenter();
    }
    // A search at an offset from the craft's centre with the stage's record.
    void Search(Tolm::Vec2 offset, int32_t limit = 10) {
        // Search takes a world position, so the centre is added to the offset. The default limit
        // of 10 is above the record's lockMax of 4, which leaves lockMax to decide. The last
        // argument is the speed that the aim point test passes to PredictIntercept as well.
        lockOn->Search(centre.x + offset.x, centre.y + offset.y, &lock, limit, 6.0f);
    }
};

float Distance(Tolm::Vec2 a, Tolm::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(LockOn, TheCursorStaysBetweenTheLockDistances) {
    struct Case {
        Tolm::Vec2 aim;
        float distance;
    };
    // An aim 20 away is pushed out to 50 and one 400 away is pulled in to 300, while 120 and
    // exactly 300 stay as they are. A zero aim has no direction, yet the cursor must still end up
    // 50 from the centre.
    for (const Case& c : {Case{{20, 0}, 50.0f}, Case{{0, -400}, 300.0f}, Case{{120, 0}, 120.0f}, Case{{0, 0}, 50.0f},
                          Case{{300, 0}, 300.0f}}) {
        LockStage s;
        s.Search(c.aim);
        const Tolm::Vec2 cursor = s.lockOn->GetCursorPoint();
        EXPECT_NEAR(Distance(cursor, s.centre), c.distance, 1e-3f) << c.aim.x << "," << c.aim.y;
        if (c.aim.x != 0.0f || c.aim.y != 0.0f) {
            // In the aim's direction.
            const float cross = (cursor.x - s.centre.x) * c.aim.y - (cursor.y - s.centre.y) * c.aim.x;
            // The cross product is zero when cursor and aim lie on one line through the centre. It
            // multiplies rounding errors by the aim's length, up to 400 here, hence a wider
            // tolerance than for the distance.
            EXPECT_NEAR(cross, 0.0f, 1e-2f);
        }
        ASSERT_NE(s.lockOn->GetCursor(), nullptr);
        EXPECT_EQ(s.lockOn->GetCursor()->GetAnimeName(), Tolm::NameKey("Open"));
    }
}

TEST(LockOn, TheLimitIsTheSmallerOfTheCountAndLockMax) {
    struct Case {
        int32_t limit;
        int32_t lockMax;
        size_t locked;
    };
    // Four units are in reach, so the last case stops at 4 although both limits are 5. A limit of
    // 0 locks nothing.
    for (const Case& c : {Case{2, 4, 2}, Case{10, 3, 3}, Case{0, 4, 0}, Case{5, 5, 4}}) {
        LockStage s;
        for (int i = 0; i < 4; ++i) {
            // The units stand 0, 4, 8 and 12 to the right of the cursor at 100, well within the
            // range of 32. The 8 added downwards brings their centres level with the cursor.
            s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{100.0f + 4.0f * i, 8.0f});
        }
        s.f.Step();
        // The search hands over the address of this record, so the change counts from the next
        // search on.
        s.lock.lockMax = c.lockMax;
        // Searching on every frame never goes past the limit.
        for (int frame = 0; frame < 3; ++frame) {
            s.Search({100, 0}, c.limit);
            s.f.Step();
        }
        EXPECT_EQ(s.lockOn->GetLocked().size(), c.locked) << c.limit << " " << c.lockMax;
    }
}

TEST(LockOn, AGroundUnitUnderAnAirOnlyLockGetsADisabledMarkerAndGoes) {
    LockStage s;
    Unit* tank = s.f.Spawn("Data/Unit/Tank.xml", s.centre + Tolm::Vec2{100, 8});
    ASSERT_NE(tank, nullptr);
    s.Search({100, 0});
    // The refused tank still gets an entry, which carries its marker. GetEntries includes such
    // closed entries, while GetLocked leaves them out.
    ASSERT_EQ(s.lockOn->GetEntries().size(), 1u);
    const LockTarget& entry = *s.lockOn->GetEntries().front();
    EXPECT_TRUE(entry.closed);
    EXPECT_EQ(entry.marker->GetAnimeName(), Tolm::NameKey("Disable"));
    EXPECT_TRUE(s.lockOn->GetLocked().empty());
    EXPECT_FALSE(s.lockOn->HasLock());
    // Searching again does not add a second entry for it.
    s.Search({100, 0});
    EXPECT_EQ(s.lockOn->GetEntries().size(), 1u);
    // Disable lasts 4 frames, so after 6 steps it has run out and the entry is removed. The
    // reference taken above is dead from here.
    s.f.Steps(6);
    EXPECT_TRUE(s.lockOn->GetEntries().empty());
}

TEST(LockOn, ALockClosesOutsideTheDistanceBandOrWhenItsUnitDies) {
    LockStage s;
    Unit* near = s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{100, 8});
    Unit* doomed = s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{110, 8});
    s.Search({105, 0});
    s.f.Step();
    ASSERT_EQ(s.lockOn->GetLocked().size(), 2u);
    // Band: 50 - (8 + 32) = 10 to 300 + 40 = 340 from the craft. 330 away stays, 350 away closes.
    near->SetPosition(s.centre + Tolm::Vec2{330, 8});
    s.f.Step();
    EXPECT_EQ(s.lockOn->GetLocked().size(), 2u);
    near->SetPosition(s.centre + Tolm::Vec2{350, 8});
    s.f.Step();
    EXPECT_EQ(s.lockOn->GetLocked(), std::vector<Unit*>{doomed});
    // A destroyed unit (its program deletes it once dead) is closed and never returned.
    doomed->WreckAllParts();
    s.f.Steps(3);
    EXPECT_TRUE(s.lockOn->GetLocked().empty());
    EXPECT_FALSE(s.lockOn->HasLock());
}

TEST(LockOn, RangeOnlyClosesALockThatLeavesTheCursor) {
    LockStage s;
    Unit* target = s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{100, 8});
    s.lock.rangeOnly = true;
    s.Search({100, 0});
    s.f.Step();
    ASSERT_TRUE(s.lockOn->HasLock());
    target->SetPosition(s.centre + Tolm::Vec2{100, 8 + 30});  // 30 from the cursor: within 32
    s.f.Step();
    EXPECT_TRUE(s.lockOn->HasLock());
    // At 40 the unit is outside the cursor's range of 32 but about 108 from the craft, well inside
    // the distance band. Leaving the cursor is therefore what closes the lock.
    target->SetPosition(s.centre + Tolm::Vec2{100, 8 + 40});
    s.f.Step();
    EXPECT_FALSE(s.lockOn->HasLock());
}

TEST(LockOn, AClosedLockOpensAgainWithoutANewMarker) {
    LockStage s;
    s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{100, 8});
    s.Search({100, 0});
    s.f.Step();
    const SpriteFrame* marker = s.lockOn->GetEntries().front()->marker.get();
    // Release closes the lock but keeps its entry while Close plays for 3 frames. No step is taken
    // before the next search, so the entry is still there to be reopened.
    s.lockOn->Release();
    EXPECT_FALSE(s.lockOn->HasLock());
    EXPECT_EQ(marker->GetAnimeName(), Tolm::NameKey("Close"));
    s.Search({100, 0});
    ASSERT_EQ(s.lockOn->GetEntries().size(), 1u);
    EXPECT_EQ(s.lockOn->GetEntries().front()->marker.get(), marker);
    EXPECT_TRUE(s.lockOn->HasLock());
    EXPECT_EQ(marker->GetAnimeName(), Tolm::NameKey("Open"));
}

TEST(LockOn, TheAimPointLeadsTheFirstLiveLock) {
    LockStage s;
    // Without a lock the point passed in comes back unchanged.
    EXPECT_EQ(s.lockOn->GetAimPoint({7, 9}), (Tolm::Vec2{7, 9}));
    Unit* target = s.f.Spawn("Data/Unit/Target.xml", s.centre + Tolm::Vec2{100, 8});
    target->SetVelocity({0.0f, 2.0f});
    s.Search({100, 0});
    // No step is taken after the search, so this call and GetAimPoint work from the same unit
    // position. The unit moves, which sets the intercept apart from where it stands now.
    const Tolm::Vec2 expected = target->PredictIntercept(6.0f, s.centre);
    const Tolm::Vec2 got = s.lockOn->GetAimPoint({7, 9});
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
}

TEST(LockOn, EquipmentStretchesTheLockLength) {
    CustomizeSlots slots;
    slots.slot1 = "Data/Equip/Scope.xml";
    const WeaponLockData lock = Lock();  // outlives the world that points at it
    Flight f;
    ASSERT_TRUE(f.Start(slots));
    f.Steps(2);
    const Tolm::Vec2 centre = f.Craft()->GetCenter();
    // The aim is 1000 away, far past either limit, so the cursor stops at the maximum length. With
    // the scope fitted that is 400 instead of the record's 300.
    f.GetPlayer()->GetLockOn()->Search(centre.x + 1000.0f, centre.y, &lock, 1, 6.0f);
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetLockOn()->GetMaxLength(), 400.0f);
    EXPECT_NEAR(f.GetPlayer()->GetLockOn()->GetCursorPoint().x - centre.x, 400.0f, 1e-3f);
}

TEST(LockOn, NothingWithoutLockData) {
    LockStage s;
    s.lockOn->Search(s.centre.x + 100.0f, s.centre.y, nullptr, 4, 6.0f);
    EXPECT_FALSE(s.lockOn->IsActive());
    EXPECT_EQ(s.lockOn->GetCursor(), nullptr);
    s.f.Step();  // an update without lock data does nothing either
    EXPECT_TRUE(s.lockOn->GetEntries().empty());
}

}  // namespace
