// "SaveData.ndx": exact bytes, round trip, clamping, damage fallback, interrupted saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/system/FileReplace.h"
#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "frontend/savedata/SaveData.h"
#include "support/TempDir.h"

namespace {

// Gives each test its own folder, a fixed clock and a log inside that folder. Clock, log path and
// crash counter are set through free functions and outlive the test object, so whatever a test
// changes has to be put back in TearDown.
class SaveDataFileTest : public ::testing::Test {
protected:
    // Month, day, hour, minute and second all have one digit, so the expected "2025/02/03
    // 09:05:07" also checks the padding with zeros.
    void SetUp() override {
        Tolm::LocalTime t;
        t.year = 2025;
        t.month = 2;
        t.day = 3;
        t.hour = 9;
        t.minute = 5;
        t.second = 7;
        Tolm::SetLocalTimeOverride(&t);
        // The log goes into the test's folder so that tests can read it back and look for
        // messages.
        Tolm::SetLogPath((dir / "Log.txt").c_str());
    }
    // Runs even when an ASSERT ends the test early, so a crash count set by the interrupted save
    // test cannot reach the next test.
    void TearDown() override {
        Tolm::SetLocalTimeOverride(nullptr);
        Tolm::SetReplaceFileCrashAfter(-1);
        Tolm::SetLogPath("Log.txt");
    }
    // A new object on the same folder knows only what is on disk, like a restarted game. Tests use
    // it to check what was really saved.
    SaveData Fresh() {
        SaveData s;
        s.SetFolder(dir.Path());
        return s;
    }
    // ComputeMedals has to come before AddResult: it compares the grades with the old record and
    // fills in the medals, which AddResult then adds. In the other order the record would already
    // hold the new grades and nothing would be gained. The hit grade is not set, and the sortie
    // always counts as cleared.
    static void Play(SaveData& s, const char* mission, int fuel, int life, int achieve) {
        MissionResult r;
        r.evaluation.fuelGrade = fuel;
        r.evaluation.lifeGrade = life;
        r.evaluation.achievement = achieve;
        r.cleared = true;
        s.ComputeMedals(r, mission);
        s.AddResult(mission, r);
    }
    std::string File() const { return testsupport::ReadFileBytes(dir / "SaveData.ndx"); }

    testsupport::TempDir dir;
};

// The file for one clear of Msn01 with fuel 2, life 1 and achievement 3, hence 2 + 1 + 0 + 3 = 6
// medals. Lines end in \r\n, empty slots are still written as "", and SelectMission stands on a
// second line of its block. A change to spacing or order in the writer breaks this comparison.
const char kGolden[] =
    "{SaveData SortieCount = \"1\" DefeatCount = \"0\" FrameCount = \"0\" MedalNum = \"6\" MedalTotal = \"6\" "
    "AllClear = \"false\" Ending = \"false\" LastDateTime = \"2025/02/03 09:05:07\"\r\n"
    "\t SelectMission = \"Data/Mission/Msn01.ndx\" }\r\n"
    "{Customize Main = \"Data/Weapon/Gun.ndx\" Side = \"\" Pod = \"\" Slot1 = \"\" Slot2 = \"\" }\r\n"
    "{Mission\r\n"
    "\t{Msn01 FuelLevel = \"2\" LifeLevel = \"1\" HitLevel = \"0\" AchieveLevel = \"3\" Perfect = \"false\" "
    "Clear = \"1\" }\r\n"
    "}\r\n"
    "{Technology\r\n"
    "\t{Metal Level = \"1\" }\r\n"
    "}\r\n";

}  // namespace

TEST_F(SaveDataFileTest, WritesTheExactFile) {
    SaveData s = Fresh();
    Play(s, "Msn01", 2, 1, 3);
    s.RaiseTechLevel("Metal");
    CustomizeSlots slots;
    slots.main = "Data/Weapon/Gun.ndx";
    s.SetCustomize(slots);
    s.SetSelectMission("Data/Mission/Msn01.ndx");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(File(), kGolden);
    // Save also updates the date in the object itself, not just in the file.
    EXPECT_EQ(s.GetLastDateTime(), "2025/02/03 09:05:07");
}

