// WeaponData: reading a weapon file, its lock-on data and the attack it fires; the figures of the equipment screen.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/attack/AttackData.h"
#include "world/weapon/Texts.h"
#include "world/weapon/WeaponData.h"

// Turns a weapon file's node tree into a WeaponData and answers the questions derived from it.
// WeaponData::Load parses the file and hands the root to Read, which needs a "Param" child and
// fills the private fields as the class's friend. The getters afterwards only choose between
// stored values, often falling back to the attack, so they give meaningful answers only after a
// successful Load.
class WeaponFileReader {
public:
    // Assigns every field of WeaponParam, so the initialisers in the struct do not survive a load.
    // A different default for an absent attribute has to be given here, as is done for
    // Conncurrent.
    static void ReadParam(WeaponData& data, const Tolm::Node& node) {
        WeaponParam& p = data.param_;
        p.attackPath = Tolm::AttrString(&node, "AttackPath");
        p.sprite = Tolm::AttrKey(&node, "Sprite");
        p.waitAnime = Tolm::AttrKey(&node, "WaitAnime");
        p.attackAnime = Tolm::AttrKey(&node, "AttackAnime");
        p.readyAnime = Tolm::AttrKey(&node, "ReadyAnime");
        p.emptyAnime = Tolm::AttrKey(&node, "EmptyAnime");
        p.ammo = Tolm::AttrInt(&node, "Ammo");
        p.reload = Tolm::AttrInt(&node, "Reload");
        // Spelled so in every stored file; "Concurrent" is not read.
        p.conncurrent = Tolm::AttrInt(&node, "Conncurrent", 1);
        // Angles go through AttrAngle instead of AttrFloat because WeaponParam keeps them in
        // radians.
        p.angleRange = Tolm::AttrAngle(&node, "AngleRange");
        p.speedRange = Tolm::AttrFloat(&node, "SpeedRange");
        p.recoilAngle = Tolm::AttrAngle(&node, "RecoilAngle");
        p.followVel = Tolm::AttrFloat(&node, "FollowVel");
        p.lockAim = Tolm::AttrBool(&node, "LockAim");
        p.appearTarget = Tolm::AttrBool(&node, "AppearTarget");
        p.appearTargetHeight = Tolm::AttrFloat(&node, "AppearTargetHeight");
        p.name = Tolm::AttrString(&node, "Name");
        p.help = Tolm::AttrString(&node, "Help");
        p.detail = Tolm::AttrString(&node, "Detail");
        // Must stay after Help is read, or the fallback would copy an empty text.
        if (p.detail.empty()) {
            p.detail = p.help;
        }
        p.codeName = Tolm::AttrString(&node, "CodeName");
        p.icon = Tolm::AttrKey(&node, "Icon");
        p.viewPower = Tolm::AttrFloat(&node, "ViewPower");
        p.viewRange = Tolm::AttrFloat(&node, "ViewRange");
    }

    // Without a node lock_ stays null, and that null is what marks a weapon as having no lock-on:
    // GetRange and TargetKindName both branch on it.
    static void ReadLock(WeaponData& data, const Tolm::Node* node) {
        if (node == nullptr) {
            return;
        }
        auto l = std::make_unique<WeaponLockData>();
        l->lockMax = Tolm::AttrInt(node, "LockMax", 1);
        // Both target kinds default to true, so a bare "Lockon" child without attributes yields
        // "Both"; a file has to switch a kind off explicitly.
        l->toAir = Tolm::AttrBool(node, "ToAir", true);
        l->toGround = Tolm::AttrBool(node, "ToGround", true);
        l->rangeOnly = Tolm::AttrBool(node, "RangeOnly");
        l->lockShot = Tolm::AttrBool(node, "LockShot");
        l->range = Tolm::AttrFloat(node, "Range");
        l->rangeMargin = Tolm::AttrFloat(node, "RangeMargin");
        l->minLength = Tolm::AttrFloat(node, "MinLength");
        l->maxLength = Tolm::AttrFloat(node, "MaxLength");
        l->cursorSprite = Tolm::AttrKey(node, "CursorSprite");
        l->cursorOpenAnime = Tolm::AttrKey(node, "CursorOpenAnime");
        l->cursorCloseAnime = Tolm::AttrKey(node, "CursorCloseAnime");
        l->radiusBone = Tolm::AttrKey(node, "RadiusBone");
        l->targetSprite = Tolm::AttrKey(node, "TargetSprite");
        l->targetOpenAnime = Tolm::AttrKey(node, "TargetOpenAnime");
        l->targetCloseAnime = Tolm::AttrKey(node, "TargetCloseAnime");
        l->targetDisableAnime = Tolm::AttrKey(node, "TargetDisableAnime");
        data.lock_ = std::move(l);
    }

