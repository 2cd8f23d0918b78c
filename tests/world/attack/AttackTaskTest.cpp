// The attack task in a started mission: it stands at id 9, takes the map's field, and its generator starts
// afresh with every world.
#include <gtest/gtest.h>

#include "world/attack/AttackManager.h"
#include "world/support/WorldHarness.h"

namespace {

using worldtest::WorldHarness;

TEST(AttackTask, AStartedMissionRunsTheAttackTaskSeededAfresh) {
    uint32_t first = 0;
    for (int run = 0; run < 2; ++run) {
        WorldHarness h("basic");
        ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
        AttackManager* attacks = h.GetWorld().FindTask<AttackManager>();
        ASSERT_NE(attacks, nullptr);
        EXPECT_EQ(h.GetWorld().FindTask(kTaskAttack), attacks);
        h.Steps(3);
        EXPECT_EQ(attacks->GetFieldRect(), h.GetWorld().GetFieldRect());
        const uint32_t draw = attacks->GetRand().Next();
        if (run == 0) {
            first = draw;
        } else {
            EXPECT_EQ(draw, first);
        }
    }
}

}  // namespace
