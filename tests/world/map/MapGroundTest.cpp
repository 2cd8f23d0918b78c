// Grounds: pieces laid row by row, anchors to parent grounds (and what rides on them), colliders and points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Angle.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/MapGround.h"
#include "world/map/MapObject.h"
#include "world/map/Texts.h"

namespace {

// Translation of each piece's root matrix, in the order GetPieces keeps. A piece without a sprite
// gives (-1, -1) instead of being skipped, so the result is as long as the piece list and index n
// still means piece n.
std::vector<Tolm::Vec2> PiecePositions(const MapGround& ground) {
    std::vector<Tolm::Vec2> out;
    for (const MapGround::Piece& piece : ground.GetPieces()) {
        out.push_back(piece.sprite ? piece.sprite->GetRootMatrix().GetTranslation() : Tolm::Vec2{-1, -1});
    }
    return out;
}

TEST(MapGround, PiecesGoRowByRowWhileBelowTheCounts) {
    struct Case {
        const char* attributes;
        std::vector<Tolm::Vec2> pieces;
    };
    // Column c and row r land at Pos + (c * stride.x + r * slant.x, r * stride.y + c * slant.y).
    // In the slanted case, column 1 of row 1 is at (10 + 3, 20 + 1) = (13, 21).
    const Case cases[] = {
        {"Num=\"2.5,1\" Stride=\"32,16\"", {{0, 0}, {32, 0}, {64, 0}}},
        {"Num=\"0,3\" Stride=\"32,16\"", {}},
        {"Num=\"2,0.5\" Pos=\"5,6\" Stride=\"10,20\"", {{5, 6}, {15, 6}}},
        // Slant: x shift per row, y shift per column.
        {"Num=\"2,2\" Stride=\"10,20\" Slant=\"3,1\"", {{0, 0}, {10, 1}, {3, 20}, {13, 21}}},
        {"Num=\"-1,5\"", {}},
    };
    for (const Case& c : cases) {
        maptest::Stage stage(std::string("<Ground><G Sprite=\"Block\" ") + c.attributes + " /></Ground>");
        // A ground with no pieces is still in the map's list, so the index 0 below holds for the
        // empty cases too.
        ASSERT_EQ(stage.map->GetGrounds().size(), 1u) << c.attributes;
        EXPECT_EQ(PiecePositions(*stage.map->GetGrounds()[0]), c.pieces) << c.attributes;
    }
}

// Columns run fastest, so the index is row * 3 + column here, and piece 4 is 1 * 3 + 1.
TEST(MapGround, PiecesKnowTheirColumnAndRow) {
    maptest::Stage stage("<Ground><G Sprite=\"Block\" Num=\"3,2\" Stride=\"32,32\" /></Ground>");
    const auto& pieces = stage.map->GetGrounds()[0]->GetPieces();
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[4].column, 1);
    EXPECT_EQ(pieces[4].row, 1);
}

// The first ground would need ten thousand million pieces, more than a 32-bit count can hold, and
// the second has a count that fits no integer type at all. The limit therefore has to be tested
// before the counts become integers or memory is reserved.
TEST(MapGround, AGroundOfMillionsOfPiecesIsRefusedWithItsLine) {
    maptest::Stage stage("<Ground><G Sprite=\"Block\" Num=\"100000,100000\" /><H Num=\"1e30,2\" /></Ground>");
    // Refusing the pieces does not drop the ground: both keep their place in the list, so later
    // grounds keep their indices.
    ASSERT_EQ(stage.map->GetGrounds().size(), 2u);
    EXPECT_TRUE(stage.map->GetGrounds()[0]->GetPieces().empty());
    EXPECT_TRUE(stage.map->GetGrounds()[1]->GetPieces().empty());
    // One log line for each refused ground, not one for each piece.
    EXPECT_EQ(stage.files.log.Count(sftest::LinePrefix(maptext::TooManyPieces)), 2);
}

// An unknown sprite name does not change the count: the pieces are made with both pointers null,
// so whoever walks GetPieces has to test them before use.
TEST(MapGround, ASpriteMissingFromTheListGivesPiecesWithoutSpriteOrCollider) {
    maptest::Stage stage("<Ground><G Sprite=\"Nothing\" Num=\"2,1\" /></Ground>");
    const auto& pieces = stage.map->GetGrounds()[0]->GetPieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].sprite, nullptr);
    EXPECT_EQ(pieces[0].collider, nullptr);
}

