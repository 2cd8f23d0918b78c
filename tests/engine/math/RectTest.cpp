// Rect::ClampPoint: inside, each side, corners, and a rectangle shrunk past nothing.
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

TEST(RectClampPoint, Table) {
    struct Case {
        Tolm::Rect rect;
        Tolm::Vec2 in;
        Tolm::Vec2 out;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {10, 20}, {10, 20}},    // inside
        {{0, 0, 100, 50}, {-5, 20}, {0, 20}},     // left
        {{0, 0, 100, 50}, {150, 20}, {100, 20}},  // right
        {{0, 0, 100, 50}, {10, -1}, {10, 0}},     // top
        {{0, 0, 100, 50}, {10, 99}, {10, 50}},    // bottom
        {{0, 0, 100, 50}, {-9, 99}, {0, 50}},     // corner
        {{0, 0, 100, 50}, {100, 50}, {100, 50}},  // on the edge
        {{60, 30, 40, 20}, {0, 0}, {40, 20}},     // inverted: the far edges win
        {{60, 30, 40, 20}, {100, 100}, {40, 20}},
    };
    for (const Case& c : cases) {
        Tolm::Vec2 got = c.rect.ClampPoint(c.in);
        EXPECT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}
