// ParamChain: the modifier set of one owner (its equipped items, then an optional parent chain) applied to tunable
// values.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NameKey.h"

class AttackData;
class EquipData;
struct EquipValue;

class ParamChain {
public:
    // The parent is not owned and must outlive the chain.
    explicit ParamChain(const ParamChain* parent = nullptr) : parent_(parent) {}
    ParamChain(const ParamChain&) = delete;
    ParamChain& operator=(const ParamChain&) = delete;

    // Appends an item (not owned: the owner's equipment container holds it); null is skipped.
    void AddEquip(const EquipData* item);

    // Appends the matching entries of every own item in item order, then the parent's, and
    // sorts all of out stably by Prio: ties keep own items before the parent's, earlier
    // items first, file order within an item.
    void Collect(std::vector<const EquipValue*>& out, const Tolm::NameKey& name,
                 const Tolm::NameKey& option = Tolm::NameKey()) const;
    // base through every collected entry in order: Add adds, Mul multiplies, Fix replaces,
    // Flag changes nothing. Collected on every call, so new items count at once.
    float Apply(float base, const Tolm::NameKey& name, const Tolm::NameKey& option = Tolm::NameKey()) const;
    // The String of the first collected entry, or the empty text.
    std::string GetString(const Tolm::NameKey& name, const Tolm::NameKey& option = Tolm::NameKey()) const;
    // The attack of the first own item that carries one (never the parent's), or null.
    const AttackData* FirstAttack() const;

    const ParamChain* GetParent() const { return parent_; }
    const std::vector<const EquipData*>& Items() const { return items_; }

private:
    const ParamChain* parent_;
    std::vector<const EquipData*> items_;
};

// Deletes the chain (not its items or parent) and nulls the pointer.
void DeleteParamChain(ParamChain*& chain);
