// Weak handles: cleared by their target's destruction, moved by relinking.
#include "engine/core/WeakHandle.h"

#include <gtest/gtest.h>

namespace {
// A target counts the handles linked to it, and the tests check that both sides stay in step
// whichever is relinked or destroyed first.
struct Target : Tolm::HandleTarget {
    int value = 7;
};
}  // namespace

TEST(WeakHandle, TargetDestroyedNullsEveryHandle) {
    Tolm::WeakHandle<Target> a, b;
    {
        // The inner scope ends the target's life while both handles live on.
        Target t;
        a.Link(&t);
        b.Link(&t);
        EXPECT_EQ(t.HandleCount(), 2u);
        EXPECT_EQ(a->value, 7);
    }
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
}

TEST(WeakHandle, RelinkMovesBetweenTargets) {
    Target first, second;
    Tolm::WeakHandle<Target> h;
    h.Unlink();  // unlinking a null handle does nothing
    h.Link(&first);
    // Linking again without Unlink must also take the handle off the first target, whose count
    // drops to 0.
    h.Link(&second);
    EXPECT_EQ(first.HandleCount(), 0u);
    EXPECT_EQ(second.HandleCount(), 1u);
    EXPECT_EQ(h.Get(), &second);
    h.Link(nullptr);
    EXPECT_EQ(second.HandleCount(), 0u);
    EXPECT_TRUE(h.IsNull());
}

TEST(WeakHandle, HandleDestroyedFirstLeavesTargetClean) {
    Target t;
    {
        Tolm::WeakHandle<Target> h(&t);
        EXPECT_EQ(t.HandleCount(), 1u);
    }
    EXPECT_EQ(t.HandleCount(), 0u);
    // Clearing is done after the handle is gone, so the target must no longer refer to it.
    t.Clear();
}
