// Collision shapes: every pair of object and query kinds as one table, then placement and composites.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideHit.h"
#include "framework/collide/CollideShapeArray.h"
#include "framework/collide/CollideTestShapes.h"
#include "framework/collide/CollideTests.h"

namespace {

using namespace collidetest;
using Tolm::Vec2;

constexpr float kTol = 1e-5f;
// Stands in the table for a distance that was not filled in, so PairTable compares it exactly and
// not within kTol.
constexpr float kFar = kCollideFarDistance;
constexpr int kAll = kCollideAllFlags;

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

// Fills hit through the object's TestHandle, as the manager does for a solid object.
bool TestPair(const CollideShape& object, CollideShape* query, int flags, CollideHit* hit, CollidePush* push) {
    // The handle lives only for this call and does not own query, which the callers keep in a
    // unique_ptr. The flags choose what gets filled in, and push may be null when a caller has no
    // use for it.
    CollideHandle handle;
    handle.SetShape(query);
    handle.SetFlags(flags);
    return object.TestHandle(hit, handle, push);
}

// Holds makers instead of shapes, so that each run of a case builds a fresh pair and owns it. The
// fields after hit are read only when a hit is expected. Their defaults describe a hit that filled
// no vectors and stored no push.
struct PairCase {
    const char* name;
    std::function<CollideShape*()> object;
    std::function<CollideShape*()> query;
    int flags;
    bool hit;
    float distance = 0;
    Vec2 contact = {};
    Vec2 normal = {};
    bool pushed = false;
    Vec2 push = {};
};

TEST(CollideShapeTest, PairTable) {
    // The push is the place where the query just touches the object, not an offset. For the
    // overlapping circles, radius 2 at x = 3 and radius 2 at x = 0, the distance is 3 between
    // centres, the contact is 3 - 2 = 1 and the push is 3 - 4 = -1. Beside a capsule the distance
    // is taken from the surface instead: 0.5 - 1 = -0.5.
    const PairCase cases[] = {
        // Circle object, circle query.
        {"circles exactly 2 apart, flags 0: hit with nothing filled", [] { return Circle(1, 2, 0); },
         [] { return Circle(1, 0, 0); }, 0, true, kFar},
        {"circles at one centre: contact at the centre, no normal or push",
         [] { return Circle(1, 3, 3); },
         [] { return Circle(1, 3, 3); },
         kAll,
         true,
         kFar,
         {3, 3}},
        {"overlapping circles",
         [] { return Circle(2, 3, 0); },
         [] { return Circle(2, 0, 0); },
         kAll,
         true,
         3,
         {1, 0},
         {-1, 0},
         true,
         {-1, 0}},
        {"circles apart", [] { return Circle(1, 2.5f, 0); }, [] { return Circle(1, 0, 0); }, kAll, false},
        // Capsule object, circle query.
        {"beside a capsule",
         [] { return Capsule(-10, 10, 1); },
         [] { return Circle(1, 0.5f, 0); },
         kAll,
         true,
         -0.5f,
         {1, 0},
         {1, 0},
         true,
         {2, 0}},
        {"on a capsule's axis: pushed along -N",
         [] { return Capsule(-10, 10, 1); },
         [] { return Circle(1, 0, 0); },
         kAll,
         true,
         -1,
         {-1, 0},
         {-1, 0},
         true,
         {-2, 0}},
        {"past a capsule's end: its end circle",
         [] { return Capsule(-10, 10, 1); },
         [] { return Circle(1, 0, 11.5f); },
         kAll,
         true,
         1.5f,
         {0, 11},
         {0, 1},
         true,
         {0, 12}},
        {"out of a capsule's reach", [] { return Capsule(-10, 10, 1); }, [] { return Circle(1, 2.5f, 0); }, kAll,
         false},
        // Rectangle object, circle query.
        {"inside a 100 by 10 rectangle: leaves by the top",
         [] { return Box(0, 0, 100, 10); },
         [] { return Circle(1, 3, 4); },
         kAll,
         true,
         0,
         {3, 4},
         {0, -1},
         true,
         {3, -1}},
        {"above a rectangle's top edge",
         [] { return Box(0, 0, 100, 10); },
         [] { return Circle(1, 50, -0.5f); },
         kAll,
         true,
         0.5f,
         {50, 0},
         {0, -1},
         true,
         {50, -1}},
        {"left of a rectangle",
         [] { return Box(0, 0, 100, 10); },
         [] { return Circle(1, -0.5f, 5); },
         kAll,
         true,
         0.5f,
         {0, 5},
         {-1, 0},
         true,
         {-1, 5}},
        {"off a rectangle's corner",
         [] { return Box(0, 0, 100, 10); },
         [] { return Circle(1, -0.3f, -0.4f); },
         kAll,
         true,
         0.5f,
         {0, 0},
         {-0.6f, -0.8f},
         true,
         {-0.6f, -0.8f}},
        {"turned rectangle: its local top faces +x",
         [] {
             // With row 1 at (-1,0) and row 0 at (0,1), local (x,y) lands on (20 - y, x). The 10
             // by 4 rectangle so covers x from 16 to 20 and y from 0 to 10, and its top edge y = 0
             // becomes the side x = 20. The query is 0.5 beyond it and is pushed to 20 + 1 = 21.
             return Box(0, 0, 10, 4, AxisMatrix({-1, 0}, {20, 0}));
         },
         [] { return Circle(1, 20.5f, 5); },
         kAll,
         true,
         0.5f,
         {20, 5},
         {1, 0},
         true,
         {21, 5}},
        {"rectangle without width is never hit", [] { return Box(0, 0, 0.5f, 10); }, [] { return Circle(1, 0, 5); },
         kAll, false},
        // Rectangle object, line query.
        {"line starting inside a rectangle",
         [] { return Box(0, 0, 100, 10); },
         [] {
             // A start inside the rectangle gives distance 0 and the start itself as contact. The
             // normal is the line's direction reversed, not that of the nearest side, which would
             // be the top.
             return Ray({3, 4}, {1, 0}, 50, 0);
         },
         kAll,
         true,
         0,
         {3, 4},
         {-1, 0}},
        {"line crossing a rectangle's left side",
         [] { return Box(0, 0, 100, 10); },
         [] {
             return Ray({-10, 5}, {1, 0}, 20, 0);
         },
         kAll,
         true,
         10,
         {0, 5},
         {-1, 0}},
        {"thick line passing under a rectangle", [] { return Box(0, 0, 100, 10); },
         [] {
             // y grows downward here, so the bottom edge is y = 10. The line's upper border is
             // 11.5 - 1 = 10.5, which leaves a gap of 0.5.
             return Ray({-10, 11.5f}, {1, 0}, 20, 1);
         },
         kAll, false},
        // Circle object, line query.
        {"line whose thickness touches a circle",
         [] { return Circle(1, 10, 1.5f); },
         [] {
             // The axis y = 0 misses the circle, whose near point is at y = 1.5 - 1 = 0.5, but the
             // line's thickness reaches y = 1. The distance is then that of the centre along the
             // line, 10, and the contact is the circle's point nearest the axis.
             return Ray({0, 0}, {1, 0}, 20, 1);
         },
         kAll,
         true,
         10,
         {10, 0.5f},
         {0, -1}},
        {"line whose axis enters a circle",
         [] { return Circle(5, 10, 3); },
         [] {
             // Here the axis itself enters, and the line's thickness plays no part in the result.
             // The centre is 3 off the axis, so half the chord is sqrt(25 - 9) = 4, the entry is
             // at 10 - 4 = 6 and the normal is (-4,-3) / 5.
             return Ray({0, 0}, {1, 0}, 20, 1);
         },
         kAll,
         true,
         6,
         {6, 0},
         {-0.8f, -0.6f}},
        {"line starting in a circle: negative distance",
         [] { return Circle(2, 1, 0); },
         [] {
             // The circle covers x from -1 to 3, so the entry lies 1 behind the start and the
             // distance is -1. The contact does not follow it back but stays at the start.
             return Ray({0, 0}, {1, 0}, 20, 1);
         },
         kAll,
         true,
         -1,
         {0, 0},
         {-1, 0}},
        // Capsule object, line query.
        {"line crossing a thin segment",
         [] { return Capsule(0, 10, 0); },
         [] {
             return Ray({-5, 5}, {1, 0}, 10, 0);
         },
         kAll,
         true,
         5,
         {0, 5},
         {-1, 0}},
        {"line crossing a capsule's side",
         [] { return Capsule(0, 10, 1); },
         [] {
             // The side facing the line is at x = -1, the radius away from the axis, so the
             // distance is 5 - 1 = 4.
             return Ray({-5, 5}, {1, 0}, 10, 0);
         },
         kAll,
         true,
         4,
         {-1, 5},
         {-1, 0}},
        {"line starting in a capsule's body",
         [] { return Capsule(0, 10, 1); },
         [] {
             // A start in the body gives distance 0, unlike the circle above, which reports the
             // entry behind the start. The normal again faces back along the line, although the
             // nearer side is the one at x = 1.
             return Ray({0.5f, 5}, {1, 0}, 10, 0);
         },
         kAll,
         true,
         0,
         {0.5f, 5},
         {-1, 0}},
        {"line meeting a capsule's end cap",
         [] { return Capsule(0, 10, 1); },
         [] {
             // The line runs along the capsule's own axis and so does not cross its sides. Only
             // the cap circle around (0,10) can stop it, at y = 10 + 1 = 11, which is 15 - 11 = 4
             // from the start.
             return Ray({0, 15}, {0, -1}, 10, 0);
         },
         kAll,
         true,
         4,
         {0, 11},
         {0, 1}},
        // The end point as a circle of radius 0 met head-on faces the line instead of dividing by 0.
        {"line through a thin segment's end point",
         [] {
             // The direction (1,0) lays the segment along x from (0,0) to (10,0), so the upright
             // line below passes exactly through its first end.
             return Capsule(0, 10, 0, {1, 0});
         },
         [] {
             return Ray({0, -10}, {0, 1}, 20, 1);
         },
         kAll,
         true,
         10,
         {0, 0},
         {0, -1}},
    };
    // A wrong hit result ends the whole test through ASSERT_EQ, so the cases after it do not run.
    // Wrong distances or vectors are only noted and the loop goes on, with c.name in the trace to
    // tell which case failed.
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CollideShape> object(c.object());
        std::unique_ptr<CollideShape> query(c.query());
        CollideHit hit;
        CollidePush push;
        ASSERT_EQ(TestPair(*object, query.get(), c.flags, &hit, &push), c.hit);
        if (!c.hit) {
            continue;
        }
        if (c.distance == kFar) {
            EXPECT_EQ(hit.distance, kFar);
        } else {
            EXPECT_NEAR(hit.distance, c.distance, kTol);
        }
        ExpectNear(hit.contact, c.contact, "contact");
        ExpectNear(hit.normal, c.normal, "normal");
        // A negative lengthSq means that no push was stored. That is expected for the line queries
        // and for circles sharing a centre, which have no direction to be pushed in.
        EXPECT_EQ(push.lengthSq >= 0, c.pushed);
        if (c.pushed) {
            ExpectNear(push.position, c.push, "push");
        }
    }
}

