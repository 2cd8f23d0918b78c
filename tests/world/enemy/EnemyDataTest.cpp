// Enemy files: every key with its odd spelling, the sensor in radians, defaults, and the files that cannot spawn.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/world/DataTestSupport.h"
#include "world/enemy/EnemyData.h"
#include "world/enemy/Texts.h"
#include "world/unit/Texts.h"

namespace {

// Loads enemy files from the fixture folder and checks the values read, the resources they pull in
// and the lines logged when something fails. The tests ask GetEnemyResource for a file by its bare
// name and keep the result in a holder while they read its data. A missing or broken unit makes
// the whole enemy fail, while a marker that fails only leaves the enemy without one. The last test
// stands apart from the files and checks how caution names and levels map to each other.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

class EnemyDataTest : public testing::Test {
protected:
    // Declared first, so it is built before the resource manager and destroyed after it; the bare
    // file names are used in between.
    datatest::InDir here_{datatest::FixtureDir("enemy")};
    datatest::CapturedLog log_;
    ResourceManager resources_;
};

TEST_F(EnemyDataTest, FullFileReadsEveryKey) {
    ResourceHolder<EnemyResource> held(GetEnemyResource(resources_, "Full.xml"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetKind(), 5);
    const EnemyData& e = *held->Get();
    EXPECT_EQ(e.GetUnitPath(), "Walker.xml");
    EXPECT_EQ(e.GetMarkerPath(), "Marker.xml");
    EXPECT_FLOAT_EQ(e.GetSenseRange(), 120.0f);  // "SenceRange"
    EXPECT_FLOAT_EQ(e.GetAlarmRange(), 400.0f);
    ASSERT_NE(e.GetSensorData(), nullptr);
    const EnemySensorData& s = *e.GetSensorData();
    // The expected values are degrees times kDeg, so -90 becomes about -1.5708. The tolerance
    // covers the rounding of that product.
    EXPECT_NEAR(s.offsetAngle, -90 * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(s.frontRange, 300.0f);
    EXPECT_FLOAT_EQ(s.backRange, 100.0f);
    EXPECT_NEAR(s.frontAngle, 45 * kDeg, 1e-6);
    EXPECT_NEAR(s.backAngle, 135 * kDeg, 1e-6);
    EXPECT_FLOAT_EQ(s.loseRange, 500.0f);  // "SalenderRange"
    EXPECT_EQ(e.GetStateTable().GetStateCount(), 2);
    EXPECT_NE(e.GetUnitData(), nullptr);
    ASSERT_NE(e.GetMarker(), nullptr);
    EXPECT_TRUE(e.GetMarker()->HasAnime());
    // Loading one enemy brings its dependencies into the same manager, counted there under their
    // own types.
    EXPECT_EQ(resources_.Count(ResourceType::Unit), 1u);
    EXPECT_EQ(resources_.Count(ResourceType::SpriteFrame), 1u);
}

// Absent parts come back as null and absent ranges as 0, so code that uses an enemy must check its
// unit, marker and sensor before use.
TEST_F(EnemyDataTest, ParamAloneGivesAnEnemyWithoutBodySensorOrProgram) {
    ResourceHolder<EnemyResource> held(GetEnemyResource(resources_, "Plain.xml"));
    ASSERT_TRUE(held);
    const EnemyData& e = *held->Get();
    EXPECT_EQ(e.GetUnitData(), nullptr);
    EXPECT_EQ(e.GetMarker(), nullptr);
    EXPECT_EQ(e.GetSensorData(), nullptr);
    EXPECT_EQ(e.GetSenseRange(), 0.0f);
    EXPECT_EQ(e.GetAlarmRange(), 0.0f);
    EXPECT_EQ(e.GetStateTable().GetStateCount(), 0);
}

// A unit that does not load fails the enemy file itself: it would otherwise spawn nothing
// and count as defeated at once.
TEST_F(EnemyDataTest, FilesThatCannotSpawnFailWithTheirLine) {
    struct Case {
        const char* file;
        // Every line that must appear, each exactly once. A broken unit gives two: the unit's own
        // reason and the enemy's line about it.
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"Missing.xml", {enemytext::LoadFailed}},
        {"NoParam.xml", {enemytext::NoParam}},
        {"BadUnit.xml", {unittext::LoadFailed, enemytext::UnitFailed}},
        {"BrokenUnit.xml", {unittext::NoParam, enemytext::UnitFailed}},
    };
    for (const Case& c : cases) {
        // A log and a manager of its own for each case, so the counts of 1 and 0 are not mixed
        // with those of the case before.
        datatest::CapturedLog log;
        ResourceManager resources;
        EXPECT_EQ(GetEnemyResource(resources, c.file), nullptr) << c.file;
        for (const char* line : c.lines) {
            EXPECT_EQ(log.Count(line), 1) << c.file << " " << line;
        }
        EXPECT_EQ(resources.Count(ResourceType::Enemy), 0u) << c.file;
        // A failed enemy must not leave its unit behind, even where the unit file was the part
        // that failed.
        EXPECT_EQ(resources.Count(ResourceType::Unit), 0u) << c.file;
        EXPECT_EQ(resources.Count(ResourceType::SpriteFrame), 0u) << c.file;
    }
}

// The opposite of a bad unit: the marker is optional, so its failure is logged once and the enemy
// keeps its unit.
TEST_F(EnemyDataTest, AMarkerThatDoesNotLoadLeavesTheEnemyWithoutOne) {
    ResourceHolder<EnemyResource> held(GetEnemyResource(resources_, "BadMarker.xml"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Get()->GetMarker(), nullptr);
    EXPECT_NE(held->Get()->GetUnitData(), nullptr);
    EXPECT_EQ(log_.Count(enemytext::MarkerFailed), 1);
}

TEST(CautionLevel, NamesAndLevels) {
    EXPECT_EQ(CautionLevelFromName("None"), 0);
    EXPECT_EQ(CautionLevelFromName("Warning"), 1);
    EXPECT_EQ(CautionLevelFromName("Danger"), 2);
    // An unknown name falls back to 0, the same level as "None", so a misspelt name cannot be told
    // from a calm one by the result.
    EXPECT_EQ(CautionLevelFromName("Panic"), 0);
    EXPECT_EQ(CautionLevelFromName(Tolm::NameKey()), 0);
    EXPECT_EQ(CautionLevelName(0), Tolm::NameKey("None"));
    EXPECT_EQ(CautionLevelName(1), Tolm::NameKey("Warning"));
    EXPECT_EQ(CautionLevelName(2), Tolm::NameKey("Danger"));
    EXPECT_TRUE(CautionLevelName(3).IsZero());
}

}  // namespace
