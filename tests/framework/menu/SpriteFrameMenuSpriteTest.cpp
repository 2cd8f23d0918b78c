// A menu sprite over a real sprite frame: what the HUD and menus read of it.
#include <gtest/gtest.h>

#include "framework/menu/SpriteFrameMenuSprite.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

using Tolm::NameKey;

// Builds a sprite from frame text held in memory, plays animes on it and reads back the key of the
// current one. The key is zero before the first Play and after a Play that finds no such name;
// running out of frames does not clear it.
TEST(SpriteFrameMenuSprite, AnswersTheNameOfTheAnimeItPlays) {
    auto file = sftest::FileFromText(
        "<Bone><Bone Name=\"Gauge\" /></Bone><Anime><Anime Name=\"Low\" End=\"2\" />"
        "<Anime Name=\"Full\" End=\"1\" Loop=\"true\" /></Anime>");
    SpriteFrameMenuSprite sprite(file.get(), Tolm::kIdentityMatrix);
    MenuSprite& menuSprite = sprite;
    EXPECT_TRUE(menuSprite.GetAnimeName().IsZero());
    menuSprite.Play("Low", 0);
    EXPECT_EQ(menuSprite.GetAnimeName(), NameKey("Low"));
    // Low has no Loop and ends at 2, so three updates from the start finish it.
    for (int i = 0; i < 3; ++i) {
        menuSprite.Update(nullptr);
    }
    EXPECT_TRUE(menuSprite.IsAnimeFinished());
    EXPECT_EQ(menuSprite.GetAnimeName(), NameKey("Low"));  // finished, still the current one
    menuSprite.Play("Full", 4);
    EXPECT_EQ(menuSprite.GetAnimeName(), NameKey("Full"));
    menuSprite.Play("Missing", 0);
    EXPECT_TRUE(menuSprite.GetAnimeName().IsZero());
}

TEST(SpriteFrameMenuSprite, AFileWithoutAnimesHasNoAnimeName) {
    auto file = sftest::FileFromText("<Bone><Bone Name=\"Gauge\" /></Bone>");
    SpriteFrameMenuSprite sprite(file.get(), Tolm::kIdentityMatrix);
    // With no anime list to search, Play must still be harmless.
    sprite.Play("Low", 0);
    EXPECT_TRUE(sprite.GetAnimeName().IsZero());
}

}  // namespace