// The meaning of second depends on the kind of the query, so code that reads it must know which
// kind it sent. For a point it is the normal turned round, here (1,0) into (-1,0). For a line it
// is the direction times the length, 1 * 20, and not a unit vector.
TEST(CollideShapeTest, SecondVectorIsOppositeNormalForPointsAndDirectionForLines) {
    std::unique_ptr<CollideShape> capsule(Capsule(-10, 10, 1));
    std::unique_ptr<CollideShape> point(Circle(1, 0.5f, 0));
    CollideHit hit;
    ASSERT_TRUE(TestPair(*capsule, point.get(), kAll, &hit, nullptr));
    ExpectNear(hit.second, {-1, 0}, "point query");

    std::unique_ptr<CollideShape> box(Box(0, 0, 100, 10));
    std::unique_ptr<CollideShape> ray(Ray({-10, 5}, {1, 0}, 20, 0));
    // Cleared so that a second vector left from the capsule cannot pass for the box's.
    hit = {};
    ASSERT_TRUE(TestPair(*box, ray.get(), kAll, &hit, nullptr));
    ExpectNear(hit.second, {20, 0}, "line query");
}

TEST(CollideShapeTest, BoxesTruncateTowardZero) {
    // The exact edges are 9.3, -10.7, 10.7 and -9.3. Cutting the fraction moves the positive ones
    // down and the negative ones up, so a box can be smaller than its shape on some sides.
    std::unique_ptr<CollideShape> circle(Circle(0.7f, 10, -10));
    EXPECT_EQ(circle->GetBox(), (Tolm::Rect{9, -10, 10, -9}));
    std::unique_ptr<CollideShape> rect(Box(-10.7f, 0, 10.7f, 5));
    EXPECT_EQ(rect->GetBox(), (Tolm::Rect{-10, 0, 10, 5}));
}