TEST_F(SaveDataFileTest, ReadsBackWhatItWrote) {
    testsupport::WriteFileBytes(dir / "SaveData.ndx", kGolden);
    SaveData s = Fresh();
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetSortieCount(), 1);
    EXPECT_EQ(s.GetMedalNum(), 6);
    EXPECT_EQ(s.GetSelectMission(), "Data/Mission/Msn01.ndx");
    EXPECT_EQ(s.GetCustomize().main, "Data/Weapon/Gun.ndx");
    ASSERT_NE(s.GetMissions().Find("Msn01"), nullptr);
    EXPECT_EQ(s.GetMissions().Find("Msn01")->achieveLevel, 3);
    EXPECT_EQ(s.GetTechLevel("Metal"), 1);
    // Saving again writes a new date, so the bytes can match only because the clock is fixed to
    // the time in the golden text.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(File(), kGolden);
}

// An empty block is written on one line, unlike a filled one. It has to be there and to load
// again, since a new game is saved this way.
TEST_F(SaveDataFileTest, EmptyMapsWriteEmptyBlocks) {
    SaveData s = Fresh();
    ASSERT_TRUE(s.Save());
    EXPECT_NE(File().find("{Mission }\r\n{Technology }\r\n"), std::string::npos);
    SaveData back = Fresh();
    ASSERT_TRUE(back.Load());
    EXPECT_FALSE(back.HasProgress());
}

// Numbers are brought into range instead of failing the load: fuel 7 becomes 2, achievement 9
// becomes 4, negative values and the text "x" become 0, and 99999999999, too large for 32 bits,
// becomes kCap. The second M1 block has fuel 1, but the first one stays, so the result is 2.
// Counters left out of the file, such as DefeatCount, do no harm.
TEST_F(SaveDataFileTest, OutOfRangeValuesAreClampedAndFirstDuplicateStays) {
    testsupport::WriteFileBytes(dir / "SaveData.ndx",
                                "{SaveData SortieCount = \"-5\" MedalNum = \"-1\" MedalTotal = \"99999999999\" "
                                "AllClear = \"TRUE\" }\r\n"
                                "{Mission {M1 FuelLevel = \"7\" LifeLevel = \"-1\" HitLevel = \"x\" "
                                "AchieveLevel = \"9\" Clear = \"3\" } {M1 FuelLevel = \"1\" } }\r\n"
                                "{Technology {Metal Level = \"-2\" } }\r\n");
    SaveData s = Fresh();
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetSortieCount(), 0);
    EXPECT_EQ(s.GetMedalNum(), 0);
    EXPECT_EQ(s.GetMedalTotal(), SaveData::kCap);
    EXPECT_TRUE(s.IsAllClear());
    const MissionRecord* r = s.GetMissions().Find("M1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fuelLevel, 2);
    EXPECT_EQ(r->lifeLevel, 0);
    EXPECT_EQ(r->hitLevel, 0);
    EXPECT_EQ(r->achieveLevel, 4);
    EXPECT_EQ(r->clear, 3);
    EXPECT_EQ(s.GetTechLevel("Metal"), 0);
}

TEST_F(SaveDataFileTest, MissingFileLeavesTheResetValues) {
    SaveData s = Fresh();
    // Set before the load to show that a failed load leaves the object's values alone.
    s.SetSelectMission("kept");
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(s.GetLastDateTime(), "0000/00/00 00:00:00");
    EXPECT_EQ(s.GetSelectMission(), "kept");
    EXPECT_FALSE(s.HasProgress());
}

