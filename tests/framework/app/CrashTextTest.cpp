// The crash report's own printf: what it makes of the report's texts is what snprintf makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/app/CrashText.h"
#include "framework/app/Texts.h"

namespace {

using crashreport::FormatCrashText;

// Holds the crash report's own formatter to the behaviour of the C library's snprintf. The helper
// formats the same arguments with both and compares the text and the returned length, and the
// tests feed it single conversions and the report's real texts. Cutting, a zero size and a null
// string are checked against fixed results instead.
template <class... Args>
void ExpectLikeSnprintf(const char* format, Args... args) {
    char ours[256];
    char theirs[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    size_t n = FormatCrashText(ours, sizeof ours, format, args...);
    int m = std::snprintf(theirs, sizeof theirs, format, args...);
#pragma GCC diagnostic pop
    EXPECT_STREQ(ours, theirs) << format;
    EXPECT_EQ(n, static_cast<size_t>(m)) << format;
}

TEST(CrashText, ConversionsAsSnprintfMakesThem) {
    ExpectLikeSnprintf("plain %% text");
    // Covers padding on both sides and a sign that counts towards a zero-padded width: -7 becomes
    // "-0007". INT32_MIN is the value whose negation does not fit in an int.
    ExpectLikeSnprintf("%d|%5d|%-5d|%05d|%d", 42, -42, 7, -7, INT32_MIN);
    ExpectLikeSnprintf("%u %x %X %08x", 4000000000u, 0xC0000005u, 0xbeefu, 0x1fu);
    // Twelve significant hex digits padded to sixteen, then a zero, which must still print one
    // digit.
    ExpectLikeSnprintf("%016llx %llx %lu %zu", 0x7f0012345678ull, 0ull, 12ul, static_cast<size_t>(99));
    ExpectLikeSnprintf("[%s] [%8s] [%-8s]", "VESKARO", "ab", "cd");
    // The x after the second %p is ordinary text and must be copied through.
    ExpectLikeSnprintf("%p %px", reinterpret_cast<void*>(0x55d0c0ffee), reinterpret_cast<void*>(0xdead));
    ExpectLikeSnprintf("%p", static_cast<void*>(nullptr));
    ExpectLikeSnprintf("Crash/%04d_%02d_%02d_%02d_%02d_%02d", 2026, 1, 4, 0, 9, 59);
}

TEST(CrashText, TheReportTextsComeOutAsTheLogWouldHaveThem) {
    ExpectLikeSnprintf(apptext::BannerCrash, "VESKARO");
    ExpectLikeSnprintf(apptext::CrashCode, 0xC0000005u);
    ExpectLikeSnprintf(apptext::CrashAddress, reinterpret_cast<void*>(0x5566778899aaull));
    ExpectLikeSnprintf(apptext::CrashParameter, 1, 0x10ull);
    ExpectLikeSnprintf(apptext::CrashFrameNamed, 0x7fff00001234ull, "veskaro+0x1a2b main (Main.cpp:9)");
    ExpectLikeSnprintf(apptext::CrashModule, 0x7f0000000000ull, "/lib/x86_64-linux-gnu/libc.so.6");
}

TEST(CrashText, CutsToTheBufferAndAnswersTheWholeLength) {
    char out[8];
    // "abcdef-12345" has 12 characters. Eight bytes hold seven of them and the terminator, but the
    // answer is still the whole length.
    EXPECT_EQ(FormatCrashText(out, sizeof out, "%s-%d", "abcdef", 12345), 12u);
    EXPECT_STREQ(out, "abcdef-");
    char none[1] = {'x'};
    EXPECT_EQ(FormatCrashText(none, 0, "%d", 5), 1u);
    EXPECT_EQ(none[0], 'x');  // size 0 writes nothing
    // With one byte there is room for the terminator only, and the length needed is still 1.
    EXPECT_EQ(FormatCrashText(none, 1, "%d", 5), 1u);
    EXPECT_EQ(none[0], '\0');
    char text[32];
    const char* volatile missing = nullptr;  // unknown to the compiler's format check
    // Checked against a fixed text because the C standard does not define what snprintf does with
    // a null string.
    FormatCrashText(text, sizeof text, "%s", missing);
    EXPECT_STREQ(text, "(null)");
}

}  // namespace
