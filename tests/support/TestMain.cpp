// Test entry: headless drivers unless the caller chose others, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESKARO_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VESKARO_LEAK_CHECK 1
#endif

#ifdef VESKARO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    // No display, no sound card and no devices in CI: every service takes its headless
    // backend; children inherit this too.
    setenv(platform::kBackendVariable, "headless", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    setenv("VESKARO_SOURCE_DIR", VESKARO_SOURCE_DIR, 0);
    setenv("VESKARO_GAME_BINARY", VESKARO_GAME_BINARY, 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef VESKARO_LEAK_CHECK
    // Look for leaks while the GL driver's worker threads sit idle: at exit
    // they are torn down under the checker, whose tracer then reads a dying
    // thread's TLS and crashes now and then.
    __lsan_do_leak_check();
#endif
    return result;
}
