// TechnologyTable: the technology tree of "Data/List/Technology.ndx" against the progress.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"

class SaveData;

struct TechParam {
    int maxLevel = 0;
    std::vector<int> costs;  // costs[i]: from level i to i + 1
};

struct TechCondition {
    Tolm::NameKey technology;
    int level = 0;
};

struct TechUnlock {
    std::vector<TechCondition> conditions;
    Tolm::NameKey type;  // "Weapon", "Equip"
    Tolm::NameKey name;  // the item file's key
    bool hide = false;   // hidden until the game is all cleared

    // The level of the first condition on the technology, else fallback.
    int GetConditionLevel(const Tolm::NameKey& technology, int fallback) const;
};

struct TechnologyData {
    Tolm::NameKeyMap<TechParam> params;
    std::vector<TechUnlock> unlocks;  // file order
};

class TechnologyTable {
public:
    static constexpr const char* kPath = "Data/List/Technology.ndx";

    explicit TechnologyTable(SaveData& save) : save_(save) {}

    // False when the file cannot be read; the table then holds empty data.
    bool Load(const char* path = kPath);
    // The data the table answers from (replaces any loaded data).
    void SetData(const TechnologyData& data) { data_ = std::make_unique<TechnologyData>(data); }

    int GetLevel(const Tolm::NameKey& technology) const;
    int GetMaxLevel(const Tolm::NameKey& technology) const;
    int GetCost(const Tolm::NameKey& technology, int level) const;
    int GetNextCost(const Tolm::NameKey& technology) const;
    // Raises the level by one (the caller spends the medals and saves) and
    // lists the entries whose conditions now hold exactly.
    void LevelUp(const Tolm::NameKey& technology, std::vector<TechUnlock>& out);
    bool IsUnlocked(const Tolm::NameKey& type, const Tolm::NameKey& name) const;
    std::vector<TechUnlock> UnlockedBy(const Tolm::NameKey& technology, int level) const;

private:
    enum class Test { AtLeast, Exact };
    bool Passes(const TechUnlock& entry, Test test) const;
    const TechParam* Param(const Tolm::NameKey& technology) const;

    SaveData& save_;
    std::unique_ptr<TechnologyData> data_;
};
