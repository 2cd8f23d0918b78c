// The player's craft flown from scripted control bits and the mouse through a whole world.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/player/PlayerTestSupport.h"
#include "world/camera/CameraView.h"
#include "world/player/PlayerControl.h"

namespace {

using playertest::Flight;

TEST(PlayerFlight, TheCraftStartsOnThePlayerPointFacingItsWay) {
    Flight f;
    ASSERT_TRUE(f.Start());
    Unit* craft = f.Craft();
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->GetSideKey(), Tolm::NameKey("Player"));
    EXPECT_EQ(craft->GetFacing(), 1);
    EXPECT_FLOAT_EQ(craft->GetPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(craft->GetPosition().y, 400.0f);
    EXPECT_EQ(craft->GetControl(), f.GetPlayer()->GetControl());
    EXPECT_FALSE(f.GetPlayer()->IsDead());
}

TEST(PlayerFlight, ControlBitsMoveTheCraft) {
    Flight f;
    ASSERT_TRUE(f.Start());
    f.Steps(10, {.bits = BitMask(kBitRight)});
    const Tolm::Vec2 p = f.Craft()->GetPosition();
    EXPECT_GT(p.x, 500.0f);
    EXPECT_FLOAT_EQ(p.y, 400.0f);
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->move.x, 1.0f);
    f.Steps(10, {.bits = BitMask(kBitUp)});
    EXPECT_LT(f.Craft()->GetPosition().y, 400.0f);
}

}  // namespace

namespace {

using playertest::Flight;

// The craft faces right, its centre at 500,392; TurnWidth is 16.
TEST(PlayerFlight, AnAimBeyondTheTurnWidthBehindTheCraftTurnsIt) {
    struct Case {
        float dx;
        bool turn;
    };
    for (const Case& c : {Case{-16.0f, false}, Case{-17.0f, true}, Case{40.0f, false}}) {
        Flight f;
        ASSERT_TRUE(f.Start());
        f.Steps(2);
        const Tolm::Vec2 centre = f.Craft()->GetCenter();
        f.AimAt({centre.x + c.dx, centre.y});
        f.Step();
        EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->aimPoint.x - centre.x, c.dx);
        EXPECT_EQ(f.GetPlayer()->GetControl()->turn, c.turn) << c.dx;
        // The craft's own program turns it on the request; facing left, the same aim asks nothing.
        f.Steps(3);
        EXPECT_EQ(f.Craft()->GetFacing(), c.turn ? 0 : 1) << c.dx;
        EXPECT_FALSE(f.GetPlayer()->GetControl()->turn) << c.dx;
    }
}

TEST(PlayerFlight, TheCameraZoomsAndLeadsWithTheAimDistance) {
    Flight f;
    ASSERT_TRUE(f.Start());
    f.Steps(2);
    const Tolm::Vec2 centre = f.Craft()->GetCenter();
    CameraView* camera = f.h.GetWorld().GetPlayerCamera();
    // Nearer than ZoomStartRange (100): no zoom, no lead.
    f.AimAt({centre.x + 60.0f, centre.y});
    f.Step();
    EXPECT_FLOAT_EQ(camera->GetTargetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->GetCameraOffset().x, 0.0f);
    // Halfway between 100 and 300: half of the way to ZoomMax 0.5 and half of OffsetMax 0.25.
    f.AimAt({centre.x + 200.0f, centre.y});
    f.Step();
    const PlayerControl* control = f.GetPlayer()->GetControl();
    const float d = control->aimPoint.x - centre.x;
    const float t = PlayerControl::InverseLerp(d, 100.0f, 300.0f);
    EXPECT_NEAR(t, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(camera->GetTargetZoom(), t * (0.5f - 1.0f) + 1.0f);
    EXPECT_NEAR(control->GetCameraOffset().x, t * 0.25f * d, 1e-3f);
    // Beyond ZoomEndRange: ZoomMax and the whole OffsetMax share of the aim vector.
    f.mouse = {1020.0f, 384.0f};
    f.Steps(3);
    const Tolm::Vec2 aim = control->aimPoint - f.Craft()->GetCenter();
    EXPECT_GT(aim.x, 300.0f);
    EXPECT_FLOAT_EQ(camera->GetTargetZoom(), 0.5f);
    EXPECT_FLOAT_EQ(control->GetCameraOffset().x, aim.x * 0.25f);
    EXPECT_FLOAT_EQ(control->GetCameraOffset().y, aim.y * 0.25f);
    // The camera's target is the craft's centre plus that lead.
    f.Step();
    const Tolm::Vec2 lead = f.Craft()->GetCenter() + control->GetCameraOffset();
    EXPECT_FLOAT_EQ(camera->GetTarget().x, lead.x);
    EXPECT_FLOAT_EQ(camera->GetTarget().y, lead.y);
}

TEST(PlayerFlight, InverseLerpOfEqualRangesIsAStepNotADivision) {
    EXPECT_EQ(PlayerControl::InverseLerp(-1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(PlayerControl::InverseLerp(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(PlayerControl::InverseLerp(50.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(PlayerControl::InverseLerp(150.0f, 100.0f, 300.0f), 0.25f);
    EXPECT_EQ(PlayerControl::InverseLerp(350.0f, 100.0f, 300.0f), 1.0f);
    EXPECT_EQ(PlayerControl::InverseLerp(50.0f, 100.0f, 300.0f), 0.0f);
}

// A player file whose "Camera" record is left empty: equal ranges and ZoomMax 0.
TEST(PlayerFlight, AnEmptyCameraRecordNeverDividesByZero) {
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Bare.xml"));
    f.mouse = {900.0f, 100.0f};
    f.Steps(5);
    CameraView* camera = f.h.GetWorld().GetPlayerCamera();
    EXPECT_EQ(camera->GetTargetZoom(), 0.0f);
    EXPECT_GE(camera->GetZoom(), 0.0f);
    const Tolm::Rect& v = camera->GetVisibleRect();
    for (float value : {v.x0, v.y0, v.x1, v.y1, camera->GetTransform().m00, camera->GetTransform().m20}) {
        EXPECT_TRUE(std::isfinite(value));
    }
    const Tolm::Vec2 aim = f.GetPlayer()->GetControl()->aimPoint;
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y));
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->GetCameraOffset().x, 0.0f);  // OffsetMax 0
}

}  // namespace

namespace {

// In full screen the clipped cursor can sit on the letterbox bars, outside the logical 1024 by 768.
TEST(PlayerFlight, ACursorOnTheLetterboxBarsAimsAtTheViewsEdge) {
    Flight f;
    ASSERT_TRUE(f.Start());
    f.Steps(2);
    const CameraView* camera = f.h.GetWorld().GetPlayerCamera();
    f.mouse = {-60.0f, 900.0f};
    EXPECT_EQ(f.GetPlayer()->GetPointer(), (Tolm::Vec2{0.0f, 768.0f}));
    f.Step();
    const Tolm::Vec2 edge = camera->ScreenToWorld(0.0f, 768.0f);
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->aimPoint.x, edge.x);
    EXPECT_FLOAT_EQ(f.GetPlayer()->GetControl()->aimPoint.y, edge.y);
}

}  // namespace
