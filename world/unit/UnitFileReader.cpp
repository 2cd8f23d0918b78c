// UnitData: reading a unit file: its Param with aim and ground contact, parts, troubles, state program, lists and
// mounts.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/unit/Texts.h"
#include "world/unit/UnitData.h"

namespace {

// Fills a UnitData from a unit file's node tree. Load parses the file and hands the root to the
// reader, which refuses a tree without "Param" and otherwise copies the sections into the data's
// own members. Parts, troubles and weapon mounts become maps keyed by the name of each child node;
// the Find methods answer from these maps with a pointer the map still owns, or null for an
// unknown name. A missing "Parts", "Trouble" or "Weapon" section just leaves its map without
// entries from this file.
template <class V>
const V* FindIn(const Tolm::NameKeyMap<std::unique_ptr<V>>& map, const Tolm::NameKey& key) {
    const std::unique_ptr<V>* found = map.Find(key);
    return found != nullptr ? found->get() : nullptr;
}

// The first child of a name stays; later ones of the same key are dropped.
template <class V>
void KeepFirst(Tolm::NameKeyMap<std::unique_ptr<V>>& map, const Tolm::Node& child, std::unique_ptr<V> record) {
    // The record is built in full before its key is looked at. With two children named "Arm", the
    // second is read completely and then thrown away here without a log line.
    map.emplace(Tolm::NameKey::FromString(child.Name()), std::move(record));
}

}  // namespace

// Holds no state of its own: each method is static and either writes into the UnitData it is given
// or returns a new record.
class UnitFileReader {
public:
    static void ReadParam(UnitData& data, const Tolm::Node& node) {
        UnitParam& p = data.param_;
        p.isGravity = Tolm::AttrBool(&node, "IsGravity");
        p.air = Tolm::AttrBool(&node, "Air");
        p.fieldOut = Tolm::AttrBool(&node, "FieldOut");
        p.gravity = Tolm::AttrFloat(&node, "Gravity");
        // The two fallbacks differ, so a file that gives neither value slows the unit less in the
        // air (0.95) than otherwise (0.9).
        p.decel = Tolm::AttrFloat(&node, "Decel", 0.9f);
        p.airDecel = Tolm::AttrFloat(&node, "AirDecel", 0.95f);
        p.fuel = Tolm::AttrFloat(&node, "Fuel");
        p.sprite = Tolm::AttrKey(&node, "Sprite");
        data.aim_ = ReadUnitAimData(node.FindChild("Aim"));
        // Without a "Collide" child collide_ is not touched, so a freshly made UnitData has no
        // collide record instead of one full of zeros.
        if (const Tolm::Node* collide = node.FindChild("Collide")) {
            auto c = std::make_unique<UnitCollideData>();
            c->height = Tolm::AttrFloat(collide, "Height");
            c->radius = Tolm::AttrFloat(collide, "Radius");
            // The fallback of 30 degrees is handed over already converted to radians.
            c->groundAngle = Tolm::AttrAngle(collide, "GroundAngle", 30.0f * Tolm::kDataDegreesToRadians);
            c->interfere = Tolm::AttrKey(collide, "Interfere");
            data.collide_ = std::move(c);
        }
    }

    static std::unique_ptr<UnitPartsData> ReadPart(const Tolm::Node& node) {
        auto part = std::make_unique<UnitPartsData>();
        part->sprite = Tolm::AttrKey(&node, "Sprite");
        part->anime = Tolm::AttrKey(&node, "Anime");
        part->bone = Tolm::AttrKey(&node, "Bone");
        part->parent = Tolm::AttrKey(&node, "Parent");
        part->interfere = Tolm::AttrKey(&node, "Interfere");
        part->destroyEffect = Tolm::AttrKey(&node, "DestroyEffect");
        part->wreckEffect = Tolm::AttrKey(&node, "WreckEffect");
        part->pos = Tolm::AttrPair(&node, "Pos");
        part->rot = Tolm::AttrAngle(&node, "Rot");
        part->core = Tolm::AttrBool(&node, "Core");
        part->vital = Tolm::AttrBool(&node, "Vital");
        part->life = Tolm::AttrFloat(&node, "Life");
        part->wreckLife = Tolm::AttrFloat(&node, "WreckLife");
        part->defense = Tolm::AttrFloat(&node, "Defense");
        // Falls back to 1 and not 0 because UnitParts::ApplyDamage multiplies the reported knock
        // by it: 1 passes the knock on whole, 0.5 halves it, 0 would swallow it.
        part->reduceKnock = Tolm::AttrFloat(&node, "ReduceKnock", 1.0f);
        part->aim = ReadUnitAimData(node.FindChild("Aim"));
        // A part may have several "Collide" children. Passing the last one found continues the
        // search behind it, and file order is kept.
        for (const Tolm::Node* c = node.FindChild("Collide"); c != nullptr; c = node.FindChild("Collide", c)) {
            auto shape = std::make_unique<Tolm::ParamSet>();
            shape->Read(c);
            part->collides.push_back(std::move(shape));
        }
        return part;
    }