TEST_F(SaveDataFileTest, DamagedFileFallsBackToTheBackup) {
    SaveData s = Fresh();
    Play(s, "Msn01", 2, 1, 3);
    ASSERT_TRUE(s.Save());
    Play(s, "Msn02", 1, 1, 1);
    ASSERT_TRUE(s.Save());  // the first save is now the backup
    const std::string whole = File();
    // Half a file, an empty one, plain text, and one that lacks only its first block. The last is
    // well formed in what remains, so a load must also insist on the SaveData block.
    const std::string cuts[] = {whole.substr(0, whole.size() / 2), "", "garbage", whole.substr(whole.find("{Mission"))};
    for (const std::string& cut : cuts) {
        testsupport::WriteFileBytes(dir / "SaveData.ndx", cut);
        SaveData back = Fresh();
        ASSERT_TRUE(back.Load()) << cut.size();
        EXPECT_NE(back.GetMissions().Find("Msn01"), nullptr);
        // The backup is one save older, so the second mission is missing. Finding it would mean
        // the damaged file had been used.
        EXPECT_EQ(back.GetMissions().Find("Msn02"), nullptr);
        // A save now must not make the damaged file the backup.
        ASSERT_TRUE(back.Save());
        SaveData again = Fresh();
        // The main file is damaged a second time so that this load must use the backup. It
        // succeeds only if the save just before left the good backup in place.
        testsupport::WriteFileBytes(dir / "SaveData.ndx", "damaged");
        ASSERT_TRUE(again.Load());
        EXPECT_NE(again.GetMissions().Find("Msn01"), nullptr);
        // Puts the whole file back so that each cut starts from the same main file.
        testsupport::WriteFileBytes(dir / "SaveData.ndx", whole);
    }
    std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
    EXPECT_NE(log.find("\x81\x7E"), std::string::npos);  // a "×" line
}

TEST_F(SaveDataFileTest, InterruptedSaveNeverLosesProgress) {
    // The old progress is on disk (with a backup); a save of the new one dies
    // after every possible number of steps. Loading must give old or new.
    SaveData seed = Fresh();
    Play(seed, "Old", 1, 1, 1);
    ASSERT_TRUE(seed.Save());
    // The second save turns the first into the backup, so both files hold "Old" before the first
    // interruption.
    ASSERT_TRUE(seed.Save());
    const std::string oldFile = File();
    const std::string oldBackup = testsupport::ReadFileBytes(dir / "SaveData.ndx.bak");

    // The range must reach from a save that stops at once to one that gets through. The new file
    // is longer than the old one by a mission, so the old size alone would not do.
    long long steps = static_cast<long long>(oldFile.size()) + 200;
    int sawOld = 0, sawNew = 0;
    for (long long k = 0; k <= steps; ++k) {
        // Removes what the last interrupted save left behind, so that each round starts from the
        // same two files. The log stays because it is still in use.
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            if (e.path().filename() != "Log.txt") {
                std::filesystem::remove(e.path());
            }
        }
        testsupport::WriteFileBytes(dir / "SaveData.ndx", oldFile);
        testsupport::WriteFileBytes(dir / "SaveData.ndx.bak", oldBackup);
        SaveData s = Fresh();
        ASSERT_TRUE(s.Load());
        Play(s, "New", 2, 2, 4);
        // The result of this save is ignored, since it may fail or succeed depending on k. The
        // counter is switched off right after it so that nothing else is interrupted.
        Tolm::SetReplaceFileCrashAfter(k);
        s.Save();
        Tolm::SetReplaceFileCrashAfter(-1);

        SaveData back = Fresh();
        ASSERT_TRUE(back.Load()) << "after " << k << " steps";
        // "Old" must be there in both outcomes, because the new progress was played on top of the
        // loaded old one.
        ASSERT_NE(back.GetMissions().Find("Old"), nullptr) << "after " << k << " steps";
        bool isNew = back.GetMissions().Find("New") != nullptr;
        (isNew ? sawNew : sawOld)++;
    }
    // Both outcomes must have occurred; otherwise the loop would have tested only saves that
    // failed or only saves that finished.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

// Keys are written to the file without quotes, so a space, "=", a quote or a brace would break its
// structure, and an empty key would leave no name. The last one ends in the first byte of a
// two-byte character whose second byte is cut off.
TEST_F(SaveDataFileTest, KeysThatCannotBeNamesAreRefused) {
    const char* bad[] = {"a b", "x=y", "q\"", "{", "", "1234567\x83"};
    for (const char* key : bad) {
        EXPECT_FALSE(SaveData::IsWritableKey(Tolm::NameKey::FromString(key))) << key;
        SaveData s = Fresh();
        Play(s, key, 1, 1, 1);
        // A result under such a key is dropped without an error, and the save still counts as
        // having no progress.
        EXPECT_FALSE(s.HasProgress()) << key;
    }
    EXPECT_TRUE(SaveData::IsWritableKey("Msn01"));
    // Whole two-byte characters are fine, even though the byte 0x5C inside is a backslash in
    // ASCII. The check has to go by characters, not single bytes.
    EXPECT_TRUE(SaveData::IsWritableKey("\x83\x5C\x83\x74"));
}