TEST(CollideShapeTest, SnapBoxTruncatesAsSnapRect) {
    const float inf = std::numeric_limits<float>::infinity();
    // From 2^23 = 8388608 on a float has no fraction bits and must come through unchanged, while
    // 8388607.5 still has a half to lose. The last two values sit at the edge of the int range,
    // and the tiny ones are subnormals that must become zero with the right sign.
    const float values[] = {0.0f,        -0.0f,     0.5f,        -0.5f,         0.99999994f,   -1.0f,      1.5f,
                            -2.75f,      1023.999f, -1024.001f,  8388607.5f,    -8388607.5f,   8388608.0f, 8388609.0f,
                            -8388609.0f, 1.0e7f,    -3.0e7f,     1.0e30f,       -1.0e30f,      inf,        -inf,
                            1.0e-40f,    -1.0e-40f, 16777217.0f, 2147483648.0f, -2147483904.0f};
    // Compares bytes because 0.0f == -0.0f holds, which would hide a lost sign.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (float v : values) {
        const Tolm::Rect want = Tolm::SnapRect({v, -v, v * 0.5f, v * 3.0f});
        const Tolm::Rect got = collide::SnapBox({v, -v, v * 0.5f, v * 3.0f});
        EXPECT_TRUE(same(got.x0, want.x0) && same(got.y0, want.y0) && same(got.x1, want.x1) && same(got.y1, want.y1))
            << v;
    }
    // NaN is checked apart from the table because only its being a NaN is asked for here, not its
    // exact bits.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(collide::SnapBox({nan, 0, 0, 0}).x0));
}