    static std::unique_ptr<WeaponMount> ReadMount(const Tolm::Node& node) {
        auto mount = std::make_unique<WeaponMount>();
        mount->path = ResourceManager::KeyOfPath(Tolm::AttrText(&node, "Path"));
        mount->bone = Tolm::AttrKey(&node, "Bone");
        mount->parts = Tolm::AttrKey(&node, "Parts");
        mount->attackBone = Tolm::AttrKey(&node, "AttackBone");
        // Weapon::CanFire takes a zero key here as no trouble part; a named part stops the weapon
        // once it is destroyed.
        mount->troubleParts = Tolm::AttrKey(&node, "TroubleParts");
        mount->rev = Tolm::AttrBool(&node, "Rev");
        mount->pos = Tolm::AttrPair(&node, "Pos");
        mount->rot = Tolm::AttrAngle(&node, "Rot");
        return mount;
    }

    static bool Read(UnitData& data, const Tolm::Node& root, const char* path, ResourceManager& resources) {
        const Tolm::Node* param = root.FindChild("Param");
        // Tested before anything is written, so a file refused here leaves the data as it was. It
        // is the one failure Read reports; the other sections do not change its result.
        if (param == nullptr) {
            Tolm::WriteLog(unittext::NoParam, path);
            return false;
        }
        ReadParam(data, *param);
        if (const Tolm::Node* parts = root.FindChild("Parts")) {
            for (const Tolm::Node* child : parts->Children()) {
                KeepFirst(data.parts_, *child, ReadPart(*child));
            }
        }
        if (const Tolm::Node* troubles = root.FindChild("Trouble")) {
            for (const Tolm::Node* child : troubles->Children()) {
                auto trouble = std::make_unique<UnitTroubleData>();
                trouble->parts = Tolm::AttrKey(child, "Parts");
                trouble->value = Tolm::AttrFloat(child, "Value");
                KeepFirst(data.troubles_, *child, std::move(trouble));
            }
        }
        data.state_.Read(root.FindChild("State"));
        data.sprites_.Load(root.FindChild("Sprite"), &resources);
        data.effects_.Load(root.FindChild("Effect"), &resources);
        const Tolm::Node* weapons = root.FindChild("Weapon");
        // The same node is used twice: weapons_ loads from it, and the loop below takes from each
        // child the place where the weapon sits on the unit.
        data.weapons_.Load(weapons, &resources);
        if (weapons != nullptr) {
            for (const Tolm::Node* child : weapons->Children()) {
                KeepFirst(data.mounts_, *child, ReadMount(*child));
            }
        }
        return true;
    }
};

UnitData::UnitData() = default;

UnitData::~UnitData() = default;

bool UnitData::Load(const char* path, ResourceManager& resources) {
    // The tree lives only as long as this call, so nothing the reader stores may point into it.
    Tolm::Node root;
    // The null test must come first: it keeps a null path away from root.Load, and the log then
    // gets an empty text for its %s.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(unittext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return UnitFileReader::Read(*this, root, path, resources);
}

const UnitPartsData* UnitData::FindParts(const Tolm::NameKey& name) const {
    return FindIn(parts_, name);
}

const UnitTroubleData* UnitData::FindTrouble(const Tolm::NameKey& name) const {
    return FindIn(troubles_, name);
}

const WeaponMount* UnitData::FindMount(const Tolm::NameKey& name) const {
    return FindIn(mounts_, name);
}

const SpriteFrameFile* FindSpriteFrameFile(const SpriteFrameContainer& sprites, const Tolm::NameKey& key) {
    return sprites.FindPayload(key);
}

UnitResource* GetUnitResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<UnitResource>(path);
}