// Unreadable is treated differently from damaged: a damaged file may be replaced, but one that
// cannot be read may still hold good progress, so saving is refused.
TEST_F(SaveDataFileTest, UnreadableFileIsNeverSavedOver) {
    SaveData s = Fresh();
    Play(s, "Msn01", 2, 1, 3);
    ASSERT_TRUE(s.Save());
    ASSERT_TRUE(s.Save());  // a backup of the same progress
    // A folder of that name stands for a file that cannot be read (CI runs as root).
    std::filesystem::rename(dir / "SaveData.ndx", dir / "Kept.ndx");
    // Opening or reading a folder as a file fails for root too, whereas permission bits would not
    // stop root.
    std::filesystem::create_directory(dir / "SaveData.ndx");

    SaveData back = Fresh();
    EXPECT_TRUE(back.Load());  // from the backup
    EXPECT_NE(back.GetMissions().Find("Msn01"), nullptr);
    std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
    EXPECT_NE(log.find("\x81\x7E"), std::string::npos);  // a "×" line with the reason
    EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    // Loading from the backup worked, yet the save is still refused; a successful Load does not
    // promise that Save will succeed.
    EXPECT_FALSE(back.Save());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "SaveData.ndx"));

    // Without a backup too: a new game, but still nothing written over it.
    std::filesystem::remove(dir / "SaveData.ndx.bak");
    SaveData none = Fresh();
    EXPECT_FALSE(none.Load());
    EXPECT_FALSE(none.HasProgress());
    // This looks like a new game, but unlike with a file that is simply missing, the save must
    // fail.
    EXPECT_FALSE(none.Save());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "SaveData.ndx"));
    log = testsupport::ReadFileBytes(dir / "Log.txt");
    EXPECT_NE(log.find("SaveData.ndx.bak"), std::string::npos) << log;  // the missing backup is named
}

// A rename over a file needs write permission on the folder, not on the file, so a read-only file
// is not protected by itself. Save has to refuse, leave the bytes as they were and log it.
TEST_F(SaveDataFileTest, ReadOnlyFileIsKept) {
    SaveData s = Fresh();
    Play(s, "Msn01", 2, 1, 3);
    ASSERT_TRUE(s.Save());
    const std::string before = File();
    std::filesystem::permissions(dir / "SaveData.ndx", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    SaveData back = Fresh();
    ASSERT_TRUE(back.Load());
    Play(back, "Msn02", 1, 1, 1);
    EXPECT_FALSE(back.Save());
    EXPECT_EQ(File(), before);
    EXPECT_NE(testsupport::ReadFileBytes(dir / "Log.txt").find("\x81\x7E"), std::string::npos);
}

TEST_F(SaveDataFileTest, AFailedBackupLinkIsLoggedAndTheSaveGoesOn) {
    SaveData s = Fresh();
    Play(s, "Msn01", 2, 1, 3);
    ASSERT_TRUE(s.Save());
    // A folder where the backup goes: it can neither be removed nor linked over.
    std::filesystem::create_directories(std::filesystem::path(dir / "SaveData.ndx.bak") / "x");
    // Played after the backup's place is blocked, so finding Msn02 later shows that the main file
    // was still replaced. Losing the backup is logged but does not cost the player the new
    // progress.
    Play(s, "Msn02", 1, 1, 1);
    EXPECT_TRUE(s.Save());
    SaveData back = Fresh();
    ASSERT_TRUE(back.Load());
    EXPECT_NE(back.GetMissions().Find("Msn02"), nullptr);
    EXPECT_NE(testsupport::ReadFileBytes(dir / "Log.txt").find("SaveData.ndx.bak"), std::string::npos);
}
