// Medal computation and the merging of results into the progress.
#include <algorithm>

#include "engine/system/Log.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/savedata/Texts.h"

namespace {

// Sums cap as unsigned numbers: at or above the cap, the cap.
int32_t CappedAdd(int32_t a, int32_t b) {
    // Both operands are read as unsigned 32-bit numbers and added in 64 bits, so the sum itself
    // cannot wrap. A negative operand counts as a huge one: -1 reads as 4294967295 and takes the
    // result to the cap instead of lowering the counter.
    uint64_t sum = static_cast<uint64_t>(static_cast<uint32_t>(a)) + static_cast<uint32_t>(b);
    return sum >= static_cast<uint64_t>(SaveData::kCap) ? SaveData::kCap : static_cast<int32_t>(sum);
}

}  // namespace

SaveData::SaveData() {
    ResetStats();
}

// Clears the totals, the two flags and the date; the mission records and tech levels are left as
// they are.
void SaveData::ResetStats() {
    sortieCount_ = 0;
    defeatCount_ = 0;
    frameCount_ = 0;
    medalNum_ = 0;
    medalTotal_ = 0;
    allClear_ = false;
    ending_ = false;
    lastDateTime_ = "0000/00/00 00:00:00";
}

int SaveData::GetTechLevel(const Tolm::NameKey& key) const {
    const int32_t* level = technology_.Find(key);
    return level ? *level : 0;
}

// A missing key counts as level 0, as in GetTechLevel, so the first raise stores 1 and the second
// makes it 2.
void SaveData::RaiseTechLevel(const Tolm::NameKey& key) {
    if (!IsWritableKey(key)) {
        Tolm::WriteLog(savetext::SaveKeyRefused, key.ToString().c_str());
        return;
    }
    int32_t* level = technology_.Find(key);
    if (level == nullptr) {
        technology_.emplace(key, 1);
    } else {
        ++*level;
    }
}

// Pays only for improvement over the stored best: with a best fuel level of 2, a grade of 3 earns
// 1 medal and a grade of 1 earns 0. Must run before AddResult, which raises the record to the new
// grades and would leave no difference to pay for.
void SaveData::ComputeMedals(MissionResult& result, const Tolm::NameKey& mission) const {
    const MissionRecord* found = missions_.Find(mission);
    MissionRecord best = found ? *found : MissionRecord();
    const MissionEvaluation& e = result.evaluation;
    result.achieveMedals = std::max(0, e.achievement - best.achieveLevel);
    result.fuelMedals = std::max(0, e.fuelGrade - best.fuelLevel);
    result.lifeMedals = std::max(0, e.lifeGrade - best.lifeLevel);
    result.hitMedals = std::max(0, e.hitGrade - best.hitLevel);
    result.totalMedals = result.achieveMedals + result.fuelMedals + result.lifeMedals + result.hitMedals;
}

void SaveData::AddResult(const Tolm::NameKey& mission, const MissionResult& result) {
    // A refused key leaves the totals untouched as well as the records.
    if (!IsWritableKey(mission)) {
        Tolm::WriteLog(savetext::SaveKeyRefused, mission.ToString().c_str());
        return;
    }
    const MissionEvaluation& e = result.evaluation;
    MissionRecord* record = missions_.Find(mission);
    if (record == nullptr) {
        MissionRecord fresh;
        fresh.fuelLevel = e.fuelGrade;
        fresh.lifeLevel = e.lifeGrade;
        fresh.hitLevel = e.hitGrade;
        fresh.achieveLevel = e.achievement;
        fresh.perfect = e.perfect;
        // A count, not a flag: it starts at 1 or 0 and grows by one with each later clear.
        fresh.clear = result.cleared ? 1 : 0;
        missions_.emplace(mission, fresh);
    } else {
        // Each grade keeps its own best, so a record can mix flights: fuel 3 with life 1, then
        // fuel 1 with life 2, leaves 3 and 2.
        record->fuelLevel = std::max(record->fuelLevel, e.fuelGrade);
        record->lifeLevel = std::max(record->lifeLevel, e.lifeGrade);
        record->hitLevel = std::max(record->hitLevel, e.hitGrade);
        record->achieveLevel = std::max(record->achieveLevel, e.achievement);
        if (result.cleared) {
            record->clear = CappedAdd(record->clear, 1);
        }
        record->perfect = record->perfect || e.perfect;
    }
    sortieCount_ = CappedAdd(sortieCount_, 1);
    defeatCount_ = CappedAdd(defeatCount_, e.defeats);
    frameCount_ = CappedAdd(frameCount_, e.frames);
    medalNum_ = CappedAdd(medalNum_, result.totalMedals);
    medalTotal_ = CappedAdd(medalTotal_, result.totalMedals);
    // Once set, the flag stays: a later result without goToEnding must not take it back.
    if (!allClear_) {
        allClear_ = result.goToEnding;
    }
}
