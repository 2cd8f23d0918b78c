// Collision manager: hit order, groups, masks, filters, push-out, registration and lifetime.
#include "framework/collide/CollideManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/collide/CollideShapeArray.h"
#include "framework/collide/CollideTestShapes.h"

namespace {

using namespace collidetest;
using Tolm::Vec2;

// Refuses partners of one tag kind and counts how often it was asked.
class KindFilter : public CollideListener {
public:
    // The default refuses only kind -1, which no test here gives to an object, so a default filter
    // accepts everything it meets.
    explicit KindFilter(int refused = -1) : refused_(refused) {}
    bool Accept(const CollideTag& other) override {
        // Counted before the answer, so refusals are included.
        ++asked;
        return other.kind != refused_;
    }
    int asked = 0;

private:
    int refused_;
};

class CollideManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CreateCollideManager(); }
    // The objects are members of the fixture and are destroyed after this, so they usually outlive
    // their manager and must cope with that.
    void TearDown() override { DestroyCollideManager(); }

    // A circle object of kind `kind` in group `group`.
    CollideObject* Add(int group, int kind, float radius, float x, float y, bool solid = false) {
        objects_.push_back(std::make_unique<CollideObject>());
        CollideObject* object = objects_.back().get();
        // Registers the object at once, so calls to Add fix the registration order within a group.
        object->SetShape(Circle(radius, x, y), group);
        object->SetTag({kind, nullptr});
        object->SetSolid(solid);
        return object;
    }

    // A point query at (x, y).
    CollideHandle& Probe(float radius, float x, float y, int flags, int mask = -1) {
        // Deletes the previous probe shape while probe_ still points at it, so the SetShape below
        // must follow before anything uses the handle.
        probeShape_.reset(Circle(radius, x, y));
        probe_.SetShape(probeShape_.get());
        // Flags and mask have to come after SetShape, which puts both back to their defaults.
        probe_.SetFlags(flags);
        probe_.SetGroupMask(mask);
        return probe_;
    }

    static std::vector<int> Kinds(const CollideResult& result) {
        std::vector<int> kinds;
        for (const CollideHit& hit : result.hits) {
            kinds.push_back(hit.tag.kind);
        }
        return kinds;
    }

    std::vector<std::unique_ptr<CollideObject>> objects_;
    std::unique_ptr<CollideShape> probeShape_;
    CollideHandle probe_;
    CollideResult result_;
};

TEST_F(CollideManagerTest, SingleInstanceReachedThroughAccessor) {
    CollideManager* manager = GetCollideManager();
    ASSERT_NE(manager, nullptr);
    CreateCollideManager();
    // A second create keeps the existing manager; a new one would lose the objects already
    // registered.
    EXPECT_EQ(GetCollideManager(), manager);
    DestroyCollideManager();
    EXPECT_EQ(GetCollideManager(), nullptr);
    DestroyCollideManager();  // harmless twice
}

TEST_F(CollideManagerTest, HitsSortedByDistanceStableOnTies) {
    // Found in the order 5, 2, 2 (groups 0, 1, then 1 again): come back 2, 2 (earlier first), 5.
    Add(0, 1, 1, 5, 0);
    Add(1, 2, 1, 2, 0);
    Add(1, 3, 1, 0, 2);
    ASSERT_TRUE(Probe(10, 0, 0, kCollideAllFlags).Query(&result_));
    EXPECT_EQ(Kinds(result_), (std::vector<int>{2, 3, 1}));
    // For two circles the distance runs from centre to centre: neither the probe's radius of 10
    // nor the object's of 1 is taken off.
    EXPECT_FLOAT_EQ(result_.hits[0].distance, 2);
    EXPECT_EQ(result_.hits[0].group, 1);
    EXPECT_EQ(result_.hits[2].group, 0);
}

TEST_F(CollideManagerTest, FlagsZeroStopsAtFirstAcceptedInGroupThenRegistrationOrder) {
    // Registered first but in a later group, so it must lose to the objects in group 1.
    Add(2, 1, 1, 0, 0);
    Add(1, 2, 1, 0, 0);
    Add(1, 3, 1, 0, 0);
    ASSERT_TRUE(Probe(1, 0, 0, 0).Query(&result_));
    EXPECT_EQ(Kinds(result_), (std::vector<int>{2}));

    KindFilter refuseTwo(2);
    probe_.SetFilter(&refuseTwo);
    // A refused object does not count as the first hit. The walk goes on to kind 3 in the same
    // group before it would reach group 2.
    ASSERT_TRUE(probe_.Query(&result_));
    EXPECT_EQ(Kinds(result_), (std::vector<int>{3}));
}

