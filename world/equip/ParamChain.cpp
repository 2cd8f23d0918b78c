// ParamChain: collecting entries in priority order and applying them.
#include "world/equip/ParamChain.h"

#include <algorithm>

#include "world/equip/EquipData.h"

// Gathers matching equipment entries and runs a base value through them. Apply and GetString each
// build a fresh list with Collect, which climbs the parent links by recursion; FirstAttack looks
// at own items only. Items are kept as plain pointers and used without a null test, which is why
// null is refused here.
void ParamChain::AddEquip(const EquipData* item) {
    if (item != nullptr) {
        items_.push_back(item);
    }
}

void ParamChain::Collect(std::vector<const EquipValue*>& out, const Tolm::NameKey& name,
                         const Tolm::NameKey& option) const {
    for (const EquipData* item : items_) {
        std::vector<const EquipValue*> found = item->FindValues(name, option);
        out.insert(out.end(), found.begin(), found.end());
    }
    if (parent_ != nullptr) {
        parent_->Collect(out, name, option);
    }
    // The parent's call has already sorted the whole list, own entries included; stability keeps
    // those first among equals through every pass.
    std::stable_sort(out.begin(), out.end(),
                     [](const EquipValue* a, const EquipValue* b) { return a->prio < b->prio; });
}

float ParamChain::Apply(float base, const Tolm::NameKey& name, const Tolm::NameKey& option) const {
    std::vector<const EquipValue*> entries;
    Collect(entries, name, option);
    // Order matters: from 100, Add 20 then Mul 1.5 gives 180, but Mul first gives 170. A Fix
    // discards everything before it, while later entries still change its value.
    float v = base;
    for (const EquipValue* e : entries) {
        switch (e->type) {
            case EquipValueType::Add:
                v = v + e->value;
                break;
            case EquipValueType::Mul:
                v = v * e->value;
                break;
            case EquipValueType::Fix:
                v = e->value;
                break;
            case EquipValueType::Flag:
                break;
        }
    }
    return v;
}

std::string ParamChain::GetString(const Tolm::NameKey& name, const Tolm::NameKey& option) const {
    std::vector<const EquipValue*> entries;
    Collect(entries, name, option);
    return entries.empty() ? std::string() : entries.front()->string;
}

const AttackData* ParamChain::FirstAttack() const {
    for (const EquipData* item : items_) {
        if (const AttackData* attack = item->GetAttackData()) {
            return attack;
        }
    }
    return nullptr;
}

void DeleteParamChain(ParamChain*& chain) {
    delete chain;
    chain = nullptr;
}
