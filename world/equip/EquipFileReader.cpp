// EquipData: reading an equipment file, its modifier entries and the attack it carries.
#include <iterator>

#include "engine/core/NameTable.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/attack/AttackData.h"
#include "world/equip/EquipData.h"
#include "world/equip/Texts.h"

namespace {

// Index = stored type number.
const char* const kTypeNames[] = {"Add", "Mul", "Fix", "Flag"};

}  // namespace

// Fills an EquipData from a node tree and answers queries on the result. Load parses the file,
// then EquipFileReader copies the parameters, builds one EquipValue per child of "Value", and
// fetches the attack last, because its path comes from the parameters. FindValues and
// GetAttackData only read what was loaded.
void EquipValue::Read(const Tolm::Node& node) {
    name = Tolm::AttrKey(&node, "Name");
    value = Tolm::AttrFloat(&node, "Value");
    flag = Tolm::AttrBool(&node, "Flag");
    string = Tolm::AttrString(&node, "String");
    // The index found in kTypeNames is cast straight to EquipValueType, so both must keep the same
    // order: "Fix" is index 2 and becomes the enumerator of value 2. An entry without a Type reads
    // as "Add".
    type = static_cast<EquipValueType>(Tolm::FindNameIndex(Tolm::AttrText(&node, "Type", "Add"), kTypeNames,
                                                           static_cast<int>(std::size(kTypeNames)), 0));
    option = Tolm::AttrKey(&node, "Option");
    prio = Tolm::AttrInt(&node, "Prio");
}

class EquipFileReader {
public:
    static void ReadParam(EquipData& data, const Tolm::Node* param) {
        data.name_ = Tolm::AttrString(param, "Name");
        data.icon_ = Tolm::AttrKey(param, "Icon");
        data.help_ = Tolm::AttrString(param, "Help");
        data.codeName_ = Tolm::AttrString(param, "CodeName");
        data.detail_ = Tolm::AttrString(param, "Detail");
        // Help must be read before this point, since it stands in for a missing or empty Detail.
        if (data.detail_.empty()) {
            data.detail_ = data.help_;
        }
        data.part_ = Tolm::AttrString(param, "Part");
        data.type_ = Tolm::AttrString(param, "Type");
        data.rise_ = Tolm::AttrString(param, "Rise");
        data.attackPath_ = Tolm::AttrString(param, "Attack");
    }

    static void Read(EquipData& data, const Tolm::Node& root, const char* path, ResourceManager& resources) {
        ReadParam(data, root.FindChild("Param"));
        if (const Tolm::Node* values = root.FindChild("Value")) {
            for (const Tolm::Node* child : values->Children()) {
                auto entry = std::make_unique<EquipValue>();
                entry->Read(*child);
                data.values_.push_back(std::move(entry));
            }
        }
        // Drops any attack held from before, so equipment that names no attack ends up with none.
        data.attack_.Reset(nullptr);
        if (!data.attackPath_.empty()) {
            data.attack_.Reset(GetAttackResource(resources, data.attackPath_.c_str()));
            // A failed attack is logged but does not fail the load: the equipment stays usable
            // without it.
            if (!data.attack_) {
                Tolm::WriteLog(equiptext::AttackFailed, path, data.attackPath_.c_str());
            }
        }
    }
};

EquipData::EquipData() = default;

EquipData::~EquipData() = default;

bool EquipData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    // The null test comes first so that Load is not called without a path. On failure nothing of
    // this object has been changed yet.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(equiptext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    EquipFileReader::Read(*this, root, path, resources);
    return true;
}

std::vector<const EquipValue*> EquipData::FindValues(const Tolm::NameKey& name, const Tolm::NameKey& option) const {
    std::vector<const EquipValue*> found;
    for (const auto& entry : values_) {
        // A zero option matches entries whatever their Option; any other option must be equal. The
        // pointers found belong to values_ and stay valid only while their entries live.
        if (entry->name == name && (option.IsZero() || entry->option == option)) {
            found.push_back(entry.get());
        }
    }
    return found;
}

const AttackData* EquipData::GetAttackData() const {
    return attack_ ? attack_->Get() : nullptr;
}

EquipResource* GetEquipResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<EquipResource>(path);
}
