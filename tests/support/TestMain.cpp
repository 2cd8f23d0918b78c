// Test entry: headless drivers unless the caller chose others, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No display and no sound card in CI; children inherit these too.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    setenv("VESKARO_SOURCE_DIR", VESKARO_SOURCE_DIR, 0);
    setenv("VESKARO_GAME_BINARY", VESKARO_GAME_BINARY, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
