// The player's craft flown from scripted control bits and the mouse through a whole world.
#include <gtest/gtest.h>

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
