// Medals and result merging: first clear, repeats, improvements, game over, perfect, caps.
#include <gtest/gtest.h>

#include "frontend/savedata/SaveData.h"

namespace {

// Each result carries 3 defeats and 600 frames, so the totals checked later are simply multiples
// of the number of sorties.
MissionResult Result(int fuel, int life, int hit, int achieve, bool cleared, bool perfect = false) {
    MissionResult r;
    r.evaluation.fuelGrade = fuel;
    r.evaluation.lifeGrade = life;
    r.evaluation.hitGrade = hit;
    r.evaluation.achievement = achieve;
    r.evaluation.perfect = perfect;
    r.evaluation.defeats = 3;
    r.evaluation.frames = 600;
    r.cleared = cleared;
    return r;
}

}  // namespace

// Each grade pays only the amount by which it beats the best so far; a lower grade pays nothing
// and takes nothing away. In the fourth step life rises from 1 to 2 and achievement from 3 to 4,
// which gives 2 medals, while fuel 0 and hit 0 leave the best of 2 alone. Clearing is not required
// for this.
TEST(SaveDataRules, MedalsPayOnlyForImprovement) {
    struct Step {
        MissionResult result;
        int medals;  // gained by this sortie
        int medalNum;
        int clearCount;
    };
    const Step steps[] = {
        {Result(2, 1, 0, 3, true), 6, 6, 1},    // first clear: 2 + 1 + 0 + 3
        {Result(2, 1, 0, 3, true), 0, 6, 2},    // the same again
        {Result(2, 1, 2, 3, true), 2, 8, 3},    // hit grade improves
        {Result(0, 2, 0, 4, false), 2, 10, 3},  // game over still improves, no clear
        {Result(2, 2, 2, 4, true), 0, 10, 4},   // nothing left to gain
    };
    SaveData save;
    int sortie = 0;
    for (const Step& s : steps) {
        // A copy, because ComputeMedals writes the medals into the result and the steps are const.
        MissionResult r = s.result;
        save.ComputeMedals(r, "Msn01");
        EXPECT_EQ(r.totalMedals, s.medals) << "sortie " << sortie;
        EXPECT_EQ(r.totalMedals, r.achieveMedals + r.fuelMedals + r.lifeMedals + r.hitMedals);
        save.AddResult("Msn01", r);
        // Counted up between the checks, so the message above numbers sorties from 0 and those
        // below from 1.
        ++sortie;
        EXPECT_EQ(save.GetMedalNum(), s.medalNum) << "sortie " << sortie;
        // The two counters are equal here because no medals are spent.
        EXPECT_EQ(save.GetMedalTotal(), s.medalNum);
        ASSERT_NE(save.GetMissions().Find("Msn01"), nullptr);
        EXPECT_EQ(save.GetMissions().Find("Msn01")->clear, s.clearCount) << "sortie " << sortie;
    }
    // The game over counts too: 5 sorties, 5 x 3 defeats and 5 x 600 frames.
    EXPECT_EQ(save.GetSortieCount(), 5);
    EXPECT_EQ(save.GetDefeatCount(), 15);
    EXPECT_EQ(save.GetFrameCount(), 3000);
    // The best grades come from different sorties: fuel from the first, hit from the third, life
    // and achievement from the game over.
    const MissionRecord& best = *save.GetMissions().Find("Msn01");
    EXPECT_EQ(best.fuelLevel, 2);
    EXPECT_EQ(best.lifeLevel, 2);
    EXPECT_EQ(best.hitLevel, 2);
    EXPECT_EQ(best.achieveLevel, 4);
}

// The record exists with a clear count of 0, so finding a record does not mean the mission was
// cleared.
TEST(SaveDataRules, FirstGameOverCreatesRecordWithoutClear) {
    SaveData save;
    MissionResult r = Result(0, 0, 0, 1, false);
    save.ComputeMedals(r, "Tutorial");
    save.AddResult("Tutorial", r);
    const MissionRecord* record = save.GetMissions().Find("Tutorial");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->clear, 0);
    EXPECT_EQ(record->achieveLevel, 1);
    EXPECT_EQ(save.GetSortieCount(), 1);
    EXPECT_TRUE(save.HasProgress());
}

TEST(SaveDataRules, PerfectStaysOnceSet) {
    SaveData save;
    save.AddResult("M", Result(2, 2, 2, 4, true, true));
    save.AddResult("M", Result(0, 0, 0, 0, true, false));
    EXPECT_TRUE(save.GetMissions().Find("M")->perfect);
}

// The sum stops at the cap instead of passing it: kCap - 5 plus 10 gives kCap, while kCap - 10
// plus 9 stays at kCap - 1.
TEST(SaveDataRules, CountersStopAtTheCap) {
    struct Case {
        int start;  // medals gained before, in tens below the cap
        int gained;
        int expected;
    };
    const Case cases[] = {
        {SaveData::kCap - 10, 10, SaveData::kCap},
        {SaveData::kCap - 10, 9, SaveData::kCap - 1},
        {SaveData::kCap - 5, 10, SaveData::kCap},
        {SaveData::kCap, 10, SaveData::kCap},
    };
    for (const Case& c : cases) {
        // The first result brings the counter to its start value, the second adds to it. The
        // medals are set by hand, without ComputeMedals, since grades could never yield so many at
        // once.
        SaveData save;
        MissionResult first;
        first.totalMedals = c.start;
        save.AddResult("A", first);
        MissionResult second;
        second.totalMedals = c.gained;
        save.AddResult("A", second);
        EXPECT_EQ(save.GetMedalNum(), c.expected) << c.start << " + " << c.gained;
        EXPECT_EQ(save.GetMedalTotal(), c.expected);
    }
}

TEST(SaveDataRules, AllClearTakesTheEndingFlagOnce) {
    SaveData save;
    MissionResult last = Result(1, 1, 1, 4, true);
    last.goToEnding = true;
    save.AddResult("Final", last);
    EXPECT_TRUE(save.IsAllClear());
    // A later game over without the ending flag must not take back the all clear.
    save.AddResult("Final", Result(0, 0, 0, 0, false));
    EXPECT_TRUE(save.IsAllClear());
}

TEST(SaveDataRules, TechnologyLevelsStartAtZero) {
    SaveData save;
    EXPECT_EQ(save.GetTechLevel("Metal"), 0);
    save.RaiseTechLevel("Metal");
    save.RaiseTechLevel("Metal");
    EXPECT_EQ(save.GetTechLevel("Metal"), 2);
    // Spending does not check the balance: 0 - 3 gives -3. Code that spends medals must compare
    // the price with GetMedalNum first.
    save.SpendMedals(3);
    EXPECT_EQ(save.GetMedalNum(), -3);
}

// Changing the source and then clearing it must not show in the copy, which keeps three tracks and
// the old x of 1. If Copy shared the replay, the copy would show 9 or be empty.
TEST(MissionRecords, CopiedResultOwnsItsReplay) {
    MissionResult a;
    a.evaluation.replay.resize(3);
    a.evaluation.replay[1].push_back({ReplayEvent::Shot, 1.0f, 2.0f});
    MissionResult b;
    b.Copy(a);
    a.evaluation.replay[1][0].x = 9.0f;
    a.evaluation.Clear();
    ASSERT_EQ(b.evaluation.replay.size(), 3u);
    EXPECT_EQ(b.evaluation.replay[1][0].x, 1.0f);
    EXPECT_TRUE(a.evaluation.replay.empty());
}
