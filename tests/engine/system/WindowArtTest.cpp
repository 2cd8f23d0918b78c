// The window's icon and cursor from the images under Data/, and the images themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/system/Log.h"
#include "engine/system/Texts.h"
#include "engine/system/Window.h"
#include "platform/graphics/image.h"
#include "support/TempDir.h"

namespace {

// Creates a window inside a temporary folder with good, missing or broken art and compares the
// whole log, then loads the committed images and checks their sizes and alpha. Art gives the path
// of a committed image from the source folder fixed at build time, while the window looks for its
// art relative to the working directory. The first test therefore changes that directory, which
// the whole process shares, and has to change it back on each pass.
std::string Art(const char* name) {
    return std::string(VESKARO_SOURCE_DIR) + "/Data/" + name;
}

std::string Line(const char* format, const char* path) {
    char buffer[256];
    // Builds the expected line from the same format text the engine logs with, and adds the
    // newline the log puts after it.
    std::snprintf(buffer, sizeof buffer, format, path);
    return std::string(buffer) + "\n";
}

TEST(WindowArt, IconAndCursorComeFromDataOrAreLoggedMissing) {
    const struct {
        const char* what;
        bool copy;     // the committed images
        bool garbage;  // files that are no images
        bool failed;   // both lines expected
    } cases[] = {
        {"the committed art", true, false, false},
        {"no Data folder", false, false, true},
        {"files that are no images", false, true, true},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        std::filesystem::create_directory(dir / "Data");
        if (c.copy) {
            std::filesystem::copy_file(Art("Icon.png"), dir / "Data/Icon.png");
            std::filesystem::copy_file(Art("Cursor.png"), dir / "Data/Cursor.png");
        }
        if (c.garbage) {
            testsupport::WriteFileBytes(dir / "Data/Icon.png", "not a picture");
            testsupport::WriteFileBytes(dir / "Data/Cursor.png", "");
        }
        // Remembered because the window's "Data/" paths and the "Log.txt" below are both relative:
        // the folder entered here decides which art is found.
        std::string previous = std::filesystem::current_path();
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        Tolm::SetLogPath("Log.txt");
        {
            // The inner scope ends the window before the log is read and before the working
            // directory changes back.
            Tolm::Window window;
            Tolm::WindowDesc desc;
            desc.width = 1024.0f;
            desc.height = 768.0f;
            desc.icon = 100;
            desc.smallIcon = 101;
            desc.cursor = 102;
            // Expected in every case: missing or unreadable art costs two log lines but not the
            // window.
            EXPECT_TRUE(window.Create(desc)) << c.what;
        }
        std::string expected = std::string(Tolm::text::WindowCreateBegin) + "\n";
        if (c.failed) {
            // One line for the icon although both a normal and a small icon are asked for, then
            // one for the cursor, both between the begin and done lines.
            expected += Line(Tolm::text::WindowIconFailed, "Data/Icon.png");
            expected += Line(Tolm::text::WindowCursorFailed, "Data/Cursor.png");
        }
        expected += std::string(Tolm::text::WindowCreateDone) + "\n" + Tolm::text::Dash40Level1 + "\n";
        EXPECT_EQ(testsupport::ReadFileBytes("Log.txt"), expected) << c.what;
        // Leaves the folder before dir goes out of scope at the end of this pass.
        ASSERT_EQ(chdir(previous.c_str()), 0);
    }
    // Set again now that the working directory is back, since the same relative name meant a file
    // in the temporary folder before.
    Tolm::SetLogPath("Log.txt");
}

TEST(WindowArt, TheImagesHaveTheirSizesAndTheCursorItsCentredHotSpot) {
    platform::ArgbImage icon;
    ASSERT_TRUE(platform::LoadArgbImage(Art("Icon.png").c_str(), 0, &icon));
    EXPECT_EQ(icon.width, 64);
    EXPECT_EQ(icon.height, 64);
    EXPECT_EQ(icon.pixels[0] >> 24, 0u);  // round: the corners are clear
    // Row 32, column 32 of a 64-pixel-wide image is index 2080, in the middle. The shift leaves
    // only the alpha byte of the ARGB value.
    EXPECT_EQ(icon.pixels[32 * 64 + 32] >> 24, 255u);

    platform::ArgbImage cursor;
    ASSERT_TRUE(platform::LoadArgbImage(Art("Cursor.png").c_str(), 0, &cursor));
    // Asserted, because the lambda below takes 32 as the row length and would index wrongly in an
    // image of another size.
    ASSERT_EQ(cursor.width, 32);
    ASSERT_EQ(cursor.height, 32);
    auto alpha = [&](int x, int y) { return cursor.pixels[static_cast<size_t>(y * 32 + x)] >> 24; };
    // The hot spot is the image's centre pixel, and the crosshair is drawn around it.
    EXPECT_EQ(alpha(16, 16), 255u);
    // Compares pixels at equal distance on both sides of the centre: for d = 3 that is x = 13
    // against x = 19. Only equality is asked for, not that they are opaque.
    for (int d = 3; d <= 8; ++d) {
        EXPECT_EQ(alpha(16 - d, 16), alpha(16 + d, 16)) << d;
        EXPECT_EQ(alpha(16, 16 - d), alpha(16, 16 + d)) << d;
    }
    EXPECT_EQ(alpha(0, 0), 0u);
}

}  // namespace
