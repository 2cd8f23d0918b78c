// The manager's look-up of nearby objects changes no result: it agrees with a plain walk of every list.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Angle.h"
#include "engine/math/Random.h"
#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideShapeArray.h"
#include "framework/collide/CollideTestShapes.h"

namespace {

using namespace collidetest;

// Every registered object in group, then registration order, with the rules of a query spelled out.
bool ReferenceQuery(const CollideHandle& handle, CollideResult* result) {
    CollideManager* manager = GetCollideManager();
    result->hits.clear();
    const CollideShape* query = handle.GetShape();
    if (query->GetKind() == kCollideShapePoint) {
        // A point query starts from its own centre, and only a push replaces that. Other kinds of
        // query leave the position as the caller set it.
        result->position = query->GetPosition();
    }
    // One push is shared by the whole walk, so each solid object is tested against what earlier
    // ones left in it. A length below zero means that nothing has pushed yet.
    CollidePush push;
    const bool pushOut = (handle.GetFlags() & kCollidePushOut) != 0;
    for (int g = 0; g < kCollideGroupCount; ++g) {
        // Bit g of the mask selects group g: a mask of 6 is binary 110, so groups 1 and 2 are
        // walked and 0 and 3 skipped. A mask of -1 has every bit set.
        if (((handle.GetGroupMask() >> g) & 1) == 0) {
            continue;
        }
        for (int i = 0; i < manager->GetObjectCount(g); ++i) {
            CollideObject* object = manager->GetObject(g, i);
            if (!object->IsEnabled()) {
                continue;
            }
            // The object's filter is asked before the query's, and both before the shape test, so
            // a refused pair can neither hit nor push.
            if (object->GetFilter() != nullptr && !object->GetFilter()->Accept(handle.GetTag())) {
                continue;
            }
            if (handle.GetFilter() != nullptr && !handle.GetFilter()->Accept(object->GetTag())) {
                continue;
            }
            CollideHit hit;
            // Non-solid objects get a null push: they are still reported as hits but cannot move
            // the query.
            if (!object->GetShape()->TestHandle(&hit, handle, pushOut && object->IsSolid() ? &push : nullptr)) {
                continue;
            }
            hit.group = g;
            hit.tag = object->GetTag();
            result->hits.push_back(hit);
            if (handle.GetFlags() == 0) {
                // With no flags the first accepted hit ends the query. The break leaves only the
                // inner loop, so g is also set to the group count to end the outer one.
                g = kCollideGroupCount;
                break;
            }
        }
    }
    if (pushOut && push.lengthSq >= 0) {
        result->position = push.position;
    }
    // Must be stable: hits at equal distance keep group order, then registration order. Distances
    // 5, 2, 2 come back as the two 2s in the order found, then 5.
    std::stable_sort(result->hits.begin(), result->hits.end(),
                     [](const CollideHit& a, const CollideHit& b) { return a.distance < b.distance; });
    return !result->hits.empty();
}

// Refuses odd tag kinds.
class OddFilter : public CollideListener {
public:
    bool Accept(const CollideTag& other) override { return other.kind % 2 == 0; }
};

class BroadPhaseTest : public ::testing::Test {
protected:
    void SetUp() override { CreateCollideManager(); }
    void TearDown() override {
        // The objects go first, so each one unregisters from a manager that still exists.
        objects_.clear();
        DestroyCollideManager();
    }

    // Reaches a tenth of the extent below zero, so Coord(2000) lies between -200 and 2000 and
    // negative cells get used as well.
    float Coord(float extent) { return rand_.Range(-extent * 0.1f, extent); }

    Tolm::Matrix RandomPlace() {
        Tolm::Matrix m = Tolm::Matrix::Rotation(rand_.Range(0, Tolm::kPi2));
        m.SetTranslation(Coord(2000), Coord(1000));
        return m;
    }

    CollideShape* RandomShape() {
        // Values 0 to 2 give a rectangle, a line and a composite, 4 and 5 a point. Value 3 gives
        // the wide rectangle, or one more point when wide_ is off.
        switch (rand_.Next() % 6) {
            case 0:
                // The first two edges are negative and the last two positive, so the rectangle
                // spans its origin and is never inverted.
                return new CollideShapeRect(-rand_.Range(1, 80), -rand_.Range(1, 80), rand_.Range(1, 80),
                                            rand_.Range(1, 80));
            case 1:
                return new CollideShapeLine(rand_.Range(-80, 0), rand_.Range(0, 80), rand_.Range(0, 10));
            case 2: {
                // Two children, so the child index compared in CompareQueries can differ between
                // hits.
                auto* array = new CollideShapeArray();
                array->AddChild(new CollideShapePoint(rand_.Range(1, 20)));
                array->AddChild(Capsule(0, rand_.Range(0, 60), rand_.Range(0, 5), {1, 0}, {10, 0}));
                return array;
            }
            case 3:
                if (wide_) {
                    return new CollideShapeRect(-3000, 0, 3000, 20);  // wider than the grid files by cells
                }
                [[fallthrough]];
            default:
                return new CollideShapePoint(rand_.Range(0, 40));
        }
    }

