// Reading the technology file: sections, duplicate keys, missing file.
#include <gtest/gtest.h>

#include <climits>

#include "engine/system/Log.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"
#include "support/TempDir.h"

// Writes small technology files to a temporary folder, loads them into a TechnologyTable and
// checks what the table answers. Param gives the maximum levels and costs, Unlock the items and
// their conditions. Levels come from the SaveData passed to the table, so with an empty save they
// start at 0; the save is declared first because it must outlive the table.
TEST(TechnologyFile, ReadsParamsAndUnlocks) {
    testsupport::TempDir dir;
    std::string path = dir / "Technology.ndx";
    testsupport::WriteFileBytes(
        path,
        "{Param\r\n"
        "\t{Metal MaxLevel = \"3\" {Level Medal = \"10\" } {Level Medal = \"20\" } }\r\n"
        "\t{Metal MaxLevel = \"9\" }\r\n"
        "\t{Electronics MaxLevel = \"1\" {Level Medal = \"4\" } }\r\n"
        "}\r\n"
        "{Unlock\r\n"
        "\t{A Type = \"Weapon\" Name = \"Vulcan\" {Condition Name = \"Metal\" Level = \"1\" } }\r\n"
        "\t{B Type = \"Equip\" Name = \"Armor\" Hide = \"TRUE\" }\r\n"
        "}\r\n");
    SaveData save;
    TechnologyTable table(save);
    ASSERT_TRUE(table.Load(path.c_str()));
    EXPECT_EQ(table.GetMaxLevel("Metal"), 3);  // the first definition counts
    // Costs are indexed by the current level, from 0: 10 leads to level 1, 20 to level 2.
    EXPECT_EQ(table.GetCost("Metal", 1), 20);
    EXPECT_EQ(table.GetCost("Metal", 2), 0);      // fewer costs than levels
    EXPECT_EQ(table.GetMaxLevel("Electron"), 1);  // node names cut to 8 characters
    EXPECT_FALSE(table.IsUnlocked("Weapon", "Vulcan"));
    std::vector<TechUnlock> out;
    table.LevelUp("Metal", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name.ToString(), "Vulcan");
    EXPECT_EQ(out[0].GetConditionLevel("Metal", -1), 1);
    // Chem is not among the conditions, so the fallback comes back.
    EXPECT_EQ(out[0].GetConditionLevel("Chem", -1), -1);
    EXPECT_TRUE(table.IsUnlocked("Weapon", "Vulcan"));
    // Armor has no conditions, but Hide keeps it locked without the all clear.
    EXPECT_FALSE(table.IsUnlocked("Equip", "Armor"));
}

// Numbers past the int range saturate rather than wrap round to small ones.
TEST(TechnologyFile, NumbersBeyondTheIntRangeSaturate) {
    testsupport::TempDir dir;
    std::string path = dir / "Technology.ndx";
    // Cut to 32 bits, 4294967297 (2^32 + 1) would become 1 and its negative -1.
    testsupport::WriteFileBytes(path,
                                "{Param\r\n"
                                "\t{Metal MaxLevel = \"4294967297\" {Level Medal = \"-4294967297\" } }\r\n"
                                "}\r\n");
    SaveData save;
    TechnologyTable table(save);
    ASSERT_TRUE(table.Load(path.c_str()));
    EXPECT_EQ(table.GetMaxLevel("Metal"), INT_MAX);
    EXPECT_EQ(table.GetCost("Metal", 0), INT_MIN);
}

TEST(TechnologyFile, MissingFileLogsAndUnlocksNothing) {
    testsupport::TempDir dir;
    // The log path outlasts the test, so it is set back at the end.
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    SaveData save;
    TechnologyTable table(save);
    EXPECT_FALSE(table.Load((dir / "None.ndx").c_str()));
    EXPECT_EQ(table.GetMaxLevel("Metal"), 0);
    EXPECT_NE(testsupport::ReadFileBytes(dir / "Log.txt").find("\x81\x7E"), std::string::npos);
    Tolm::SetLogPath("Log.txt");
}