TEST_F(CollideManagerTest, GroupMaskSelectsGroups) {
    for (int g = 0; g < kCollideGroupCount; ++g) {
        // The kind equals the group number, so the kinds found can be compared directly with the
        // expected groups.
        Add(g, g, 1, 0, 0);
    }
    struct Case {
        int mask;
        std::vector<int> groups;
    } cases[] = {{-1, {0, 1, 2, 3}}, {6, {1, 2}}, {14, {1, 2, 3}}, {7, {0, 1, 2}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Mask 6 has bits 1 and 2 set, 14 has bits 1 to 3, and 7 has bits 0 to 2. Mask 0 selects
        // no group, so the query must return false.
        EXPECT_EQ(Probe(1, 0, 0, kCollideContact, c.mask).Query(&result_), !c.groups.empty());
        EXPECT_EQ(Kinds(result_), c.groups);
    }
}

TEST_F(CollideManagerTest, FiltersOnBothSides) {
    KindFilter objectRefusesProbe(7);
    KindFilter probeAcceptsAll;
    CollideObject* refusing = Add(0, 1, 1, 0, 0);
    refusing->SetFilter(&objectRefusesProbe);
    CollideObject* disabled = Add(0, 2, 1, 0, 0);
    disabled->SetEnabled(false);
    Add(0, 3, 1, 0, 0);

    CollideHandle& probe = Probe(1, 0, 0, kCollideContact);
    probe.SetTag({7, nullptr});
    probe.SetFilter(&probeAcceptsAll);
    ASSERT_TRUE(probe.Query(&result_));
    EXPECT_EQ(Kinds(result_), (std::vector<int>{3}));
    // The object's filter is asked first; once it refuses, the probe's is not asked about it.
    EXPECT_EQ(objectRefusesProbe.asked, 1);
    // Asked only about the third object: the first had already refused the probe, and the second
    // is disabled, which skips it before any filter.
    EXPECT_EQ(probeAcceptsAll.asked, 1);

    KindFilter probeRefusesThree(3);
    probe.SetFilter(&probeRefusesThree);
    EXPECT_FALSE(probe.Query(&result_));
}

TEST_F(CollideManagerTest, NothingHitLeavesPointQueryAtItsCentre) {
    Add(1, 1, 1, 50, 50);
    // Neither value may survive: a point query writes its own centre even when it hits nothing.
    result_.position = {9, 9};
    result_.hits.resize(3);  // earlier hits are dropped
    EXPECT_FALSE(Probe(1, 4, 5, kCollideAllFlags).Query(&result_));
    EXPECT_TRUE(result_.hits.empty());
    EXPECT_EQ(result_.position, (Vec2{4, 5}));
}

TEST_F(CollideManagerTest, PushOutCases) {
    struct Solid {
        float radius;
        // Relative to the probe's centre, which the loop below puts at x = 10.
        float x;
        bool solid;
    };
    struct Case {
        const char* name;
        std::vector<Solid> objects;
        int flags;
        Vec2 moved;  // result position minus the probe's centre
    } cases[] = {
        {"one solid pushes", {{1, 1.5f, true}}, kCollideAllFlags, {-0.5f, 0}},
        {"the larger of two pushes, not their sum", {{1, 1.5f, true}, {1, -1, true}}, kCollideAllFlags, {1, 0}},
        {"a later push of equal length replaces", {{1, 1, true}, {1, -1, true}}, kCollideAllFlags, {1, 0}},
        // Hits that pushed nothing keep the query's own position rather than (0, 0).
        {"all hits non-solid", {{1, 1.5f, false}, {5, 3, false}}, kCollideAllFlags, {0, 0}},
        {"solid hit without push-out", {{1, 1.5f, true}}, kCollideContact, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying the objects also unregisters them, so one case's solids cannot push in the
        // next.
        objects_.clear();
        for (const Solid& s : c.objects) {
            Add(1, 1, s.radius, 10 + s.x, 0, s.solid);
        }
        // The probe sits at 10 rather than 0, so a position wrongly left at zero would show.
        ASSERT_TRUE(Probe(1, 10, 0, c.flags).Query(&result_));
        // Radii 1 and 1 reach 2. A solid 1.5 to the right overlaps by 0.5 and pushes to -0.5; one
        // at -1 overlaps by 1 and pushes to +1. Together the longer push wins, giving +1 and not
        // their sum of 0.5.
        EXPECT_NEAR(result_.position.x, 10 + c.moved.x, 1e-5f);
        EXPECT_NEAR(result_.position.y, c.moved.y, 1e-5f);
        ASSERT_EQ(result_.hits.size(), c.objects.size());
        for (const CollideHit& hit : result_.hits) {
            EXPECT_EQ(hit.solid, c.objects[0].solid);  // each case's objects are all solid or all not
        }
    }
}

TEST_F(CollideManagerTest, LineQueryPositionStaysAsCallerSet) {
    Add(1, 1, 1, 5, 0, true);
    std::unique_ptr<CollideShape> ray(Ray({0, 0}, {1, 0}, 10, 0));
    CollideHandle handle;
    handle.SetShape(ray.get());
    handle.SetFlags(kCollideAllFlags);
    result_.position = {-3, -3};
    ASSERT_TRUE(handle.Query(&result_));
    // Holds even though a solid object was hit with push-out asked for: only point queries take
    // their position from a push.
    EXPECT_EQ(result_.position, (Vec2{-3, -3}));
    // The circle at x = 5 has radius 1, so the ray meets its edge at 4. For a ray the distance
    // runs to the surface, not to the centre.
    EXPECT_FLOAT_EQ(result_.hits[0].distance, 4);
}

TEST_F(CollideManagerTest, HitMarksLastOneFrame) {
    CollideObject* near = Add(1, 1, 1, 0, 0);
    CollideObject* far = Add(1, 2, 1, 50, 0);
    // The query marks the objects it hits as a side effect, and the mark stays until DebugUpdate
    // clears it.
    Probe(1, 0, 0, kCollideContact).Query(&result_);
    EXPECT_TRUE(near->IsHit());
    EXPECT_FALSE(far->IsHit());
    GetCollideManager()->DebugUpdate();
    EXPECT_FALSE(near->IsHit());
}

TEST_F(CollideManagerTest, HandleDefaultsAndDisabling) {
    CollideHandle handle;
    handle.SetGroupMask(2);
    handle.SetFlags(3);
    std::unique_ptr<CollideShape> shape(Circle(1, 0, 0));
    handle.SetShape(shape.get());
    EXPECT_EQ(handle.GetGroupMask(), -1);  // set mask and flags after the shape
    EXPECT_EQ(handle.GetFlags(), 0);

    Add(1, 1, 1, 0, 0);
    result_.hits.resize(2);
    handle.SetEnabled(false);
    EXPECT_FALSE(handle.Query(&result_));
    // A disabled handle returns before it clears anything, unlike a query that ran and found
    // nothing, which empties the hits.
    EXPECT_EQ(result_.hits.size(), 2u);  // untouched

    CollideHandle empty;
    // A handle that was never given a shape reports no hit.
    EXPECT_FALSE(empty.Query(&result_));
}

TEST_F(CollideManagerTest, SettingShapeTwiceMovesTheObject) {
    auto object = std::make_unique<CollideObject>();
    object->SetShape(Circle(1, 0, 0), 1);
    object->SetShape(Circle(1, 0, 0), 2);  // replaces and deletes the first shape
    // The object's own shape is passed back in, so it must not be deleted as the one being
    // replaced. The count below also shows that the object is not registered a second time.
    object->SetShape(object->GetShape(), 2);
    CollideManager* manager = GetCollideManager();
    EXPECT_EQ(manager->GetObjectCount(1), 0);
    ASSERT_EQ(manager->GetObjectCount(2), 1);
    EXPECT_EQ(manager->GetObject(2, 0), object.get());
    EXPECT_EQ(object->GetGroup(), 2);

    // Destroying the object takes it out of its group, so the query below cannot reach a dead one.
    object.reset();
    EXPECT_EQ(manager->GetObjectCount(2), 0);
    EXPECT_FALSE(Probe(1, 0, 0, kCollideAllFlags).Query(&result_));
}

TEST_F(CollideManagerTest, RemovalKeepsOrderOfTheRest) {
    Add(1, 1, 1, 0, 0);
    Add(1, 2, 1, 0, 0);
    Add(1, 3, 1, 0, 0);
    // Erasing moves only the pointers in the vector. The objects stay where they are, so kinds 1
    // and 3 keep their registration order.
    objects_.erase(objects_.begin() + 1);
    Probe(1, 0, 0, 0).Query(&result_);
    EXPECT_EQ(Kinds(result_), (std::vector<int>{1}));
    objects_.erase(objects_.begin());
    // A query without flags returns the first object in order, so getting kind 3 shows that it
    // moved up to the front.
    Probe(1, 0, 0, 0).Query(&result_);
    EXPECT_EQ(Kinds(result_), (std::vector<int>{3}));
    objects_.front()->SetShape(nullptr, 1);  // no shape: unregistered
    EXPECT_FALSE(Probe(1, 0, 0, 0).Query(&result_));
}

TEST_F(CollideManagerTest, ObjectsOutliveTheManager) {
    CollideObject* object = Add(1, 1, 1, 0, 0);
    EXPECT_TRUE(object->IsRegistered());
    DestroyCollideManager();
    // The manager detaches its objects when it is destroyed, so none of them goes on counting as
    // registered.
    EXPECT_FALSE(object->IsRegistered());
    CreateCollideManager();
    EXPECT_FALSE(Probe(1, 0, 0, kCollideAllFlags).Query(&result_));  // the old objects are not in the new one
    objects_.clear();                                                // destroyed after their manager
    DestroyCollideManager();
    EXPECT_FALSE(Probe(1, 0, 0, kCollideAllFlags).Query(&result_));  // no manager: no hits

    CollideObject orphan;
    // Without a manager the object still takes the shape, and its group number has no effect on
    // registration.
    orphan.SetShape(Circle(1, 0, 0), 1);  // no manager: kept, never registered
    EXPECT_FALSE(orphan.IsRegistered());
}

TEST_F(CollideManagerTest, MovedShapesAreFoundWhereTheyAre) {
    CollideObject* circle = Add(1, 1, 1, 0, 0);
    Tolm::Matrix m = Tolm::Matrix::Translation(100, 0);
    circle->SetTransform(&m);
    EXPECT_FALSE(Probe(1, 0, 0, kCollideContact).Query(&result_));
    EXPECT_TRUE(Probe(1, 100, 0, kCollideContact).Query(&result_));
    // Changed through the shape rather than the object, and the look-up must still notice. The
    // circle now reaches from 50 to 150, so a probe at 60 meets it; the old box ended at 99.
    circle->GetShape()->SetRadius(50, true);
    EXPECT_TRUE(Probe(1, 60, 0, kCollideContact).Query(&result_));

    // A composite's box follows its children when the composite is transformed.
    auto* array = new CollideShapeArray();
    array->AddChild(Circle(1, 0, 0));
    objects_.push_back(std::make_unique<CollideObject>());
    objects_.back()->SetShape(array, 2);
    Tolm::Matrix far = Tolm::Matrix::Translation(0, 300);
    objects_.back()->SetTransform(&far);
    // Mask 4 is bit 2, so only the composite's group is searched and the circle in group 1 cannot
    // answer for it.
    EXPECT_TRUE(Probe(1, 0, 300, kCollideContact, 4).Query(&result_));
    EXPECT_EQ(result_.hits[0].child, 0);
    EXPECT_FALSE(Probe(1, 0, 0, kCollideContact, 4).Query(&result_));
}

TEST_F(CollideManagerTest, OutOfRangeGroupIsNeverRegistered) {
    CollideObject object;
    object.SetShape(Circle(1, 0, 0), 4);
    EXPECT_FALSE(object.IsRegistered());
    // Groups run from 0 to 3, so 4 is the first one out of range. Asking for it gives null instead
    // of reading past the lists.
    EXPECT_EQ(GetCollideManager()->GetObject(4, 0), nullptr);
}

}  // namespace
