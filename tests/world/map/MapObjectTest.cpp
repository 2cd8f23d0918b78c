// Map objects: falling, landing and crashing frame by frame, slopes, damage against defence, removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Angle.h"
#include "framework/collide/CollideObject.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/core/DamageReceiver.h"
#include "world/map/MapObject.h"

namespace {

// A floor of ten blocks whose top is y = 400 (x 0..320), and one crate kind placed at pos.
std::string FloorAndCrate(const std::string& crate, const std::string& pos, const std::string& floor = "") {
    return "<Ground><Floor Sprite=\"Block\" Pos=\"0,400\" Stride=\"32,32\" Num=\"10,1\" " + floor +
           " /></Ground><Object><Crate " + crate + "><P Pos=\"" + pos + "\" /></Crate></Object>";
}

const char* kFalling =
    "Sprite=\"Crate\" WaitAnime=\"Wait\" CrashAnime=\"Crash\" CastRadius=\"8\" Gravity=\"1\" "
    "Decel=\"1\" GroundAngle=\"0.5\" Life=\"2\"";

TEST(MapObject, FallsLandsAndCrashesFrameByFrame) {
    maptest::Stage stage(FloorAndCrate(kFalling, "100,300"));
    ASSERT_EQ(stage.map->GetObjects().size(), 1u);
    MapObject* crate = stage.map->GetObjects()[0].get();

    struct Frame {
        float y, vy;
    };
    // Free fall: after frame n the crate has moved 0 + 1 + ... + (n - 1) and falls at n. In
    // frame 15 it reaches 405, the probe is pushed out and the crate stands at 400, its fall
    // stopped (kept, it would sink 14 pixels a frame and pop out of a tile's side).
    std::vector<Frame> want;
    for (int n = 1; n <= 14; ++n) {
        want.push_back({300.0f + static_cast<float>(n * (n - 1) / 2), static_cast<float>(n)});
    }
    for (int n = 15; n <= 30; ++n) {
        want.push_back({400.0f, 0.0f});  // touching the floor is standing on it
    }
    for (size_t i = 0; i < want.size(); ++i) {
        stage.map->Update();
        EXPECT_FLOAT_EQ(crate->GetPosition().y, want[i].y) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(crate->GetVelocity().y, want[i].vy) << "frame " << i + 1;
        EXPECT_EQ(crate->GetPosition().x, 100.0f);
    }
    EXPECT_EQ(crate->GetRotation(), 0.0f);
    // The collider follows the crate.
    EXPECT_EQ(crate->GetSprite()->GetRootMatrix().GetTranslation(), (Tolm::Vec2{100, 400}));

    // A hit of full power crashes it: the collider is off at once, the crash anime plays its
    // three frames and the map then drops the crate.
    EXPECT_EQ(crate->Damage(5.0f, 1.0f, 0.0f, 0.0f), Tolm::NameKey());
    EXPECT_EQ(crate->GetLife(), 0.0f);
    EXPECT_FALSE(crate->GetCollider()->IsEnabled());
    EXPECT_EQ(crate->GetSprite()->GetAnimeName(), Tolm::NameKey("Crash"));
    std::vector<bool> present;
    for (int frame = 0; frame < 5; ++frame) {
        stage.map->Update();
        present.push_back(!stage.map->GetObjects().empty());
    }
    EXPECT_EQ(present, (std::vector<bool>{true, true, false, false, false}));
}

TEST(MapObject, StandsOnASlopeItsGroundAngleAllowsAndSlidesOffASteeperOne) {
    // The slope piece rises to the right at 30 degrees (0.5236 radians) from (0, 400).
    struct Case {
        float groundAngle;
        bool stands;
    };
    for (const Case& c : {Case{0.6f, true}, Case{0.4f, false}}) {
        const std::string crate =
            "CastRadius=\"4\" Gravity=\"0.5\" Decel=\"0.95\" GroundAngle=\"" + std::to_string(c.groundAngle) + "\"";
        maptest::Stage stage("<Ground><S Sprite=\"Slope\" Pos=\"0,400\" Num=\"1,1\" /></Ground><Object><O " + crate +
                             "><P Pos=\"60,340\" /></O></Object>");
        MapObject* o = stage.map->GetObjects()[0].get();
        for (int frame = 0; frame < 120; ++frame) {
            stage.map->Update();
        }
        if (c.stands) {
            // Turned with the slope, resting where the slope's surface is (y = 400 - x tan 30).
            EXPECT_NEAR(o->GetRotation(), Tolm::kPi2 - 0.5236f, 0.01f);
            EXPECT_NEAR(o->GetPosition().y, 400.0f - o->GetPosition().x * 0.57735f, 1.0f);
            EXPECT_NEAR(o->GetPosition().x, 60.0f, 12.0f);
        } else {
            // Never turned; pushed out along the slope's normal it slides down to the left.
            EXPECT_EQ(o->GetRotation(), 0.0f);
            EXPECT_LT(o->GetPosition().x, 40.0f);
        }
    }
}

TEST(MapObject, FallsThroughAGroundThatIsNotSolid) {
    maptest::Stage stage(FloorAndCrate(kFalling, "100,300", "Solve=\"false\""));
    MapObject* crate = stage.map->GetObjects()[0].get();
    for (int frame = 0; frame < 20; ++frame) {
        stage.map->Update();
    }
    EXPECT_GT(crate->GetPosition().y, 450.0f);
}

TEST(MapObject, DamageAgainstDefence) {
    struct Case {
        float defense, pierce;
        const char* reaction;
        float lifeLeft;  // of 10 after a hit of power 4
        float knockX;    // of a knock of (20, 0)
    };
    const Case cases[] = {
        {2.0f, 2.0f, "Guard", 8.0f, 10.0f},
        {3.0f, 2.0f, "Reject", 9.6f, 2.0f},
        {1.0f, 2.0f, "", 6.0f, 20.0f},
        {0.0f, 0.0f, "Guard", 8.0f, 10.0f},  // both left out: a guard, as content finds
    };
    for (const Case& c : cases) {
        const std::string crate =
            "CastRadius=\"4\" Decel=\"1\" Life=\"10\" Defense=\"" + std::to_string(c.defense) + "\"";
        maptest::Stage stage("<Object><O " + crate + "><P Pos=\"0,0\" /></O></Object>");
        MapObject* o = stage.map->GetObjects()[0].get();
        EXPECT_EQ(o->Damage(4.0f, c.pierce, 20.0f, 0.0f), Tolm::NameKey(c.reaction)) << c.defense;
        EXPECT_FLOAT_EQ(o->GetLife(), c.lifeLeft) << c.defense;
        EXPECT_FLOAT_EQ(o->GetVelocity().x, c.knockX) << c.defense;
    }
}

TEST(MapObject, WithoutACastRadiusItIsNeitherPushedNorFalls) {
    maptest::Stage stage("<Object><O Gravity=\"3\" Decel=\"1\" Life=\"10\"><P Pos=\"5,5\" /></O></Object>");
    MapObject* o = stage.map->GetObjects()[0].get();
    o->Damage(1.0f, 1.0f, 50.0f, -50.0f);
    for (int frame = 0; frame < 10; ++frame) {
        stage.map->Update();
    }
    EXPECT_EQ(o->GetPosition(), (Tolm::Vec2{5, 5}));
    EXPECT_EQ(o->GetVelocity(), (Tolm::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(o->GetLife(), 9.0f);
}

TEST(MapObject, ASecondHitOnACrashedObjectChangesNothing) {
    maptest::Stage stage(FloorAndCrate(kFalling, "100,392"));
    MapObject* o = stage.map->GetObjects()[0].get();
    EXPECT_EQ(o->Damage(10.0f, 5.0f, 0.0f, 0.0f), Tolm::NameKey());
    EXPECT_EQ(o->GetLife(), 0.0f);
    const Tolm::Vec2 velocity = o->GetVelocity();
    EXPECT_EQ(o->Damage(10.0f, 0.0f, 30.0f, 30.0f), Tolm::NameKey());
    EXPECT_EQ(o->GetLife(), 0.0f);
    EXPECT_EQ(o->GetVelocity(), velocity);
    EXPECT_EQ(o->GetSprite()->GetAnimeName(), Tolm::NameKey("Crash"));
}

TEST(MapObject, CrashedObjectsWithoutACrashAnimeGoAtTheNextFrame) {
    struct Case {
        const char* crate;
        int framesLeft;  // updates after the crash before it is gone
    };
    const Case cases[] = {
        {"Life=\"1\"", 1},                                                          // no sprite
        {"Sprite=\"Crate\" WaitAnime=\"Wait\" Life=\"1\"", 1},                      // no crash anime named
        {"Sprite=\"Crate\" WaitAnime=\"Wait\" CrashAnime=\"Nope\" Life=\"1\"", 1},  // one the sprite lacks
        {"Sprite=\"Crate\" WaitAnime=\"Wait\" CrashAnime=\"Crash\" Life=\"1\"", 3},
    };
    for (const Case& c : cases) {
        maptest::Stage stage(std::string("<Object><O ") + c.crate + "><P /></O></Object>");
        stage.map->Update();
        stage.map->GetObjects()[0]->Damage(1.0f, 1.0f, 0.0f, 0.0f);
        int frames = 0;
        while (!stage.map->GetObjects().empty() && frames < 10) {
            stage.map->Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesLeft) << c.crate;
    }
}

TEST(MapObject, ItsProbeNeverMeetsItsOwnColliderButStandsOnAnother) {
    // Two crates 16 high above the floor: the lower lands on the floor, the upper on the lower.
    // Were its probe to meet its own collider, a crate would be pushed up for ever.
    maptest::Stage stage(
        "<Ground><Floor Sprite=\"Block\" Pos=\"0,400\" Stride=\"32,32\" Num=\"10,1\" /></Ground>"
        "<Object><Crate Sprite=\"Crate\" CastRadius=\"4\" Gravity=\"1\" Decel=\"1\" GroundAngle=\"0.5\">"
        "<P Pos=\"50,300\" /><P Pos=\"50,250\" /></Crate></Object>");
    MapObject* lower = stage.map->GetObjects()[0].get();
    MapObject* upper = stage.map->GetObjects()[1].get();
    EXPECT_FALSE(lower->Accept({kCollideTagMapObject, lower}));
    EXPECT_TRUE(lower->Accept({kCollideTagMapObject, upper}));
    EXPECT_TRUE(lower->Accept({kCollideTagGround, lower}));
    for (int frame = 0; frame < 60; ++frame) {
        stage.map->Update();
    }
    EXPECT_FLOAT_EQ(lower->GetPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(upper->GetPosition().y, 384.0f);
    EXPECT_EQ(upper->GetVelocity(), (Tolm::Vec2{0, 0}));
}

TEST(MapObject, AttacksReachItThroughTheDamageReceiverOfItsTag) {
    maptest::Stage stage("<Object><O Life=\"3\" CastRadius=\"2\" Decel=\"1\"><P /></O></Object>");
    MapObject* o = stage.map->GetObjects()[0].get();
    DamageReceiver* receiver = FindDamageReceiver({kCollideTagMapObject, o});
    ASSERT_EQ(receiver, static_cast<DamageReceiver*>(o));
    DamageHit hit;
    hit.power = 1.0f;
    hit.pierce = 0.0f;
    hit.knock = {4.0f, 2.0f};
    EXPECT_EQ(receiver->Damage(hit), Tolm::NameKey("Guard"));
    EXPECT_FLOAT_EQ(o->GetLife(), 2.5f);
    EXPECT_EQ(o->GetVelocity(), (Tolm::Vec2{2, 1}));
    EXPECT_EQ(FindDamageReceiver({kCollideTagGround, o}), nullptr);
    EXPECT_EQ(FindDamageReceiver({kCollideTagMapObject, nullptr}), nullptr);
}

TEST(MapObject, PlacementsTakeTheirRotationAndEveryKindItsPlacements) {
    maptest::Stage stage("<Object><A><P Rot=\"-90\" /><P Rot=\"450\" /></A><B><P Pos=\"1,2\" /></B></Object>");
    ASSERT_EQ(stage.map->GetObjects().size(), 3u);
    EXPECT_NEAR(stage.map->GetObjects()[0]->GetRotation(), 1.5f * Tolm::kPi, 1e-5f);
    EXPECT_NEAR(stage.map->GetObjects()[1]->GetRotation(), 0.5f * Tolm::kPi, 1e-5f);
    EXPECT_EQ(stage.map->GetObjects()[2]->GetData()->name, Tolm::NameKey("B"));
}

}  // namespace