TEST(MapGround, AnchorsAreTheCornersAndMiddlesOfTheParallelogram) {
    // Start (10, 20), 4 by 2 pieces, stride (32, 32), slant (8, 4):
    // P1 = S + (128, 16), P2 = S + (16, 64), P3 = S + (144, 80).
    maptest::Stage stage("<Ground><G Pos=\"10,20\" Num=\"4,2\" Stride=\"32,32\" Slant=\"8,4\" /></Ground>");
    const MapGround& g = *stage.map->GetGrounds()[0];
    // The align index is row * 3 + column over left, middle, right and top, middle, bottom. Each
    // anchor is S + column / 2 * P1's offset + row / 2 * P2's offset. Index 5 is column 2 of row
    // 1: (10, 20) + (128, 16) + (8, 32) = (146, 68).
    const Tolm::Vec2 want[] = {{10, 20},  {74, 28}, {138, 36}, {18, 52},  {82, 60},
                               {146, 68}, {26, 84}, {90, 92},  {154, 100}};
    for (int align = 0; align < 9; ++align) {
        EXPECT_EQ(g.GetAnchor(align), want[align]) << align;
    }
    // An index outside 0 to 8 gives the zero vector, not the start. The start is (10, 20), so the
    // two answers cannot be mistaken for each other.
    EXPECT_EQ(g.GetAnchor(9), (Tolm::Vec2{0, 0}));
    EXPECT_EQ(g.GetAnchor(-1), (Tolm::Vec2{0, 0}));
}

TEST(MapGround, ChildGroundsObjectsAndPointsMoveWithTheirParentGround) {
    // The parent is 4 by 2 of stride 32; the child sits on its RB corner, a crate on the
    // child's LT corner, a point on the child's CC (the child is 2 by 1 of stride 16).
    for (Tolm::Vec2 parent : {Tolm::Vec2{0, 0}, Tolm::Vec2{100, 50}, Tolm::Vec2{-40, 300}}) {
        const std::string pos = std::to_string(parent.x) + "," + std::to_string(parent.y);
        maptest::Stage stage(
            "<Ground><Base Pos=\"" + pos +
                "\" Num=\"4,2\" Stride=\"32,32\" />"
                "<Top Parent=\"Base\" Align=\"RB\" Pos=\"1,2\" Num=\"2,1\" Stride=\"16,16\" Sprite=\"Block\" "
                "/></Ground>"
                "<Object><Crate Sprite=\"Crate\"><P Parent=\"Top\" Align=\"LT\" Pos=\"0,-3\" /></Crate></Object>",
            "", "<On Parent=\"Top\" Align=\"CC\" Pos=\"5,0\" Rot=\"90\" /><Free Parent=\"Gone\" Pos=\"7,8\" />");
        // The parent's RB corner is (4 * 32, 2 * 32) = (128, 64) from its start, and the child's
        // own Pos adds (1, 2). The sum must hold wherever the parent lies, negative coordinates
        // included.
        const Tolm::Vec2 top = parent + Tolm::Vec2{129, 66};
        ASSERT_EQ(stage.map->GetGrounds().size(), 2u);
        // The start already includes the parent's anchor, and the pieces, the crate and the point
        // below are all measured from it.
        EXPECT_EQ(stage.map->GetGrounds()[1]->GetStart(), top);
        EXPECT_EQ(PiecePositions(*stage.map->GetGrounds()[1]), (std::vector<Tolm::Vec2>{top, top + Tolm::Vec2{16, 0}}));
        ASSERT_EQ(stage.map->GetObjects().size(), 1u);
        EXPECT_EQ(stage.map->GetObjects()[0]->GetPosition(), (top + Tolm::Vec2{0, -3}));

        Tolm::Matrix on = stage.map->GetAnchorPosition(stage.map->FindPoint("On"));
        // The child spans 32 by 16, so its CC anchor is (16, 8) from its start, and the point's
        // Pos adds 5 to x.
        EXPECT_EQ(on.GetTranslation(), (top + Tolm::Vec2{16 + 5, 8}));
        // Rot is in degrees in the file, hence the factor to radians. The translation is set after
        // the rotation, so the quarter turn does not swing the point's place round the origin.
        EXPECT_EQ(on, [&] {
            Tolm::Matrix m = Tolm::Matrix::Rotation(90.0f * 0.017453292f);
            m.SetTranslation(top.x + 21, top.y + 8);
            return m;
        }());
        // A parent no ground has: the position alone.
        EXPECT_EQ(stage.map->GetAnchorPosition(stage.map->FindPoint("Free")).GetTranslation(), (Tolm::Vec2{7, 8}));
    }
}

