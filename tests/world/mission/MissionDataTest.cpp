// Mission files: every section with its defaults, the map it holds, and the files that cannot be flown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/ResourceHolder.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/enemy/Texts.h"
#include "world/map/Texts.h"
#include "world/mission/MissionData.h"
#include "world/mission/Texts.h"

namespace {

// The path is built from the source root set at build time, so the fixtures are found whatever
// folder the test program is started in.
std::string FixtureDir() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/world/mission/fixtures";
}

// Mission files from the fixtures through a resource manager.
struct MissionFiles {
    // The folder has to change before a load, because the tests ask for bare names such as
    // "Full.xml". Declared first, it is also undone last, after the manager and its resources are
    // gone.
    maptest::InDir here{FixtureDir()};
    sftest::CapturedLog log;
    ResourceManager manager;
    // The caller gets a reference and must give it back, through a ResourceHolder or by calling
    // Release. A mission that fails to load comes back as null and leaves nothing to release.
    MissionResource* Get(const char* path) { return GetMissionResource(manager, path); }
    bool Logged(const char* text) const { return log.Count(sftest::LinePrefix(text)) > 0; }
};

TEST(MissionData, FullFileReadsEverySection) {
    MissionFiles files;
    // The holder is declared after files, so its reference is dropped while the manager still
    // exists.
    ResourceHolder<MissionResource> held(files.Get("Full.xml"));
    ASSERT_TRUE(held);
    const MissionData& m = *held->Get();
    EXPECT_EQ(held->GetKind(), 2);

    EXPECT_EQ(m.GetMapPath(), "Stage.xml");
    ASSERT_NE(m.GetMapData(), nullptr);
    // The map names its start by key, so the key is also looked up. This shows that the map's
    // points were loaded and that the start is among them.
    EXPECT_NE(m.GetMapData()->FindPoint(m.GetMapData()->GetPlayerPoint()), nullptr);

    const MissionThresholds& t = m.GetThresholds();
    EXPECT_FLOAT_EQ(t.lifeFull, 0.9f);
    EXPECT_FLOAT_EQ(t.lifeHalf, 0.5f);
    EXPECT_FLOAT_EQ(t.fuelFull, 0.8f);
    EXPECT_FLOAT_EQ(t.fuelHalf, 0.4f);
    EXPECT_FLOAT_EQ(t.hitFull, 0.7f);
    EXPECT_EQ(t.hitHalf, 0.0f);  // left out: always reached

    // Children with a path, one resource per key of the base name.
    EXPECT_EQ(m.GetEnemies().Entries().size(), 2u);
    ASSERT_NE(m.FindEnemy("Scout"), nullptr);
    EXPECT_NE(m.FindEnemy("Scout")->GetUnitData(), nullptr);
    EXPECT_NE(m.FindEnemy("Bomber"), nullptr);
    EXPECT_EQ(m.FindEnemy("Fighter"), nullptr);
    EXPECT_EQ(m.FindEnemy(Tolm::NameKey()), nullptr);
    // The search goes to the manager rather than the mission, to see the reference count. A count
    // of one means that the single entry kept by the mission holds the only reference.
    ASSERT_NE(files.manager.Find(ResourceType::Enemy, "Scout"), nullptr);
    EXPECT_EQ(files.manager.Find(ResourceType::Enemy, "Scout")->GetRefCount(), 1);  // the second path adds none

    EXPECT_EQ(m.GetStateTable().GetStateCount(), 2);
    ASSERT_NE(m.GetStateTable().Find("Root"), nullptr);
    EXPECT_EQ(m.GetStateTable().Find("Root")->transitions.size(), 2u);

    // The first telop of a name stays.
    EXPECT_EQ(m.GetTelops().size(), 2u);
    const TelopData* open = m.FindTelopData("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->sprite, Tolm::NameKey("Caption"));
    EXPECT_EQ(open->anime, Tolm::NameKey("In"));
    EXPECT_EQ(open->closeAnime, Tolm::NameKey("Out"));
    EXPECT_EQ(open->pos, (Tolm::Vec2{10, -20}));
    EXPECT_TRUE(open->skip);
    EXPECT_EQ(open->skipTime, 30);
    EXPECT_EQ(open->time, 120);
    EXPECT_TRUE(open->animeEndClose);
    const TelopData* bare = m.FindTelopData("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->sprite.IsZero());
    EXPECT_FALSE(bare->skip);
    EXPECT_EQ(bare->time, 0);
    EXPECT_FALSE(bare->animeEndClose);
    EXPECT_EQ(m.FindTelopData("Closed"), nullptr);

    const TalkData& talk = m.GetTalk();
    EXPECT_EQ(talk.telop, Tolm::NameKey("Window"));
    EXPECT_EQ(talk.talkerBone, Tolm::NameKey("Name"));
    EXPECT_EQ(talk.textBone, Tolm::NameKey("Body"));
    EXPECT_EQ(talk.talkerColor, Tolm::Color::FromRGBA(255, 128, 0, 255));
    EXPECT_EQ(talk.interval, 2);
    EXPECT_EQ(talk.wait, 60);

    EXPECT_EQ(m.GetSprites().Entries().size(), 1u);
    ASSERT_NE(m.FindSpriteFrame("Caption"), nullptr);
    EXPECT_TRUE(m.FindSpriteFrame("Caption")->HasAnime());
    EXPECT_EQ(m.FindSpriteFrame("Other"), nullptr);
}

// A mission may lack these sections and still load. Readers then get empty lists and zero keys
// instead of null parts, and a threshold of 0 counts as reached.
TEST(MissionData, OptionalSectionsLeftOutGiveEmptyParts) {
    MissionFiles files;
    ResourceHolder<MissionResource> held(files.Get("Plain.xml"));
    ASSERT_TRUE(held);
    const MissionData& m = *held->Get();
    EXPECT_TRUE(m.GetEnemies().Entries().empty());
    EXPECT_EQ(m.GetStateTable().GetStateCount(), 0);
    EXPECT_TRUE(m.GetTelops().empty());
    EXPECT_TRUE(m.GetTalk().telop.IsZero());
    EXPECT_EQ(m.GetTalk().talkerColor, Tolm::kColorBlack);
    EXPECT_EQ(m.GetTalk().interval, 0);
    EXPECT_TRUE(m.GetSprites().Entries().empty());
    EXPECT_EQ(m.GetThresholds().fuelFull, 0.0f);
}

// Paths sharing a base name's first 8 characters load once; an enemy whose unit fails is left
// out with its line, so no event can spawn it.
TEST(MissionData, EnemiesAreKeptOncePerKeyAndOnlyWhenTheyLoad) {
    MissionFiles files;
    ResourceHolder<MissionResource> held(files.Get("Enemies.xml"));
    ASSERT_TRUE(held);
    const MissionData& m = *held->Get();
    // The paths that share the key Scout123 give one entry between them, and Broken gives none.
    EXPECT_EQ(m.GetEnemies().Entries().size(), 1u);
    ASSERT_NE(m.FindEnemy("Scout123"), nullptr);
    EXPECT_FLOAT_EQ(m.FindEnemy("Scout123")->GetSenseRange(), 10.0f);  // the first path's file
    EXPECT_EQ(m.FindEnemy("Broken"), nullptr);
    EXPECT_TRUE(files.Logged(enemytext::UnitFailed));
    // The unit that failed must not stay behind in the manager either, so the one resource counted
    // here is Scout123.
    EXPECT_EQ(files.manager.Count(ResourceType::Enemy), 1u);
    // This was the last reference to the mission, and its enemies go with it. The reference m
    // points into that mission and must not be read below this line.
    held.Release();
    EXPECT_EQ(files.manager.Count(ResourceType::Enemy), 0u);
}

// A fault in the map is reported twice, first by the map with its own cause and then by the
// mission. A mission that names no map has just the second line. The test looks for each listed
// line but does not check their order.
TEST(MissionData, MissionsThatCannotBeFlownFailWithTheirLine) {
    struct Case {
        const char* file;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"Missing.xml", {missiontext::LoadFailed}},
        {"NoParam.xml", {missiontext::NoSection}},
        {"NoEvaluation.xml", {missiontext::NoSection}},
        {"BadMap.xml", {maptext::LoadFailed, missiontext::MapFailed}},
        {"MapWithoutStart.xml", {maptext::NoPlayerPoint, missiontext::MapFailed}},
        {"NoMapPath.xml", {missiontext::MapFailed}},
    };
    for (const Case& c : cases) {
        // Each case gets a new log and manager, so a line or resource from an earlier case cannot
        // satisfy the checks of this one.
        MissionFiles files;
        EXPECT_EQ(files.Get(c.file), nullptr) << c.file;
        for (const char* line : c.lines) {
            EXPECT_TRUE(files.Logged(line)) << c.file;
        }
        // A failed load must undo what it had begun: neither the mission nor a map read on its
        // behalf may stay registered.
        EXPECT_EQ(files.manager.Count(ResourceType::Mission), 0u) << c.file;
        EXPECT_EQ(files.manager.Count(ResourceType::Map), 0u) << c.file;
    }
}

TEST(MissionData, TheMapIsSharedAndGoesWithTheLastMission) {
    MissionFiles files;
    // Plain pointers are used instead of holders because the test releases the two missions one at
    // a time and looks at the map in between.
    MissionResource* full = files.Get("Full.xml");
    MissionResource* plain = files.Get("Plain.xml");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(full->Get()->GetMapData(), plain->Get()->GetMapData());
    // Find adds no reference of its own: the count below is two, one for each mission. The pointer
    // is therefore good just as long as a mission keeps the map.
    Resource* map = files.manager.Find(ResourceType::Map, "Stage");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetRefCount(), 2);
    full->Release();
    EXPECT_EQ(map->GetRefCount(), 1);
    plain->Release();
    // The last mission has taken the map with it, so the check asks the manager for a count and
    // leaves the old pointer alone.
    EXPECT_EQ(files.manager.Count(ResourceType::Map), 0u);
    EXPECT_EQ(files.manager.Count(ResourceType::SpriteFrame), 0u);
}

}  // namespace