    void AddRandomObject() {
        // Held by pointer, so an object's address survives growth and erasure in the vector. The
        // manager and the tags refer to objects by that address.
        objects_.push_back(std::make_unique<CollideObject>());
        CollideObject* object = objects_.back().get();
        // Registered before the transform is set further down, so the manager has to follow a move
        // for each object added.
        object->SetShape(RandomShape(), static_cast<int>(rand_.Next() % kCollideGroupCount));
        // The kind is the count after adding, so it starts at 1 and can repeat once objects have
        // been erased. The owner pointer is what identifies an object.
        object->SetTag({static_cast<int>(objects_.size()), object});
        object->SetSolid(rand_.Next() % 2 == 0);
        object->SetEnabled(rand_.Next() % 8 != 0);
        if (rand_.Next() % 5 == 0) {
            object->SetFilter(&filter_);
        }
        Tolm::Matrix m = RandomPlace();
        object->SetTransform(&m);
    }

    void CompareQueries(int count) {
        // Both shapes are reused by every query and declared outside the loop, so they outlive the
        // handles that point at them.
        CollideShapePoint point(1);
        CollideShapeLine line(0, 1, 0);
        // Zero stops at the first hit, the next two collect hits without asking for the full set,
        // and the last one also brings in push-out.
        const int flagChoices[] = {0, kCollideContact, kCollideContact | kCollideNormal, kCollideAllFlags};
        for (int i = 0; i < count; ++i) {
            CollideHandle handle;
            if (rand_.Next() % 3 == 0) {
                // Now and then a ray long enough to make the grid look at every object.
                float length = rand_.Next() % 4 == 0 ? 20000.0f : rand_.Range(1, 400);
                line.SetFromTo(0, length, false);
                line.SetRadius(rand_.Range(0, 10), false);
                Tolm::Matrix m = RandomPlace();
                line.SetTransform(&m);
                handle.SetShape(&line);
            } else {
                point.SetRadius(rand_.Range(0, 50), false);
                Tolm::Matrix m = RandomPlace();
                point.SetTransform(&m);
                handle.SetShape(&point);
            }
            handle.SetFlags(flagChoices[rand_.Next() % 4]);
            // One query in five searches every group. The rest draw a mask from 0 to 15, and 0
            // selects no group, so both sides must then report nothing.
            handle.SetGroupMask(rand_.Next() % 5 == 0 ? -1 : static_cast<int>(rand_.Next() % 16));
            if (rand_.Next() % 4 == 0) {
                handle.SetFilter(&filter_);
            }
            // Kinds run from 0 to 3, so objects carrying the odd filter refuse about half of the
            // queries.
            handle.SetTag({static_cast<int>(rand_.Next() % 4), nullptr});

            // Fresh results for each query: a line query does not write the position, so leftovers
            // in a reused result could differ between the two sides.
            CollideResult got;
            CollideResult want;
            // Both sides run on the same handle with nothing moved in between. A failed ASSERT
            // leaves only this function, so the calling test carries on with its next round.
            ASSERT_EQ(handle.Query(&got), ReferenceQuery(handle, &want)) << "query " << i;
            ASSERT_EQ(got.hits.size(), want.hits.size()) << "query " << i;
            for (size_t h = 0; h < got.hits.size(); ++h) {
                EXPECT_EQ(got.hits[h].tag.owner, want.hits[h].tag.owner) << "query " << i << " hit " << h;
                // Compared exactly, without a tolerance: the look-up may skip objects that cannot
                // hit, but it must not change the numbers of those that do.
                EXPECT_EQ(got.hits[h].distance, want.hits[h].distance);
                EXPECT_EQ(got.hits[h].contact, want.hits[h].contact);
                EXPECT_EQ(got.hits[h].child, want.hits[h].child);
                EXPECT_EQ(got.hits[h].normal, want.hits[h].normal);
                EXPECT_EQ(got.hits[h].second, want.hits[h].second);
                EXPECT_EQ(got.hits[h].group, want.hits[h].group);
            }
            EXPECT_EQ(got.position, want.position) << "query " << i;
            hits_ += got.hits.size();
        }
    }