// The four-lane snap against the edge-by-edge one, bit for bit, over a stride through every float
// pattern: both signs, subnormals, the 2^23 and int-range borders, the infinities and NaNs.
TEST(CollideShapeTest, SnapBoxAgreesWithEachEdgeOverASweep) {
    auto bitsOf = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    auto fromBits = [](uint32_t u) {
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    };
    int mismatches = 0;
    // The counter has 64 bits because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The stride is a little under 65536, so the low 16 bits change at each step
    // along with the high ones, and about 65,550 patterns are tried.
    for (uint64_t u = 0; u <= 0xFFFFFFFFu; u += 65521) {
        const uint32_t b = static_cast<uint32_t>(u);
        // Each lane a different pattern, so a lane mix-up shows too.
        const Tolm::Rect in{fromBits(b), fromBits(b ^ 0x80000000u), fromBits(b + 1), fromBits(~b)};
        const Tolm::Rect got = collide::SnapBox(in);
        const Tolm::Rect want = collide::SnapBoxEach(in);
        // The bits are compared, since a NaN is not equal to itself and zeros of either sign are
        // equal to each other.
        const bool same = bitsOf(got.x0) == bitsOf(want.x0) && bitsOf(got.y0) == bitsOf(want.y0) &&
                          bitsOf(got.x1) == bitsOf(want.x1) && bitsOf(got.y1) == bitsOf(want.y1);
        // The && counts a mismatch only when the edges differ. The total goes on growing while the
        // printed reports stop at five.
        if (!same && ++mismatches <= 5) {
            ADD_FAILURE() << "bits " << std::hex << b;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Around the borders where the two ways could part.
    for (float v : {8388607.5f, 8388608.0f, -8388607.5f, -8388608.0f, -0.0f, -0.25f, 0.25f, 2147483648.0f}) {
        // The inputs of x1 and y1 repeat those of x0 and y0, so only the first two edges are
        // compared.
        const Tolm::Rect got = collide::SnapBox({v, -v, v, -v});
        const Tolm::Rect want = collide::SnapBoxEach({v, -v, v, -v});
        EXPECT_EQ(bitsOf(got.x0), bitsOf(want.x0)) << v;
        EXPECT_EQ(bitsOf(got.y0), bitsOf(want.y0)) << v;
    }
}

TEST(CollideShapeTest, BoxesGateTheExactTest) {
    // A radius stored without updating keeps the old box, and the old box decides.
    std::unique_ptr<CollideShape> object(Circle(1, 0, 0));
    std::unique_ptr<CollideShape> query(Circle(1, 3, 0));
    CollideHit hit;
    EXPECT_FALSE(TestPair(*object, query.get(), kAll, &hit, nullptr));
    // The radii 1 + 5 now exceed the distance 3, but the query's box still runs from 2 to 4 and
    // does not meet the object's, from -1 to 1. With true as the second argument the box becomes
    // -2 to 8 and the exact test gets its turn.
    query->SetRadius(5, false);
    EXPECT_FALSE(TestPair(*object, query.get(), kAll, &hit, nullptr));
    query->SetRadius(5, true);
    EXPECT_TRUE(TestPair(*object, query.get(), kAll, &hit, nullptr));
}

TEST(CollideShapeTest, LinePlacement) {
    // The two arguments are length and radius, while the Capsule builder uses the form with from,
    // to and radius.
    CollideShapeLine line(10, 2);
    EXPECT_EQ(line.GetBox(), Tolm::Rect{});  // nothing computed before the first transform
    Tolm::Matrix m = AxisMatrix({1, 0}, {5, 5});
    line.SetTransform(&m);
    ExpectNear(line.GetStart(), {5, 5}, "start");
    ExpectNear(line.GetEnd(), {15, 5}, "end");
    // The ends (5,5) and (15,5) are grown by the radius 2 on all four sides.
    EXPECT_EQ(line.GetBox(), (Tolm::Rect{3, 3, 17, 7}));
    line.SetTransform(nullptr);
    ExpectNear(line.GetEnd(), {15, 5}, "null keeps");
    line.SetRadius(3, true);
    EXPECT_EQ(line.GetBox(), (Tolm::Rect{2, 2, 18, 8}));
    // Both values are distances along the direction, counted from the matrix origin (5,5), and
    // from may be negative: 5 - 5 = 0 for the start and 5 + 0 = 5 for the end.
    line.SetFromTo(-5, 0, true);
    ExpectNear(line.GetStart(), {0, 5}, "from -5");
    ExpectNear(line.GetEnd(), {5, 5}, "to 0");
    // With false the new length is only stored, so the end computed last stays in place.
    line.SetLength(20, false);
    ExpectNear(line.GetEnd(), {5, 5}, "not updated");

    // Built from two points, the line gets its length from them: sqrt(9 + 16) = 5. A null
    // transform is enough to have its ends computed, and a later matrix moves both points, so x =
    // 3 becomes 13.
    CollideShapeLineFromTo fromTo(0, 0, 3, 4, 1);
    EXPECT_FLOAT_EQ(fromTo.GetTo(), 5);
    fromTo.SetTransform(nullptr);
    EXPECT_NEAR(fromTo.GetEnd().x, 3, 1e-3f);
    EXPECT_NEAR(fromTo.GetEnd().y, 4, 1e-3f);
    Tolm::Matrix shift = Tolm::Matrix::Translation(10, 0);
    fromTo.SetTransform(&shift);
    ExpectNear(fromTo.GetStart(), {10, 0}, "points local to the matrix");
    EXPECT_NEAR(fromTo.GetEnd().x, 13, 1e-3f);
}

TEST(CollideShapeTest, CompositeReportsNearestChild) {
    // The query sits at the origin with radius 10 and overlaps both children, so only their
    // distances decide. In the tie both are 3 away, and accepting an equal distance as nearer
    // would wrongly report child 1.
    struct Case {
        const char* name;
        Vec2 first;
        Vec2 second;
        int child;
        float distance;
    } cases[] = {
        {"second child nearer", {5, 0}, {2, 0}, 1, 2},
        {"tie: the first child", {0, 3}, {3, 0}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollideShapeArray array;
        array.AddChild(Circle(1, c.first.x, c.first.y));
        // The null must not take an index either, or the circle after it would be reported as
        // child 2.
        array.AddChild(nullptr);  // adds nothing
        array.AddChild(Circle(1, c.second.x, c.second.y));
        ASSERT_EQ(array.GetChildCount(), 2);
        std::unique_ptr<CollideShape> query(Circle(10, 0, 0));
        CollideHit hit;
        CollidePush push;
        ASSERT_TRUE(TestPair(array, query.get(), kAll, &hit, &push));
        EXPECT_EQ(hit.child, c.child);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
    }
}

TEST(CollideShapeTest, CompositeChildrenAllPushAndMoveTogether) {
    CollideShapeArray array;
    array.AddChild(Circle(1, 0, 0));
    array.AddChild(Circle(1, 3, 0));
    Tolm::Matrix m = Tolm::Matrix::Translation(100, 0);
    array.SetTransform(&m);
    ExpectNear(array.GetChild(1)->GetPosition(), {103, 0}, "child placed by local times array");
    // The box joins 99 to 101 from the first child with 102 to 104 from the second.
    EXPECT_EQ(array.GetBox(), (Tolm::Rect{99, -1, 104, 1}));

    // A query between both children: the larger push wins even though the nearer child is reported.
    std::unique_ptr<CollideShape> query(Circle(1, 100.5f, 0));
    CollideHit hit;
    CollidePush push;
    ASSERT_TRUE(TestPair(array, query.get(), kAll, &hit, &push));
    EXPECT_EQ(hit.child, 0);
    // Child 0 stands at x = 100, so two unit radii put the query at 100 + 1 + 1 = 102.
    ExpectNear(push.position, {102, 0}, "push from child 0");

    // The origin is where child 0 stood before the move, so a hit here would mean that an old
    // place or box is still in use.
    std::unique_ptr<CollideShape> far(Circle(1, 0, 0));
    EXPECT_FALSE(TestPair(array, far.get(), kAll, &hit, &push));
    CollideShapeArray empty;
    EXPECT_EQ(empty.GetBox(), Tolm::Rect{});
}

// Children at the identity, moved through matrices with zeros of both signs, a NaN and a mirror, then
// children placed elsewhere joining them: every child's matrix and box, and the array's box, bit for bit
// those of a twin shape placed by the plain product local x matrix.
TEST(CollideShapeTest, ArrayPlacesChildrenAsTheirProducts) {
    // Turning a value into 32-bit words lets ASSERT_EQ tell -0.0 from 0.0 and match equal NaNs. It
    // suits types made up of 4-byte fields only, such as Matrix and Rect.
    auto bits = [](const auto& value) {
        std::array<uint32_t, sizeof(value) / sizeof(uint32_t)> out;
        std::memcpy(out.data(), &value, sizeof value);
        return out;
    };
    using Make = std::function<CollideShape*()>;
    const Tolm::Matrix turned = Tolm::Matrix::Rotation(0.6f) * Tolm::Matrix::Translation(3.0f, -2.0f);
    // The first three have the identity as their local matrix, the last two do not. The Capsule
    // builder's identity has m01 = -dir.x = -0.0f, equal in value to the identity but not in bits.
    const Make makes[] = {
        [] { return Box(-4.0f, -4.0f, 4.0f, 5.5f); },
        [] { return Capsule(0.0f, 10.0f, 2.0f); },
        [] { return Circle(5.0f, 0.0f, 0.0f); },
        [&] { return Box(-1.0f, -2.0f, 3.0f, 4.0f, turned); },
        [] {
            return Capsule(1.0f, 7.5f, 1.0f, {0.6f, 0.8f}, {2.0f, 1.0f});
        },
    };
    // Multiplying by the identity is not the same as copying. In the product m01 is 1 * -0.0 + 0 *
    // 1, which gives +0.0, so a copied matrix would keep a sign that the product loses.
    Tolm::Matrix minusZeros = Tolm::Matrix::Translation(10.0f, -0.0f);
    minusZeros.m01 = -0.0f;
    Tolm::Matrix withNaN = Tolm::Matrix::Translation(1.0f, 2.0f);
    // 0 * NaN is NaN, so the product with the identity carries the NaN from m10 into m00 as well,
    // which a plain copy would not do.
    withNaN.m10 = std::numeric_limits<float>::quiet_NaN();
    const Tolm::Matrix moves[] = {
        Tolm::Matrix::Translation(100.0f, 50.0f),
        minusZeros,
        withNaN,
        Tolm::Matrix::Scaling(-1.0f, 1.0f) * Tolm::Matrix::Rotation(2.0f) * Tolm::Matrix::Translation(40.0f, 8.0f),
        Tolm::Matrix::Translation(10.0f, 0.0f),
        minusZeros,
        Tolm::Matrix::Rotation(0.0f) * Tolm::Matrix::Translation(-7.25f, 3.5f),
    };
    CollideShapeArray array;
    std::vector<std::unique_ptr<CollideShape>> twins;
    std::vector<Tolm::Matrix> locals;
    // Calls make twice, so that the array and the test each own a shape of equal build. The local
    // matrix is read before any move, because afterwards GetTransform returns the placed one.
    auto add = [&](const Make& make) {
        array.AddChild(make());
        twins.emplace_back(make());
        locals.push_back(twins.back()->GetTransform());
    };
    for (int i = 0; i < 3; ++i) {
        add(makes[i]);
    }
    int step = 0;
    for (const Tolm::Matrix& m : moves) {
        SCOPED_TRACE(step);
        // The array has already been moved four times when these two join, so the next
        // SetTransform must place old and new children alike. The step after it repeats minusZeros
        // with the mixed set.
        if (step == 4) {
            // From here on not every child sits at the identity.
            add(makes[3]);
            add(makes[4]);
        }
        array.SetTransform(&m);
        Tolm::Rect box = twins.front()->GetBox();
        for (size_t i = 0; i < twins.size(); ++i) {
            // The local matrix comes first: a point goes through the child's placement and then
            // through the array's. Swapping the factors would turn children 3 and 4 about the
            // wrong origin.
            const Tolm::Matrix world = locals[i] * m;
            twins[i]->SetTransform(&world);
            const CollideShape* child = array.GetChild(static_cast<int>(i));
            ASSERT_EQ(bits(child->GetTransform()), bits(twins[i]->GetTransform())) << "child " << i;
            ASSERT_EQ(bits(child->GetBox()), bits(twins[i]->GetBox())) << "child " << i;
            const Tolm::Rect& b = twins[i]->GetBox();
            // The argument order matters should an edge be NaN: std::min and std::max return their
            // first argument when the comparison is false. Swapping them could change the bits
            // compared below.
            box = i == 0 ? b
                         : Tolm::Rect{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                                      std::max(box.y1, b.y1)};
        }
        EXPECT_EQ(bits(array.GetBox()), bits(box));
        ++step;
    }
}

}  // namespace
