// InterfereData: the interference table: what a striking kind does to a struck material, and the effects it names.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "engine/math/Vec2.h"
#include "framework/effect/EffectAssets.h"

namespace Tolm {
class Node;
}
class EffectFile;
class ResourceManager;

struct InterfereEntry {
    Tolm::NameKey effect;   // shown at the contact point; zero: none
    Tolm::NameKey stain;    // attached to the struck object; zero: none
    Tolm::Vec2 posRange;    // x and y half-widths of the random offset
    float rotRange = 0.0f;  // radians
    bool normal = true;     // oriented by the hit normal (else by the opposite one)
    bool erase = false;     // the striking particle is removed
};

class InterfereData {
public:
    InterfereData();
    ~InterfereData();
    InterfereData(const InterfereData&) = delete;
    InterfereData& operator=(const InterfereData&) = delete;

    // False only when the file cannot be read. Alone, the effect files it lists are
    // its own copies; with the manager, shared through it.
    bool Load(const char* path);
    bool Load(const char* path, ResourceManager& resources);
    // The assets the effect list is read into (a test's), before Load or Read.
    void SetEffectAssets(std::unique_ptr<EffectAssets> effects);
    void Read(const Tolm::Node& root);

    // Null without a row for striking; then the material's row, else the
    // striking row's own entry; then the detail's row, else the entry above.
    const InterfereEntry* Find(const Tolm::NameKey& striking, const Tolm::NameKey& material,
                               const Tolm::NameKey& detail) const;
    const EffectFile* FindEffect(const Tolm::NameKey& key) const;

    size_t RowCount() const { return rows_.size(); }

private:
    struct Row2 {
        InterfereEntry entry;
        Tolm::NameKeyMap<InterfereEntry> rows;
    };
    struct Row1 {
        InterfereEntry entry;
        Tolm::NameKeyMap<Row2> rows;
    };

    Tolm::NameKeyMap<Row1> rows_;
    std::unique_ptr<EffectAssets> effects_;
};