    // A missing "Param" is the only failure, and it is found before data is touched.
    static bool Read(WeaponData& data, const Tolm::Node& root, const char* path, ResourceManager& resources) {
        const Tolm::Node* param = root.FindChild("Param");
        if (param == nullptr) {
            Tolm::WriteLog(weapontext::NoParam, path);
            return false;
        }
        ReadParam(data, *param);
        ReadLock(data, param->FindChild("Lockon"));
        // Presence alone counts; nothing inside the child is read.
        data.longRange_ = param->FindChild("LongRange") != nullptr;
        data.aim_ = ReadUnitAimData(param->FindChild("Aim"));
        // Sprites and effects hang from the root, beside "Param", unlike the lock, long-range and
        // aim children. The "Sprite" attribute read in ReadParam is a separate thing, a key.
        data.sprites_.Load(root.FindChild("Sprite"), &resources);
        data.effects_.Load(root.FindChild("Effect"), &resources);
        const std::string& attackPath = data.param_.attackPath;
        // An empty path skips the lookup but still ends in the log line below, so a weapon written
        // without AttackPath is reported too.
        data.attack_.Reset(attackPath.empty() ? nullptr : GetAttackResource(resources, attackPath.c_str()));
        if (!data.attack_) {
            Tolm::WriteLog(weapontext::AttackFailed, path, attackPath.c_str());
        }
        // Still a success without an attack: GetAttackData then returns null, and callers have to
        // check for it.
        return true;
    }
};

WeaponData::WeaponData() = default;

WeaponData::~WeaponData() = default;

bool WeaponData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    // The null test comes first so that Load never gets a null path; the log call likewise swaps
    // null for an empty text.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(weapontext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return WeaponFileReader::Read(*this, root, path, resources);
}

const AttackData* WeaponData::GetAttackData() const {
    return attack_ ? attack_->Get() : nullptr;
}

float WeaponData::GetPower() const {
    // Exactly 0 means not given. With ViewPower 0 and an attack Power of 12 the result is 12; with
    // ViewPower 5 it is 5.
    if (param_.viewPower != 0.0f) {
        return param_.viewPower;
    }
    const AttackData* attack = GetAttackData();
    return attack != nullptr ? attack->GetParam().power : 0.0f;
}

float WeaponData::GetRange() const {
    // Lock data wins even when its maxLength is 0: with MaxLength 0 and ViewRange 300 the result
    // is 0, not 300.
    if (lock_ != nullptr) {
        return lock_->maxLength;
    }
    if (param_.viewRange != 0.0f) {
        return param_.viewRange;
    }
    const AttackData* attack = GetAttackData();
    return attack != nullptr ? attack->GetReach() : 0.0f;
}

const char* WeaponData::TargetKindName() const {
    if (lock_ == nullptr) {
        return "None";
    }
    if (lock_->toAir && lock_->toGround) {
        return "Both";
    }
    if (lock_->toAir) {
        return "Air";
    }
    // toAir is false by now, so only ground is left to test. Lock data with both kinds off reads
    // "None", the same as no lock data.
    return lock_->toGround ? "Grd" : "None";
}

WeaponResource* GetWeaponResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<WeaponResource>(path);
}
