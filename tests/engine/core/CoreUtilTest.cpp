// BaseName, name tables, PointInRect, Shift-JIS cutting and file path resolution.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/BaseName.h"
#include "engine/core/FilePath.h"
#include "engine/core/NameTable.h"
#include "engine/core/ShiftJis.h"
#include "support/TempDir.h"

// Small text, name and geometry helpers are called with fixed inputs and compared with exact
// results; one path test also builds a real folder to resolve names against. Japanese text is
// written as raw Shift-JIS bytes, because the second byte of a character can equal a backslash
// (5C) or an ASCII letter. Splitting, cutting and case folding must therefore go by character, not
// by byte.
TEST(BaseName, Cases) {
    struct Case {
        const char* path;
        const char* base;
    };
    // The name runs from the last separator, either slash, to the last dot after it:
    // "Shot.big.wav" loses just ".wav", and the dot in the folder "Map.d" cuts nothing.
    const Case cases[] = {
        {"Data/Menu/Title.ndx", "Title"},
        {"Data\\Sound\\Shot.big.wav", "Shot.big"},
        {"Data/.ndx", ""},
        {"Data/Map.d/Field", "Field"},
        {"Plain", "Plain"},
        {"Data/File.", "File"},
        {"", ""},
        // ソ is 83 5C: its trail byte is no separator.
        {"Data/\x83\x5C\x83\x74\x83\x67.ndx", "\x83\x5C\x83\x74\x83\x67"},
    };
    // The caller's buffer and the std::string overload must agree on every case.
    for (const Case& c : cases) {
        char out[Tolm::kBaseNameSize];
        EXPECT_STREQ(Tolm::BaseName(out, c.path), c.base) << c.path;
        EXPECT_EQ(Tolm::BaseName(std::string(c.path)), c.base) << c.path;
    }
}

TEST(BaseName, OverlongPathIsCutNotOverrun) {
    // With no separator or dot, all 1000 letters belong to the base name, so the length limit
    // alone decides the result.
    std::string path(1000, 'a');
    char out[Tolm::kBaseNameSize];
    EXPECT_EQ(std::string(Tolm::BaseName(out, path.c_str())).size(), 255u);
}

TEST(NameTable, FindsIgnoringCaseElseDefault) {
    const char* const table[] = {"None", "Add", "Sub"};
    EXPECT_EQ(Tolm::FindNameIndex("add", table, 3, -1), 1);
    EXPECT_EQ(Tolm::FindNameIndex("SUB", table, 3, -1), 2);
    EXPECT_EQ(Tolm::FindNameIndex("Mul", table, 3, -1), -1);
    // The last argument is what comes back when nothing matches; a null name counts as no match.
    EXPECT_EQ(Tolm::FindNameIndex(nullptr, table, 3, 7), 7);
    // Unlike the text table above, a table of keys is matched with case: "pod" does not find
    // "Pod".
    const Tolm::NameKey keys[] = {"Main", "Side", "Pod"};
    EXPECT_EQ(Tolm::FindNameKeyIndex("Pod", keys, 3, -1), 2);
    EXPECT_EQ(Tolm::FindNameKeyIndex("pod", keys, 3, -1), -1);
}

TEST(NameTable, PointInRectEdgesInside) {
    // The four corners and one inner point: the right and bottom borders belong to the rectangle
    // too.
    const float pts[][2] = {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {5, 2}};
    for (const auto& p : pts) {
        EXPECT_TRUE(Tolm::PointInRect(0, 0, 10, 5, p[0], p[1]));
    }
    EXPECT_FALSE(Tolm::PointInRect(0, 0, 10, 5, 10.001f, 2));
    EXPECT_FALSE(Tolm::PointInRect(0, 0, 10, 5, 5, -0.001f));
}

TEST(ShiftJis, CutNeverSplitsACharacter) {
    const char text[] = "a\x83\x5C\x83\x74";  // a ソ フ
    // Characters start at bytes 0, 1 and 3. A limit of 4 falls inside フ and moves back to 3, a
    // limit of 2 falls inside ソ and moves back to 1, and 3 is already a boundary.
    EXPECT_EQ(Tolm::SjisSafeCut(text, 5, 5), 5u);
    EXPECT_EQ(Tolm::SjisSafeCut(text, 5, 4), 3u);
    EXPECT_EQ(Tolm::SjisSafeCut(text, 5, 2), 1u);
    EXPECT_EQ(Tolm::SjisSafeCut(text, 5, 3), 3u);
}

TEST(ShiftJis, CaseBlindCompareLeavesTrailBytes) {
    EXPECT_TRUE(Tolm::SjisEqualsNoCase("Param", "PARAM"));
    // ア (83 41) and チ (83 61): trail bytes differ only by ASCII case.
    EXPECT_FALSE(Tolm::SjisEqualsNoCase("\x83\x41", "\x83\x61"));
    EXPECT_FALSE(Tolm::SjisEqualsNoCase("Par", "Param"));
}

TEST(FilePath, WindowsPathsAndLetterCaseResolve) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Data/Menu");
    testsupport::WriteFileBytes(dir / "Data/Menu/Title.ndx", "x");
    // Separators and letter case both differ from the names on disk, so the result has to come
    // from matching each part against the real folders.
    std::string windowsPath = dir.Path() + "\\data\\MENU\\title.NDX";
    EXPECT_EQ(Tolm::NativePath(windowsPath.c_str()), dir / "Data/Menu/Title.ndx");
    FILE* f = Tolm::OpenFile(windowsPath.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A file that does not exist keeps its own name, for writing.
    EXPECT_EQ(Tolm::NativePath((dir.Path() + "/data/New.ndx").c_str()), dir / "Data/New.ndx");
}

TEST(FilePath, ShiftJisNamesBecomeUtf8) {
    EXPECT_EQ(Tolm::SjisToUtf8("\x83\x5C\x83\x74\x83\x67"), "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88");
    EXPECT_EQ(Tolm::Utf8ToSjis("\xE3\x82\xBD"), "\x83\x5C");
    // The first backslash is a separator and becomes a slash; the 5C after 83 is half of ソ and
    // must survive until the conversion.
    EXPECT_EQ(Tolm::NativePath("Data\\\x83\x5C.ndx"), "Data/\xE3\x82\xBD.ndx");
}
