// Map files: every section read with its defaults, the first-of-a-name rule, and the files that must fail.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/DrawItem.h"
#include "engine/math/Angle.h"
#include "framework/resource/ResourceHolder.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/Texts.h"

namespace {

// Get hands out a counted reference, which held takes over. d refers into the loaded map, so held
// has to stay in scope for as long as d is read.
TEST(MapData, FullFileReadsEverySection) {
    maptest::MapFiles files;
    ResourceHolder<MapResource> held(files.Get("Full.xml"));
    ASSERT_TRUE(held);
    const MapData& d = *held->Get();

    // Truncated toward zero.
    EXPECT_EQ(d.GetFieldRect(), (Tolm::Rect{0, 10, -3, 640}));
    // Keys here are eight characters long: "StartPoi" is the start of the "StartPoint" that
    // FindPoint is asked for further down.
    EXPECT_EQ(d.GetPlayerPoint(), Tolm::NameKey("StartPoi"));
    EXPECT_EQ(d.GetWaterTop(), 100.0f);
    EXPECT_EQ(d.GetWaterBottom(), 200.0f);

    // A map without a light gives null here, as the minimal file shows, so the pointer is checked
    // before its fields are read.
    const MapLightData* light = d.GetLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->phase, 7);
    EXPECT_EQ(light->clearColor, Tolm::Color::FromRGBA(10, 20, 30, 40));
    EXPECT_EQ(light->spriteColor, Tolm::Color::FromRGBA(128, 128, 128, 255));
    EXPECT_EQ(light->blend, Tolm::kBlendMul);  // an unknown name

    // ASSERT leaves the test on a mismatch, which keeps the fixed indexes 0 to 2 below inside the
    // list.
    ASSERT_EQ(d.GetGrounds().size(), 3u);
    const MapGroundData& floor = *d.GetGrounds()[0];
    EXPECT_EQ(floor.name, Tolm::NameKey("Floor"));
    EXPECT_EQ(floor.sprite, Tolm::NameKey("Block"));
    EXPECT_EQ(floor.waitAnime, Tolm::NameKey("Idle"));
    EXPECT_EQ(floor.interfere, Tolm::NameKey("Rock"));
    EXPECT_TRUE(floor.solve);  // "TRUE": any case
    EXPECT_EQ(floor.pos, (Tolm::Vec2{1, 2}));
    EXPECT_EQ(floor.stride, (Tolm::Vec2{32, 16}));
    EXPECT_EQ(floor.slant, (Tolm::Vec2{4, -2}));
    // A ground's count keeps its fraction, unlike the field rectangle, whose values are cut to
    // whole numbers.
    EXPECT_EQ(floor.count, (Tolm::Vec2{2.5f, 1}));
    const MapGroundData& step = *d.GetGrounds()[1];
    EXPECT_EQ(step.parent, Tolm::NameKey("Floor"));
    EXPECT_EQ(step.align, 8);
    EXPECT_FALSE(step.solve);  // "yes" is not "true"
    // The ground with defaults is solid. Together with the step above this separates two cases:
    // solve starts as true, but a written word other than "true" turns it off.
    const MapGroundData& bare = *d.GetGrounds()[2];
    EXPECT_TRUE(bare.solve);
    EXPECT_EQ(bare.align, 0);
    EXPECT_EQ(bare.count, (Tolm::Vec2{0, 0}));

    ASSERT_EQ(d.GetObjects().size(), 2u);
    const MapObjectData& crate = *d.GetObjects()[0];
    EXPECT_EQ(crate.name, Tolm::NameKey("Crate"));
    EXPECT_EQ(crate.crashAnime, Tolm::NameKey("Crash"));
    EXPECT_EQ(crate.interfere, Tolm::NameKey("Wood"));
    EXPECT_EQ(crate.decel, 0.5f);
    EXPECT_EQ(crate.gravity, 2.0f);
    EXPECT_EQ(crate.life, 4.0f);
    EXPECT_EQ(crate.defense, 1.0f);
    EXPECT_FALSE(crate.solve);
    EXPECT_EQ(crate.castRadius, 6.0f);
    EXPECT_EQ(crate.groundAngle, 0.25f);  // radians as written
    ASSERT_EQ(crate.placements.size(), 2u);
    EXPECT_EQ(crate.placements[0]->pos, (Tolm::Vec2{10, 20}));
    // A placement's rotation is converted from degrees to radians, so 90 becomes about 1.5708,
    // while groundAngle above is taken unconverted. Mixing up the two units would turn objects by
    // a factor of about 57.
    EXPECT_FLOAT_EQ(crate.placements[0]->rot, 90.0f * 0.017453292f);
    EXPECT_EQ(crate.placements[1]->parent, Tolm::NameKey("Floor"));
    EXPECT_EQ(crate.placements[1]->align, 7);
    // The second object shows the defaults: life 1, solid, no cast radius. An object with no
    // placements is still kept in the list.
    const MapObjectData& plain = *d.GetObjects()[1];
    EXPECT_EQ(plain.life, 1.0f);
    EXPECT_TRUE(plain.solve);
    EXPECT_EQ(plain.castRadius, 0.0f);
    EXPECT_TRUE(plain.placements.empty());