    // Read when a shape is made, so a test must change it before adding objects.
    bool wide_ = true;  // some objects too wide to be filed by cells
    Tolm::XORRand rand_;
    OddFilter filter_;
    std::vector<std::unique_ptr<CollideObject>> objects_;
    size_t hits_ = 0;
};

TEST_F(BroadPhaseTest, AgreesWithEveryListWalkedInOrder) {
    for (int i = 0; i < 300; ++i) {
        AddRandomObject();
    }
    CompareQueries(1500);

    // Move some, drop some, move some between groups, add more, and ask again.
    for (int round = 0; round < 3; ++round) {
        for (auto& object : objects_) {
            // Half of the objects move. Of the others, one in ten is put into a random group,
            // which may be the one it is already in.
            if (rand_.Next() % 2 == 0) {
                Tolm::Matrix m = RandomPlace();
                object->SetTransform(&m);
            } else if (rand_.Next() % 10 == 0) {
                // Hands the object its own shape back, so only the group may change and the shape
                // must survive the call.
                object->SetShape(object->GetShape(), static_cast<int>(rand_.Next() % kCollideGroupCount));
            }
        }
        for (int i = 0; i < 40; ++i) {
            // Each erase picks from the objects still left. 40 go and 40 are added, so every round
            // queries 300 objects, with the new ones last in registration order.
            objects_.erase(objects_.begin() + static_cast<long>(rand_.Next() % objects_.size()));
        }
        for (int i = 0; i < 40; ++i) {
            AddRandomObject();
        }
        CompareQueries(800);
    }
    // Two empty results also agree, so without a minimum of hits the comparisons could pass while
    // testing nothing. The total covers 1500 queries and three rounds of 800.
    EXPECT_GT(hits_, 2000u);  // the scene really is hit
}

TEST_F(BroadPhaseTest, AgreesWhenEveryObjectIsFiledByCells) {
    // Nothing in the list every look-up returns: a query within one cell walks that cell's bucket alone.
    // Crowded, so such queries keep none, one or several objects.
    wide_ = false;
    // Three times the objects of the test above in the same area, which makes several objects in
    // one cell common.
    for (int i = 0; i < 900; ++i) {
        AddRandomObject();
    }
    CompareQueries(3000);
    EXPECT_GT(hits_, 2000u);
}

TEST_F(BroadPhaseTest, BoxesMovedWithinTheirCellsAreFound) {
    // Each object moves a little, staying under the cells it was filed under: a look-up must see its
    // new box there and no longer its old one. The last one is too wide for cells.
    struct Case {
        CollideShape* shape;
        Tolm::Vec2 from;
        Tolm::Vec2 to;
        Tolm::Vec2 gone;  // a probe that met the old place only
    } cases[] = {
        {new CollideShapePoint(2), {10, 10}, {40, 10}, {10, 10}},
        {new CollideShapePoint(2), {-60, -60}, {-60, -100}, {-60, -60}},
        {new CollideShapePoint(3), {200, 100}, {200, 80}, {200, 100}},
        {new CollideShapeRect(-5000, 0, 5000, 20), {0, 500}, {0, 540}, {0, 505}},
    };
    for (const Case& c : cases) {
        objects_.push_back(std::make_unique<CollideObject>());
        objects_.back()->SetShape(c.shape, 1);
        objects_.back()->SetTag({1, objects_.back().get()});
        // The first circle has radius 2, so its box spans 8 to 12 in x here and 38 to 42 after the
        // move. Both lie in the cell from 0 to 63, so the cell stays the same while the stored box
        // must change.
        Tolm::Matrix m = Tolm::Matrix::Translation(c.from.x, c.from.y);
        objects_.back()->SetTransform(&m);
    }
    // A separate loop, so every object is already filed at its old place before the first one
    // moves.
    for (size_t i = 0; i < objects_.size(); ++i) {
        Tolm::Matrix m = Tolm::Matrix::Translation(cases[i].to.x, cases[i].to.y);
        objects_[i]->SetTransform(&m);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        SCOPED_TRACE(i);
        CollideShapePoint probe(1);
        CollideHandle handle;
        handle.SetShape(&probe);
        handle.SetFlags(kCollideContact);
        CollideResult result;
        Tolm::Matrix at = Tolm::Matrix::Translation(cases[i].to.x, cases[i].to.y);
        // The handle points at the shape, so moving the probe after SetShape is enough for the
        // next query to use the new place.
        probe.SetTransform(&at);
        // Has to stop the test on failure, because the next line reads the first hit.
        ASSERT_TRUE(handle.Query(&result));
        EXPECT_EQ(result.hits[0].tag.owner, objects_[i]->GetTag().owner);
        at = Tolm::Matrix::Translation(cases[i].gone.x, cases[i].gone.y);
        probe.SetTransform(&at);
        // For the wide rectangle the probe covers 504 to 506 in y. The old place, 500 to 520,
        // would meet it; the new one, 540 to 560, does not.
        EXPECT_FALSE(handle.Query(&result));
    }
}

TEST_F(BroadPhaseTest, FarOutAndNegativeBoxes) {
    struct Case {
        float x;
        float y;
    } cases[] = {{-130, -5}, {-1, -1}, {127.5f, 128}, {3.0e7f, 0}, {-3.0e7f, -3.0e7f}};
    for (const Case& c : cases) {
        objects_.push_back(std::make_unique<CollideObject>());
        objects_.back()->SetShape(Circle(2, c.x, c.y), 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Radii 2 and 1 reach 3, so centres 2.5 apart overlap. Near 3.0e7 floats are 2 apart, so
        // the offset rounds to 2 there and the circles still overlap.
        std::unique_ptr<CollideShape> probe(Circle(1, c.x + 2.5f, c.y));
        CollideHandle handle;
        handle.SetShape(probe.get());
        handle.SetFlags(kCollideContact);
        CollideResult result;
        EXPECT_TRUE(handle.Query(&result));
        // Exactly one: the circle at (-1, -1) has a box from -3 to 1, which crosses zero on both
        // axes and so lies in four cells. The probe's box touches two of them, yet the object must
        // be reported once.
        EXPECT_EQ(result.hits.size(), 1u);
    }
}

}  // namespace

namespace {

// Edges a box can take: whole numbers near cell edges and the coordinate bound, zeros of both signs, and
// the values the range test must refuse.
const float kEdges[] = {0.0f,
                        -0.0f,
                        1.0f,
                        -1.0f,
                        63.0f,
                        64.0f,
                        -64.0f,
                        -65.0f,
                        127.0f,
                        4095.0f,
                        -4096.0f,
                        1.0e7f,
                        -1.0e7f,
                        1.0e7f + 1,
                        3.0e9f,
                        -3.0e9f,
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()};

}  // namespace

TEST(CollideGrid, CellsOfMatchesThePlainReading) {
    // Every combination of a few edges, well formed or not.
    const float picks[] = {kEdges[0],  kEdges[1],  kEdges[3],  kEdges[5],  kEdges[7], kEdges[9],
                           kEdges[11], kEdges[12], kEdges[13], kEdges[16], kEdges[18]};
    for (float x0 : picks) {
        for (float y0 : picks) {
            for (float x1 : picks) {
                for (float y1 : picks) {
                    const Tolm::Rect box{x0, y0, x1, y1};
                    EXPECT_EQ(CollideGrid::CellsOf(box), CollideGrid::CellsOfPlain(box))
                        << x0 << " " << y0 << " " << x1 << " " << y1;
                }
            }
        }
    }
    // The many-cells boundary: 8 by 8 cells are filed by cells, 8 by 9 are not.
    EXPECT_FALSE(CollideGrid::CellsOf({0, 0, 511, 511}).large);
    EXPECT_TRUE(CollideGrid::CellsOf({0, 0, 511, 575}).large);
}

TEST(CollideGrid, BoxTestMatchesThePlainRule) {
    Tolm::XORRand rand;
    auto edge = [&rand] { return kEdges[rand.Next() % std::size(kEdges)]; };
    for (int i = 0; i < 20000; ++i) {
        // The four edges are drawn independently, so many boxes are inverted or hold NaN. The fast
        // test must give the plain rule's answer for those too.
        const Tolm::Rect q{edge(), edge(), edge(), edge()};
        const Tolm::Rect box{edge(), edge(), edge(), edge()};
        const CollideGrid::BoxTest test(q);
        // Stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(test(box), test.Plain(box)) << i;
    }
    // Touching counts, one step apart does not.
    const CollideGrid::BoxTest test({0, 0, 10, 10});
    EXPECT_TRUE(test({10, 10, 20, 20}));
    // Meets the query only at the corner (0, 0), with one edge a negative zero that has to count
    // as equal to zero.
    EXPECT_TRUE(test({-5, -0.0f, 0, 0}));
    EXPECT_FALSE(test({11, 0, 20, 10}));
    // Overlaps in x but ends at -1 in y, one short of the query's edge at 0; a gap on one axis is
    // enough to refuse.
    EXPECT_FALSE(test({0, -5, 10, -1}));
}
