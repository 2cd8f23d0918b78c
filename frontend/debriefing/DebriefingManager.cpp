// DebriefingManager: mission names from the list, stage, rates, grades and medals as texts and colours.
#include "frontend/debriefing/DebriefingManager.h"

#include <algorithm>

#include "framework/menu/MenuLayer.h"
#include "world/mission/MissionRecords.h"

namespace {

// Turns a mission's result into texts and colours on a menu layer. Setup keeps the result's
// pointer and loads the mission list before Fill runs, because Fill looks the mission's names up
// there by path. Achievement and grades are clamped, then used as indices into these tables.
constexpr const char* kStages[] = {"None.", "Early.", "Half.", "Final.", "Complete."};
constexpr const char* kGrades[] = {"None.", "Silver.", "Gold."};
// Parallel to kGrades: one index picks both word and colour.
constexpr uint32_t kGradeColors[] = {0xFF808080u, 0xFFF0F0F0u, 0xFFFFFFA0u};

// Values outside the known range show as the nearest known one.
int GradeIndex(int grade) {
    // So 5 shows as "Gold." and -1 as "None.".
    return std::clamp(grade, 0, 2);
}

}  // namespace

// The list is loaded even when a null layer or result leaves nothing to draw.
void DebriefingManager::Setup(MenuLayer* layer, const MissionResult* result, int medals, const char* listPath) {
    result_ = result;
    missions_.Load(listPath);
    if (layer != nullptr && result_ != nullptr) {
        Fill(*layer, medals);
    }
}

void DebriefingManager::Fill(MenuLayer& layer, int medals) const {
    const MissionResult& r = *result_;
    const MissionEvaluation& e = r.evaluation;
    // A mission missing from the list leaves these four texts untouched; the rest is still filled.
    if (const MissionEntry* entry = missions_.FindByPath(r.missionPath)) {
        layer.SetText("Name", "%s", entry->name.c_str());
        layer.SetText("Area", "%s", entry->area.c_str());
        layer.SetText("Code", "%s", entry->codeName.c_str());
        layer.SetText("Target", "%s", entry->target.c_str());
    }
    layer.SetText("Achieve", "%s", kStages[std::clamp(e.achievement, 0, 4)]);
    // Rates are fractions: 0.875 shows as "87.5%".
    layer.SetText("FuelRate", "%.1f%%", static_cast<double>(e.fuelRate * 100.0f));
    layer.SetText("LifeRate", "%.1f%%", static_cast<double>(e.lifeRate * 100.0f));
    layer.SetText("HitRate", "%.1f%%", static_cast<double>(e.hitRate * 100.0f));
    const std::pair<const char*, int> grades[] = {{"Fuel", e.fuelGrade}, {"Life", e.lifeGrade}, {"Hit", e.hitGrade}};
    for (const auto& [bone, grade] : grades) {
        layer.SetText(bone, "%s", kGrades[GradeIndex(grade)]);
        layer.SetBoneColor(bone, Tolm::Color(kGradeColors[GradeIndex(grade)]));
    }
    layer.SetText("AchGet", "+%d", r.achieveMedals);
    layer.SetText("FuelGet", "+%d", r.fuelMedals);
    layer.SetText("LifeGet", "+%d", r.lifeMedals);
    layer.SetText("HitGet", "+%d", r.hitMedals);
    layer.SetBoneVisible("Perfect", e.perfect);
    layer.SetText("Get", "+%d", r.totalMedals);
    layer.SetText("Total", "%d", medals);
}