    // Key order, not file order; the second "Zeta" is dropped.
    ASSERT_EQ(d.GetBackgrounds().size(), 2u);
    // Key order is not alphabetical either, since "Zeta" comes before "Alpha". Code that walks the
    // backgrounds can't count on the order of names or of the file.
    auto bg = d.GetBackgrounds().begin();
    EXPECT_EQ(bg->first, Tolm::NameKey("Zeta"));
    EXPECT_EQ(bg->second->sprite, Tolm::NameKey("Far"));
    EXPECT_EQ(bg->second->waitAnime, Tolm::NameKey("Drift"));
    EXPECT_EQ(bg->second->scrollSize, (Tolm::Vec2{100, 5}));
    ++bg;
    EXPECT_EQ(bg->first, Tolm::NameKey("Alpha"));
    EXPECT_EQ(bg->second->scrollSize, (Tolm::Vec2{0, 0}));

    ASSERT_EQ(d.GetAreas().size(), 1u);
    // An area stays a set of parameters instead of typed fields, so its shape is told by which
    // names are present.
    const Tolm::ParamSet& box = *d.GetAreas().begin()->second;
    EXPECT_TRUE(box.Has("Rect"));
    EXPECT_FALSE(box.Has("Radius"));

    ASSERT_EQ(d.GetPoints().size(), 2u);
    const MapPointData* start = d.FindPoint("StartPoint");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->parent, Tolm::NameKey("Floor"));
    EXPECT_EQ(start->align, 4);
    EXPECT_EQ(start->pos, (Tolm::Vec2{3, 4}));  // the first of the name
    EXPECT_FLOAT_EQ(start->rot, Tolm::kPi);
    EXPECT_EQ(start->direction, 1);
    ASSERT_NE(d.FindPoint("Up"), nullptr);
    EXPECT_EQ(d.FindPoint("Up")->direction, 0);  // neither Left nor Right
    EXPECT_EQ(d.FindPoint("Nowhere"), nullptr);

    // The empty path is skipped; look-ups go by the first 8 characters of the base name.
    EXPECT_EQ(d.GetSprites().Entries().size(), 4u);
    EXPECT_NE(d.FindSpriteFrame("Crate"), nullptr);
    EXPECT_EQ(d.FindSpriteFrame("Slope"), nullptr);
    EXPECT_EQ(d.FindSpriteFrame(Tolm::NameKey()), nullptr);
}

TEST(MapData, MinimalFileLeavesEveryOptionalPartEmpty) {
    maptest::MapFiles files;
    ResourceHolder<MapResource> held(files.Get("Minimal.xml"));
    ASSERT_TRUE(held);
    const MapData& d = *held->Get();
    EXPECT_EQ(d.GetFieldRect(), Tolm::Rect());  // no clamp
    EXPECT_EQ(d.GetLight(), nullptr);
    EXPECT_TRUE(d.GetGrounds().empty());
    EXPECT_TRUE(d.GetObjects().empty());
    EXPECT_TRUE(d.GetBackgrounds().empty());
    EXPECT_TRUE(d.GetAreas().empty());
    // One point is the least a playable map can have, because loading fails when the player's
    // point can't be found.
    EXPECT_EQ(d.GetPoints().size(), 1u);
    EXPECT_TRUE(d.GetSprites().Entries().empty());
    EXPECT_TRUE(d.GetEffects().Entries().empty());
}

// Each file is paired with the log text its failure must leave. A player point that is named but
// absent and one that is not named at all end in the same line.
TEST(MapData, FilesThatCannotBePlayedFailWithTheirLine) {
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"Missing.xml", maptext::LoadFailed},
        {"NoParam.xml", maptext::NoSection},
        {"NoPoint.xml", maptext::NoPlayerPoint},        // names a point the file lacks
        {"NoPlayerPoint.xml", maptext::NoPlayerPoint},  // names none at all
    };
    for (const Case& c : cases) {
        // Fresh files for each case keep a line logged by an earlier one from satisfying this
        // check.
        maptest::MapFiles files;
        EXPECT_EQ(files.Get(c.file), nullptr) << c.file;
        EXPECT_TRUE(files.Logged(c.line)) << c.file;
        // A failed load must also leave no half-built map registered with the manager.
        EXPECT_EQ(files.manager.Count(ResourceType::Map), 0u) << c.file;
    }
}

TEST(MapData, OneResourcePerBaseNameAndItsSpritesGoWithIt) {
    maptest::MapFiles files;
    MapResource* first = files.Get("Full.xml");
    // The path is spelled differently but the base name is the same, so the map already loaded
    // comes back with one more reference.
    MapResource* again = files.Get("./Full.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(first->GetKind(), 3);
    // Still four sprites, the number one load of this file lists, so the second Get added none.
    EXPECT_EQ(files.manager.Count(ResourceType::SpriteFrame), 4u);
    // Both pointers name one object: this release takes the count from 2 to 1, and the next one
    // ends the map. Neither pointer may be used after that.
    first->Release();
    again->Release();
    EXPECT_EQ(files.manager.Count(ResourceType::Map), 0u);
    // The map held the references that kept its sprites loaded, so they leave the manager together
    // with it.
    EXPECT_EQ(files.manager.Count(ResourceType::SpriteFrame), 0u);
}

}  // namespace
