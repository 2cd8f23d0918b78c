// Player files: every section with its defaults, what they load, the files a mission cannot fly with,
// and the world's start refusing them.
#include <gtest/gtest.h>

#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/world/DataTestSupport.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/player/PlayerData.h"
#include "world/player/Texts.h"

namespace {

using Tolm::Color;
using Tolm::NameKey;

// Player files from the player fixture folder through a resource manager.
struct PlayerFiles {
    // The paths in these tests start with "Data/" and are resolved from this folder, so it must be
    // set before the first load. As the first member it is restored last.
    datatest::InDir here{worldtest::FixtureFolder("player")};
    datatest::CapturedLog log;
    ResourceManager manager;
    // A successful call adds a reference that the caller must release, even when the file was
    // loaded before.
    PlayerResource* Get(const char* path) { return GetPlayerResource(manager, path); }
};

TEST(PlayerData, AFullFileReadsEverySection) {
    PlayerFiles files;
    ResourceHolder<PlayerResource> held(files.Get("Data/Player/Player.xml"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetKind(), 4);
    const PlayerData& d = *held->Get();

    const PlayerParam& p = d.GetParam();
    EXPECT_FLOAT_EQ(p.turnWidth, 16.0f);
    EXPECT_FLOAT_EQ(p.longRangeMoveSpeed, 0.5f);
    EXPECT_EQ(p.unitPath, "Data/Unit/Craft.xml");
    EXPECT_EQ(p.fePath, "Data/Menu/Hud.xml");
    ASSERT_NE(d.GetUnitData(), nullptr);
    EXPECT_NE(d.GetFEMenuData(), nullptr);

    const PlayerCameraParam& c = d.GetCamera();
    EXPECT_FLOAT_EQ(c.zoomMax, 0.5f);
    EXPECT_FLOAT_EQ(c.zoomStartRange, 100.0f);
    EXPECT_FLOAT_EQ(c.zoomEndRange, 300.0f);
    EXPECT_FLOAT_EQ(c.offsetMax, 0.25f);

    const PlayerIndicateData& i = d.GetIndicate();
    EXPECT_EQ(i.feLayer, NameKey("Hud"));
    EXPECT_EQ(i.bodyLayer, NameKey("Body"));
    EXPECT_EQ(i.cameraLayer, NameKey("Camera"));
    EXPECT_EQ(i.longOpenAnime, NameKey("LongOpen"));
    EXPECT_EQ(i.longCloseAnime, NameKey("LongClose"));
    EXPECT_EQ(i.attackSubCameraTime, 20);
    EXPECT_FLOAT_EQ(i.feCamera.zoom, 0.5f);
    EXPECT_FLOAT_EQ(i.eventCamera.posCoef, 0.5f);
    EXPECT_FLOAT_EQ(i.eventCamera.zoom, 1.0f);  // the record's own default

    const PlayerRadarData& r = d.GetRadar();
    EXPECT_EQ(r.layer, NameKey("Radar"));
    EXPECT_EQ(r.layoutBone, NameKey("Display"));
    EXPECT_EQ(r.spinBone, NameKey("Spin"));
    EXPECT_EQ(r.cursorSpinBone, NameKey("Cursor"));
    EXPECT_TRUE(r.parentBone.IsZero());
    EXPECT_FLOAT_EQ(r.rayLength, 400.0f);
    EXPECT_FLOAT_EQ(r.rayRadius, 1.0f);
    EXPECT_EQ(r.rotSpeed, 3);
    EXPECT_FLOAT_EQ(r.longRayLength, 1600.0f);
    EXPECT_EQ(r.targetTime, 60);
    EXPECT_FLOAT_EQ(r.targetSize, 8.0f);
    EXPECT_EQ(r.targetPhase, 5);
    EXPECT_EQ(r.fireTargetTime, 10);
    EXPECT_FLOAT_EQ(r.fireTargetSize, 6.0f);
    // Three numbers are an opaque colour.
    EXPECT_EQ(r.enemyColor, Color::FromRGBA(255, 0, 0, 255));
    EXPECT_EQ(r.groundColor, Color::FromRGBA(0, 255, 0, 255));
    EXPECT_EQ(r.fireColor, Color::FromRGBA(255, 255, 0, 255));

    EXPECT_NE(d.FindSpriteFrame(NameKey("Cursor")), nullptr);
    EXPECT_NE(d.FindSpriteFrame(NameKey("Marker")), nullptr);
    EXPECT_EQ(d.FindSpriteFrame(NameKey("Nothing")), nullptr);
    EXPECT_EQ(d.FindSpriteFrame(NameKey()), nullptr);
}

// The sections are present here but hold no attributes. That is accepted, whereas a file without
// its Radar section is refused.
TEST(PlayerData, EmptySectionsReadTheirDefaults) {
    PlayerFiles files;
    ResourceHolder<PlayerResource> held(files.Get("Data/Player/Bare.xml"));
    ASSERT_TRUE(held);
    const PlayerData& d = *held->Get();
    // Not every default is zero: this speed and the camera zoom below start at 1.
    EXPECT_FLOAT_EQ(d.GetParam().longRangeMoveSpeed, 1.0f);
    EXPECT_FLOAT_EQ(d.GetParam().turnWidth, 0.0f);
    EXPECT_EQ(d.GetFEMenuData(), nullptr);  // no FEPath: no HUD menu, and nothing logged for it
    EXPECT_EQ(d.GetRadar().rotSpeed, 0);
    EXPECT_FLOAT_EQ(d.GetRadar().targetSize, 0.0f);
    // A colour left out is opaque black, with an alpha of 255, not a fully zero value.
    EXPECT_EQ(d.GetRadar().airEnemyColor, Color::FromRGBA(0, 0, 0, 255));
    EXPECT_EQ(d.GetCamera().zoomMax, 0.0f);
    EXPECT_TRUE(d.GetIndicate().feLayer.IsZero());
    EXPECT_FLOAT_EQ(d.GetIndicate().feCamera.zoom, 1.0f);
    // Leaving the menu path out is a valid choice. The line is kept for a menu that is named but
    // does not load.
    EXPECT_EQ(files.log.Count(playertext::MenuFailed), 0);
}

TEST(PlayerData, FilesAMissionCannotFlyWithSayWhy) {
    // One log serves the three loads below, so its counts add up over the test. Each kind of
    // failure has its own line, which is why a count of 1 still fits further down.
    PlayerFiles files;
    // Unreadable: no resource.
    EXPECT_EQ(files.Get("Data/Player/Missing.xml"), nullptr);
    EXPECT_EQ(files.log.Count(playertext::LoadFailed), 1);
    // A required section left out: not a player file.
    EXPECT_EQ(files.Get("Data/Player/NoRadar.xml"), nullptr);
    // The log must also name the section that is absent, since the same line serves for more than
    // one section.
    EXPECT_TRUE(files.log.Has(std::string("Radar")));
    EXPECT_EQ(files.log.Count(playertext::NoSection), 1);
    // A unit or menu that does not load leaves that part null, with its line.
    ResourceHolder<PlayerResource> held(files.Get("Data/Player/NoUnit.xml"));
    // The file itself still loads, so a caller must test the unit and menu for null before using
    // them. Turning down a player without a craft is left to the start of the world.
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Get()->GetUnitData(), nullptr);
    EXPECT_EQ(held->Get()->GetFEMenuData(), nullptr);
    EXPECT_EQ(files.log.Count(playertext::UnitFailed), 1);
    EXPECT_EQ(files.log.Count(playertext::MenuFailed), 1);
}

TEST(PlayerData, NamesSharingTheirFirstEightCharactersAreOneResource) {
    PlayerFiles files;
    // Both base names begin with "PlayerAB", which is all the key keeps. The order of the two
    // loads matters: the second call finds that key taken and returns the resource already there.
    ResourceHolder<PlayerResource> first(files.Get("Data/Player/PlayerAB1.xml"));
    ResourceHolder<PlayerResource> second(files.Get("Data/Player/PlayerAB2.xml"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    // Sharing still counts: each of the two holders has its own reference to release.
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(first->Get()->GetRadar().rotSpeed, 0);  // the first file's, Bare's copy
}

TEST(PlayerData, TheWorldDoesNotStartWithoutAPlayerFileAndItsCraft) {
    struct Case {
        const char* path;
        const char* line;
    };
    // The first two files give no resource at all, so the world reports that it has no player.
    // NoUnit.xml does load but its unit is null, which is found in a later check and has a line of
    // its own.
    for (const Case& c :
         {Case{"Data/Player/Missing.xml", playertext::NoPlayer}, Case{"Data/Player/NoRadar.xml", playertext::NoPlayer},
          Case{"Data/Player/NoUnit.xml", playertext::NoUnit}}) {
        // A new world for each path keeps the log of one refused start out of the next check.
        worldtest::WorldHarness h("player");
        EXPECT_FALSE(h.Start(playertest::FlightSetup(CustomizeSlots(), c.path))) << c.path;
        // A refused start must leave nothing half built: no tasks are running and no player data
        // is kept.
        EXPECT_TRUE(h.GetWorld().GetTasks().empty()) << c.path;
        EXPECT_EQ(h.GetWorld().GetPlayerData(), nullptr) << c.path;
        // The line is a format text, so it is cut before "[%s" and the real path is put in its
        // place. For the last case the log must hold that beginning followed by
        // "[Data/Player/NoUnit.xml]", which proves that the message names the right file.
        const std::string prefix = std::string(c.line).substr(0, std::string(c.line).find("[%s"));
        EXPECT_NE(h.LogText().find(prefix + "[" + c.path + "]"), std::string::npos) << c.path;
    }
}

}  // namespace