TEST(MapGround, AGroundAnchorsOnlyToOneBeforeIt) {
    maptest::Stage stage(
        "<Ground><Early Parent=\"Late\" Align=\"RB\" Pos=\"1,1\" /><Late Pos=\"50,50\" Num=\"1,1\" "
        "Stride=\"10,10\" /><Self Parent=\"Self\" Pos=\"2,2\" /></Ground>");
    // Parents are looked up while the grounds are being built, in file order. Late does not exist
    // yet when Early is placed, so Early keeps its bare Pos; anchored to Late's RB corner it would
    // start at (61, 61). A ground naming itself fails the same way.
    EXPECT_EQ(stage.map->GetGrounds()[0]->GetStart(), (Tolm::Vec2{1, 1}));
    EXPECT_EQ(stage.map->GetGrounds()[2]->GetStart(), (Tolm::Vec2{2, 2}));
    EXPECT_EQ(stage.map->FindGround("Late"), stage.map->GetGrounds()[1].get());
    EXPECT_EQ(stage.map->FindGround("None"), nullptr);
}

TEST(MapGround, PiecesCollideAsGroundsSolidAsTheFileSays) {
    maptest::Stage stage(
        "<Ground><Hard Sprite=\"Block\" Num=\"1,1\" Pos=\"0,0\" Interfere=\"Rock\" />"
        "<Soft Sprite=\"Block\" Num=\"1,1\" Pos=\"100,0\" Solve=\"false\" /></Ground>");
    const MapGround& hard = *stage.map->GetGrounds()[0];
    EXPECT_EQ(hard.GetInterfereKey(), Tolm::NameKey("Rock"));
    struct Case {
        float x, y;
        const MapGround* owner;
        bool solid;
    };
    // The first two points are the middles of the 32 pixel blocks at x = 0 and x = 100. The third
    // lies in the gap between them, where a probe of radius 1 reaches neither.
    const Case cases[] = {
        {16, 16, &hard, true},
        {116, 16, stage.map->GetGrounds()[1].get(), false},
        {60, 16, nullptr, false},
    };
    for (const Case& c : cases) {
        CollideShapePoint shape(1.0f);
        CollideHandle probe;
        probe.SetShape(&shape);
        probe.SetFlags(kCollideContact);
        Tolm::Matrix at = Tolm::Matrix::Translation(c.x, c.y);
        // Shape and transform are both handed over by address, so both have to stay in scope until
        // Query has run.
        probe.SetTransform(&at);
        CollideResult result;
        probe.Query(&result);
        if (c.owner == nullptr) {
            EXPECT_TRUE(result.hits.empty()) << c.x;
            continue;
        }
        ASSERT_EQ(result.hits.size(), 1u) << c.x;
        EXPECT_EQ(result.hits[0].group, kCollideGroupGround);
        EXPECT_EQ(result.hits[0].tag.kind, kCollideTagGround);
        // The tag names the ground, not the single piece that was struck.
        EXPECT_EQ(result.hits[0].tag.owner, c.owner);
        // Solve="false" does not hide a ground from queries: the hit is still reported, only
        // marked as not solid. Hard leaves the attribute out and is solid.
        EXPECT_EQ(result.hits[0].solid, c.solid);
    }
}

// With no data each question has a neutral answer: null, an identity or empty value, or the speed
// handed in.
TEST(MapGround, TheMapWithoutDataOrPointsAnswersSafely) {
    maptest::Collisions collisions;
    Map map(nullptr);
    map.Setup(nullptr);
    EXPECT_EQ(map.GetData(), nullptr);
    EXPECT_EQ(map.FindPoint("P"), nullptr);
    EXPECT_EQ(map.GetAnchorPosition(nullptr), Tolm::Matrix());
    EXPECT_EQ(map.GetFieldRect(), Tolm::Rect());
    EXPECT_EQ(map.WaterDamping(5.0f, 0.0f, 100.0f), 5.0f);
    EXPECT_EQ(map.GetTaskId(), 4);
    // Nothing to compare here: the check is that both calls return with no data set.
    map.Update();
    map.Draw();
}

}  // namespace
