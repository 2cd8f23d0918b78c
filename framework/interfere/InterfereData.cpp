// InterfereData: reading the three row levels and the effect list, and the look-up with its fallbacks.
#include "framework/interfere/InterfereData.h"

#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/math/Angle.h"
#include "framework/effect/EffectResource.h"

namespace {

// Each row from its own attributes alone: nothing is inherited from the row above.
InterfereEntry ReadEntry(const Tolm::Node& row) {
    InterfereEntry e;
    e.effect = Tolm::AttrKey(&row, "Effect");
    e.stain = Tolm::AttrKey(&row, "Stain");
    e.posRange = Tolm::AttrPair(&row, "PosRange");
    e.rotRange = Tolm::AttrAngle(&row, "RotRange");
    e.normal = Tolm::AttrBool(&row, "Normal", true);
    e.erase = Tolm::AttrBool(&row, "Erase", false);
    return e;
}

Tolm::NameKey RowKey(const Tolm::Node& row) {
    return Tolm::AttrKey(&row, "Name");
}

}  // namespace

InterfereData::InterfereData() : effects_(MakeOwnEffectAssets()) {}

InterfereData::~InterfereData() = default;

bool InterfereData::Load(const char* path) {
    Tolm::Node root;
    // A null path or a failed read leaves before anything is changed, so rows from an earlier load
    // stay in use.
    if (path == nullptr || !root.Load(path)) {
        return false;
    }
    Read(root);
    return true;
}

bool InterfereData::Load(const char* path, ResourceManager& resources) {
    // Swapped before the file is read, because Read loads the effect list into whatever set
    // effects_ holds. The swap stays even when the load then fails.
    effects_ = MakeResourceEffectAssets(resources);
    return Load(path);
}

void InterfereData::SetEffectAssets(std::unique_ptr<EffectAssets> effects) {
    // Null is refused so that Read and FindEffect can use effects_ without a test. A new set
    // brings only its own effects, so one given after Load replaces those the file listed.
    if (effects != nullptr) {
        effects_ = std::move(effects);
    }
}

// Adds to the rows already held rather than clearing them: a second file replaces rows with the
// same first key and leaves the others.
void InterfereData::Read(const Tolm::Node& root) {
    if (const Tolm::Node* param = root.FindChild("Param")) {
        for (const Tolm::Node* row1 : param->Children()) {
            Tolm::NameKey key1 = RowKey(*row1);
            // A row with a zero key is dropped together with all the rows below it, here and on
            // the second level.
            if (key1.IsZero()) {
                continue;
            }
            Row1 level1;
            level1.entry = ReadEntry(*row1);
            for (const Tolm::Node* row2 : row1->Children()) {
                Tolm::NameKey key2 = RowKey(*row2);
                if (key2.IsZero()) {
                    continue;
                }
                Row2 level2;
                level2.entry = ReadEntry(*row2);
                for (const Tolm::Node* row3 : row2->Children()) {
                    Tolm::NameKey key3 = RowKey(*row3);
                    if (!key3.IsZero()) {
                        level2.rows[key3] = ReadEntry(*row3);
                    }
                }
                // The finished level is assigned whole, so of two rows with the same key the later
                // one wins and the earlier one's sub-rows are lost, not merged.
                level1.rows[key2] = std::move(level2);
            }
            rows_[key1] = std::move(level1);
        }
    }
    if (const Tolm::Node* effects = root.FindChild("Effect")) {
        effects_->LoadList(EffectAssetKind::Effect, *effects);
    }
}

// Falls back one level at a time: an unknown detail gives the material's entry, an unknown
// material the striking key's entry, and an unknown striking key null. Entries are not blended, so
// a material row without an effect does not borrow the one above it. The pointer leads into the
// row tables and should not be kept across another load.
const InterfereEntry* InterfereData::Find(const Tolm::NameKey& striking, const Tolm::NameKey& material,
                                          const Tolm::NameKey& detail) const {
    const Row1* row1 = rows_.Find(striking);
    if (row1 == nullptr) {
        return nullptr;
    }
    const Row2* row2 = row1->rows.Find(material);
    if (row2 == nullptr) {
        return &row1->entry;
    }
    const InterfereEntry* row3 = row2->rows.Find(detail);
    return row3 != nullptr ? row3 : &row2->entry;
}

const EffectFile* InterfereData::FindEffect(const Tolm::NameKey& key) const {
    // An entry may name no effect; its zero key ends here as null without a look-up.
    return key.IsZero() ? nullptr : effects_->FindEffect(key);
}
