// The world file: its sections, the defaults of missing ones, the menus and the resource kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"
#include "world/core/Texts.h"
#include "world/core/WorldData.h"
#include "world/support/WorldHarness.h"

namespace {

// Points the log at a temporary file and the process at the fixture folder for each test. Both
// settings are process-wide, so the old values are kept and put back in TearDown, which runs even
// when an assertion has failed.
class WorldDataTest : public ::testing::Test {
protected:
    // In the fixture folder: the world file names its menus from there.
    void SetUp() override {
        oldLog_ = Tolm::GetLogPath();
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(worldtest::FixtureFolder("basic"));
    }
    void TearDown() override {
        std::filesystem::current_path(oldFolder_);
        Tolm::SetLogPath(oldLog_.c_str());
    }

    // The name stays relative, because SetUp has already made the fixture folder the current one.
    static std::string Fixture(const char* name) { return name; }
    // The mark that opens a log text: two Shift-JIS bytes.
    static std::string Mark(const char* text) { return std::string(text, 2); }
    // A log text up to its "[%s]".
    static std::string Head(const char* text) {
        // Cuts at the last bracket, so "abc [%s]" gives "abc " and a test can append the bracketed
        // path it expects. A text without a bracket comes back whole.
        std::string head = text;
        return head.substr(0, head.rfind('['));
    }
    // Reads the file anew on each call, so lines logged since the last call are included.
    std::string Log() const { return testsupport::ReadFileBytes(dir_ / "Log.txt"); }
    // Reads NDX text as a world file.
    void ReadText(WorldData* data, const char* text) {
        Tolm::Node root;
        Tolm::NodeReader::Create(&root, "ndx")->ReadBuffer(text);
        // No file of this name is opened here; the name is what the warnings show in brackets.
        data->Read(root, "World.ndx", resources_);
    }

    testsupport::TempDir dir_;
    std::string oldLog_;
    std::string oldFolder_;
    // Belongs to the fixture and so outlives the WorldData in a test body, which holds menus from
    // it.
    ResourceManager resources_;
};

TEST_F(WorldDataTest, ReadsThePauseKeyTheCameraAndTheMenus) {
    WorldData data;
    ASSERT_TRUE(data.Load(Fixture("Data/World/World.ndx").c_str(), resources_));
    EXPECT_EQ(data.GetPauseMenuKey(), Tolm::NameKey("Pause"));
    const CameraParam& camera = data.GetCameraParam();
    EXPECT_FLOAT_EQ(camera.posCoef, 0.5f);
    EXPECT_FLOAT_EQ(camera.zoomMin, 0.5f);
    EXPECT_FLOAT_EQ(camera.zoomMax, 2.0f);
    EXPECT_FLOAT_EQ(camera.width, 0.0f);
    // Children without a path or with an empty one are skipped.
    EXPECT_EQ(data.GetMenus().Entries().size(), 1u);
    EXPECT_NE(data.FindPauseMenu(), nullptr);
    // The Param section is there, so its warning must be absent from the log.
    EXPECT_EQ(Log().find(worldtext::WorldNoParam), std::string::npos);
}

TEST_F(WorldDataTest, MissingSectionsReadTheDefaultsWithAWarning) {
    WorldData data;
    // Only a Menu section is given, so Param and Camera are both missing and each must log its own
    // warning.
    ReadText(&data, "{Menu }");
    EXPECT_TRUE(data.GetPauseMenuKey().IsZero());
    EXPECT_EQ(data.FindPauseMenu(), nullptr);
    // The position factor is compared with a fresh CameraParam and follows its default, while both
    // zoom values are fixed at 1.
    const CameraParam defaults;
    EXPECT_FLOAT_EQ(data.GetCameraParam().posCoef, defaults.posCoef);
    EXPECT_FLOAT_EQ(data.GetCameraParam().zoom, 1.0f);
    EXPECT_FLOAT_EQ(data.GetCameraParam().zoomCoef, 1.0f);
    const std::string log = Log();
    EXPECT_EQ(Mark(worldtext::WorldNoParam), "\x81\xa2");  // a triangle
    EXPECT_NE(log.find(Head(worldtext::WorldNoParam) + "[World.ndx]"), std::string::npos);
    EXPECT_NE(log.find(Head(worldtext::WorldNoCamera) + "[World.ndx]"), std::string::npos);
}

TEST_F(WorldDataTest, APauseKeyIsCutToEightCharactersAndMayFindNoMenu) {
    WorldData data;
    // The name has 13 characters and the key keeps the first eight, "PauseMen". With no Menu
    // section the key is set but finds nothing, which gives null and not a failure.
    ReadText(&data, "{Param PauseMenu = \"PauseMenuLong\" } {Camera }");
    EXPECT_EQ(data.GetPauseMenuKey(), Tolm::NameKey("PauseMen"));
    EXPECT_EQ(data.FindPauseMenu(), nullptr);
}

TEST_F(WorldDataTest, AFileThatCannotBeReadFailsWithACrossLine) {
    WorldData data;
    EXPECT_FALSE(data.Load("/nonexistent/World.ndx", resources_));
    // The tilde is byte 0x7E, the second half of the two-byte mark.
    EXPECT_EQ(Mark(worldtext::WorldLoadFailed), "\x81~");  // a cross
    EXPECT_NE(Log().find(Head(worldtext::WorldLoadFailed) + "[/nonexistent/World.ndx]"), std::string::npos);
    EXPECT_EQ(GetWorldResource(resources_, "/nonexistent/World.ndx"), nullptr);
    // A failed load must leave no half-made entry behind in the manager.
    EXPECT_EQ(resources_.Count(ResourceType::World), 0u);
}

TEST_F(WorldDataTest, TheResourceIsSharedByTheBaseNamesKey) {
    const std::string path = Fixture("Data/World/World.ndx");
    WorldResource* first = GetWorldResource(resources_, path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), static_cast<int>(ResourceType::World));
    // Asking again returns the same object and adds a reference, so two requests need two
    // releases.
    EXPECT_EQ(GetWorldResource(resources_, path.c_str()), first);
    EXPECT_EQ(first->GetRefCount(), 2);
    // The menus are resources of their own, held by the world data.
    EXPECT_EQ(resources_.Count(ResourceType::Menu), 1u);
    first->Release();
    // The last release removes the world and, with it, the menu it held; the pointer must not be
    // used after this.
    first->Release();
    EXPECT_EQ(resources_.Count(ResourceType::World), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::Menu), 0u);
}

}  // namespace
