// EquipData: one equipment item: its modifier entries, its texts for the equipment screen, and the attack it may carry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "framework/resource/ResourceHolder.h"
#include "world/attack/AttackResource.h"
#include "world/equip/EquipResource.h"

namespace Tolm {
class Node;
}
class AttackData;

// Stored numbers of the entry types.
enum class EquipValueType : int32_t {
    Add = 0,
    Mul = 1,
    Fix = 2,
    Flag = 3,  // changes no number
};

// One modifier entry.
struct EquipValue {
    Tolm::NameKey name;  // the parameter it modifies
    float value = 0.0f;
    bool flag = false;
    std::string string;  // text operand (ParamChain::GetString)
    EquipValueType type = EquipValueType::Add;
    Tolm::NameKey option;  // zero: no option; else only queries with this option
    int32_t prio = 0;      // applied in ascending order

    // The entry's attributes; a "Type" outside the four names is "Add".
    void Read(const Tolm::Node& node);
};

class EquipData {
public:
    EquipData();
    ~EquipData();
    EquipData(const EquipData&) = delete;
    EquipData& operator=(const EquipData&) = delete;

    // False, with its line, only when the file cannot be read; missing sections leave the
    // texts or entries empty.
    bool Load(const char* path, ResourceManager& resources);

    const std::string& GetName() const { return name_; }
    const std::string& GetHelp() const { return help_; }
    // The "Help" text when the file gives none.
    const std::string& GetDetail() const { return detail_; }
    const std::string& GetCodeName() const { return codeName_; }
    const Tolm::NameKey& GetIcon() const { return icon_; }
    const std::string& GetPart() const { return part_; }
    const std::string& GetType() const { return type_; }
    const std::string& GetRise() const { return rise_; }
    const std::string& GetAttackPath() const { return attackPath_; }
    const std::vector<std::unique_ptr<EquipValue>>& Values() const { return values_; }

    // The entries of name in file order; with a non-zero option only those of that option,
    // with a zero option every entry of the name whatever its option.
    std::vector<const EquipValue*> FindValues(const Tolm::NameKey& name, const Tolm::NameKey& option) const;
    // Null when the item carries no attack or its attack file did not load.
    const AttackData* GetAttackData() const;

private:
    friend class EquipFileReader;

    std::string name_;
    std::string help_;
    std::string detail_;
    std::string codeName_;
    Tolm::NameKey icon_;
    std::string part_;
    std::string type_;
    std::string rise_;
    std::string attackPath_;
    std::vector<std::unique_ptr<EquipValue>> values_;
    ResourceHolder<AttackResource> attack_;
};
