// Levels, costs and unlock conditions of the technology tree.
#include "frontend/savedata/SaveData.h"
#include "frontend/technology/TechnologyTable.h"

// Answers what a technology level costs, what it unlocks and whether an item is available. The
// loaded data supplies prices and conditions, while current levels are read from the save each
// time, so a raised level takes effect at once. Passes is the shared test behind LevelUp and
// IsUnlocked; UnlockedBy compares with a level it is given instead.
int TechUnlock::GetConditionLevel(const Tolm::NameKey& technology, int fallback) const {
    for (const TechCondition& c : conditions) {
        if (c.technology == technology) {
            return c.level;
        }
    }
    return fallback;
}

// Null both before any data is set and for a technology the data does not list; callers turn that
// into 0 or do nothing.
const TechParam* TechnologyTable::Param(const Tolm::NameKey& technology) const {
    return data_ ? data_->params.Find(technology) : nullptr;
}

int TechnologyTable::GetLevel(const Tolm::NameKey& technology) const {
    return save_.GetTechLevel(technology);
}

int TechnologyTable::GetMaxLevel(const Tolm::NameKey& technology) const {
    const TechParam* p = Param(technology);
    return p ? p->maxLevel : 0;
}

int TechnologyTable::GetCost(const Tolm::NameKey& technology, int level) const {
    const TechParam* p = Param(technology);
    // Both limits matter, as the price list may be shorter than the maximum: with a maximum of 3
    // and two prices, level 2 costs 0.
    if (p == nullptr || level < 0 || level >= p->maxLevel || level >= static_cast<int>(p->costs.size())) {
        return 0;
    }
    return p->costs[static_cast<size_t>(level)];
}

int TechnologyTable::GetNextCost(const Tolm::NameKey& technology) const {
    return GetCost(technology, GetLevel(technology));
}

// All conditions must hold together, and an entry without any passes. Hidden entries fail until
// the game is all cleared.
bool TechnologyTable::Passes(const TechUnlock& entry, Test test) const {
    if (entry.hide && !save_.IsAllClear()) {
        return false;
    }
    for (const TechCondition& c : entry.conditions) {
        int level = GetLevel(c.technology);
        bool holds = test == Test::AtLeast ? level >= c.level : level == c.level;
        if (!holds) {
            return false;
        }
    }
    return true;
}

void TechnologyTable::LevelUp(const Tolm::NameKey& technology, std::vector<TechUnlock>& out) {
    out.clear();
    const TechParam* p = Param(technology);
    if (p == nullptr || GetLevel(technology) >= p->maxLevel) {
        return;
    }
    // Must precede the loop, since Passes reads the level back from the save.
    save_.RaiseTechLevel(technology);
    for (const TechUnlock& entry : data_->unlocks) {
        if (Passes(entry, Test::Exact)) {
            out.push_back(entry);
        }
    }
}

bool TechnologyTable::IsUnlocked(const Tolm::NameKey& type, const Tolm::NameKey& name) const {
    if (!data_) {
        return false;
    }
    for (const TechUnlock& entry : data_->unlocks) {
        // An item may have several entries; one that passes is enough.
        if (entry.type == type && entry.name == name && Passes(entry, Test::AtLeast)) {
            return true;
        }
    }
    return false;
}

std::vector<TechUnlock> TechnologyTable::UnlockedBy(const Tolm::NameKey& technology, int level) const {
    std::vector<TechUnlock> out;
    if (!data_) {
        return out;
    }
    for (const TechUnlock& entry : data_->unlocks) {
        if (entry.hide && !save_.IsAllClear()) {
            continue;
        }
        for (const TechCondition& c : entry.conditions) {
            // One matching condition suffices, whatever the others need: an item requiring Metal 3
            // and Mech 2 is listed under Metal 3 even at Mech 0.
            if (c.technology == technology && c.level == level) {
                out.push_back(entry);
                // Keeps an entry from being listed twice if two of its conditions match.
                break;
            }
        }
    }
    return out;
}
