// TechnologyPage: the levels on "Top", the "Tech" page with its unlock list, and the "TechConf" confirmation.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"

class MenuLayer;
class SaveData;
class SelectCustomize;
class TechnologyTable;

inline constexpr int kTechnologyCount = 4;

class TechnologyPage {
public:
    // All three outlive the page; the table is loaded by its owner.
    TechnologyPage(TechnologyTable* table, const SelectCustomize* customize, SaveData& save);

    // The levels on the top layer; nothing pinned.
    void Load(MenuLayer* top);
    // Each technology's level and the medals held.
    void ShowLevels(MenuLayer* layer) const;
    // Pips, next costs, the upgrade buttons and their help, the medals.
    void ShowTechPage(MenuLayer* layer) const;
    // The chosen technology's next level, its cost and the medals left.
    void ShowConfirm(MenuLayer* layer) const;
    // "Up" from an upgrade button (its bone, "MetalUp"): the confirmation, or the cancel sound.
    void OnUp(MenuLayer* layer, const Tolm::NameKey& object);
    // "View" (clicked) or the pointer over an object of the "Tech" page.
    void OnView(MenuLayer* layer, const Tolm::NameKey& object, bool clicked);
    // "Upgrade" on the confirmation: the level, the medals and the save, then the pages again.
    void Upgrade(MenuLayer* layer);
    // What level `level` of the technology unlocks, with what each item needs.
    void ShowUnlocks(MenuLayer* layer, const Tolm::NameKey& technology, int level) const;

    const Tolm::NameKey& GetTechnology() const { return technology_; }
    bool IsPinned() const { return pinned_; }

    // The first technology whose name is in the text; zero when none is.
    static Tolm::NameKey KindOfName(const char* text);
    // The technology's icon colour; opaque white for another key.
    static Tolm::Color ColorOf(const Tolm::NameKey& technology);

private:
    TechnologyTable* table_;
    const SelectCustomize* customize_;
    SaveData& save_;
    Tolm::NameKey technology_;
    bool pinned_ = false;
};

// The number that starts at the first digit, '.' or '-' of the text; the fallback without one.
float ParseFirstNumber(const char* text, float fallback);
