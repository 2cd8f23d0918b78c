// The heap's large-page room: blocks made after it lie in memory the kernel may back with 2 MB pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "support/Sanitized.h"

namespace {

// Either sanitizer owns the allocator.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LARGE_PAGE_TEST_TSAN 1
#endif
#endif
#if defined(VESKARO_SANITIZED) || defined(__SANITIZE_THREAD__) || defined(LARGE_PAGE_TEST_TSAN)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool LargePagesOffered() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string mode;
    std::getline(in, mode);
    return !mode.empty() && mode.find("[never]") == std::string::npos;
}

// The "THPeligible" field of the mapping holding the address, or -1 when none holds it.
int LargePageEligible(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t lo = 0;
        uintptr_t hi = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> lo >> dash >> hi && dash == '-') {
            inside = at >= lo && at < hi;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0) {
            return std::stoi(line.substr(12));
        }
    }
    return -1;
}

}  // namespace

TEST(LargePageHeap, BlocksMadeAfterTheRoomReachLargePages) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizer's allocator has no heap to grow";
    }
    if (!LargePagesOffered()) {
        GTEST_SKIP() << "the kernel offers no transparent large pages";
    }
    platform::KeepLargeBlocksApart();
    ASSERT_TRUE(platform::ReserveLargePageHeap(32u << 20));
    // Cut from the room, which starts on a 4 KB page: its first 2 MB boundary is at most 2 MB in.
    std::vector<void*> blocks;
    bool reached = false;
    for (int i = 0; i < 16 && !reached; ++i) {
        blocks.push_back(std::malloc(256 * 1024));
        ASSERT_NE(blocks.back(), nullptr);
        reached = LargePageEligible(blocks.back()) == 1;
    }
    EXPECT_TRUE(reached);
    for (void* block : blocks) {
        std::free(block);
    }
}
