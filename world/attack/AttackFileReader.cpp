// AttackData: reading an attack file, its sub-attacks, effects and sounds, and the reach.
#include <algorithm>
#include <cstdint>

#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/attack/AttackData.h"
#include "world/attack/Texts.h"

// Turns an attack file into the data that attacks share, and works out the range shown for
// weapons. Load parses the file and hands its root to Read, which fills the private members as a
// friend of AttackData. The "Param" section comes first and is the only one whose absence fails
// the load; sub-attacks, states, effects and sounds follow. The reach is computed last, from the
// parameters just read. Failures are logged here and returned as false.
class AttackFileReader {
public:
    static void ReadParam(AttackData& data, const Tolm::Node& param) {
        AttackParam& p = data.param_;
        p.speed = Tolm::AttrFloat(&param, "Speed");
        p.gravity = Tolm::AttrFloat(&param, "Gravity");
        p.accel = Tolm::AttrFloat(&param, "Accel");
        // Decel multiplies the speed each frame, so its neutral default is 1; a default of 0 would
        // stop the shot at once.
        p.decel = Tolm::AttrFloat(&param, "Decel", 1.0f);
        p.maxSpeed = Tolm::AttrFloat(&param, "MaxSpeed");
        p.end = Tolm::AttrInt(&param, "End");
        p.outRadius = Tolm::AttrFloat(&param, "OutRadius");
        p.power = Tolm::AttrFloat(&param, "Power");
        p.pierce = Tolm::AttrFloat(&param, "Pierce");
        p.knockback = Tolm::AttrFloat(&param, "Knockback");
        // Angles go through AttrAngle because the structs hold radians; AttrFloat would store the
        // file's number unconverted.
        p.aimKnock = Tolm::AttrAngle(&param, "AimKnock");
        p.velDir = Tolm::AttrBool(&param, "VelDir", true);
        p.radar = Tolm::AttrBool(&param, "Radar");
        p.effect = Tolm::AttrKey(&param, "Effect");
        p.endEffect = Tolm::AttrKey(&param, "EndEffect");
        p.endAttack = Tolm::AttrKey(&param, "EndAttack");
        p.hitAttack = Tolm::AttrKey(&param, "HitAttack");
        p.interfere = Tolm::AttrKey(&param, "Interfere");
        // Collide and Homing are optional children. Their records are made only when present, and
        // the null pointer otherwise is what tells an attack to skip hits or steering.
        if (const Tolm::Node* collide = param.FindChild("Collide")) {
            auto c = std::make_unique<AttackCollideData>();
            c->length = Tolm::AttrFloat(collide, "Length");
            c->radius = Tolm::AttrFloat(collide, "Radius");
            c->lengthForward = Tolm::AttrBool(collide, "LengthForward");
            data.collide_ = std::move(c);
        }
        if (const Tolm::Node* homing = param.FindChild("Homing")) {
            auto h = std::make_unique<AttackHomingData>();
            h->accel = Tolm::AttrFloat(homing, "Accel");
            h->turnAccel = Tolm::AttrFloat(homing, "TurnAccel");
            h->turnAngle = Tolm::AttrAngle(homing, "TurnAngle");
            h->rotAccel = Tolm::AttrAngle(homing, "RotAccel");
            h->rotSpeedMin = Tolm::AttrAngle(homing, "RotSpeedMin");
            h->rotSpeedMax = Tolm::AttrAngle(homing, "RotSpeedMax");
            h->velAngle = Tolm::AttrAngle(homing, "VelAngle");
            h->velAccel = Tolm::AttrFloat(homing, "VelAccel");
            h->startTime = Tolm::AttrInt(homing, "StartTime");
            h->homingTime = Tolm::AttrInt(homing, "HomingTime");
            h->diveHeight = Tolm::AttrFloat(homing, "DiveHeight");
            data.homing_ = std::move(h);
        }
    }

    // Checks for "Param" before touching the data, so a refused file leaves it as it was.
    static bool Read(AttackData& data, const Tolm::Node& root, const char* path, ResourceManager& resources) {
        const Tolm::Node* param = root.FindChild("Param");
        if (param == nullptr) {
            Tolm::WriteLog(attacktext::NoParam, path);
            return false;
        }
        ReadParam(data, *param);
        // Files that name this one again are refused by the manager while this one loads.
        data.attacks_.Load(root.FindChild("Attack"), &resources);
        data.state_.Read(root.FindChild("State"));
        data.effects_.Load(root.FindChild("Effect"), &resources);
        data.sounds_.Load(root.FindChild("Sound"), &resources);
        data.reach_ = ComputeAttackReach(data.param_);
        return true;
    }
};

AttackData::AttackData() = default;

AttackData::~AttackData() = default;

bool AttackData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    // The null test comes first and keeps Load from being called without a path; the log line then
    // gets an empty text in its place.
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(attacktext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return AttackFileReader::Read(*this, root, path, resources);
}

// Follows the flight's own order, speeding up before each step. Speed 10, Accel 2, Decel 0.5 and
// End 3 give steps of 6, 4 and 3, a reach of 13. With MaxSpeed 5 the steps are 5, 3.5 and 2.75,
// and the reach is 11.25.
float ComputeAttackReach(const AttackParam& p) {
    float v = p.speed;
    float reach = 0.0f;
    // A negative or zero End makes the loop run no times, so an attack with unlimited life reports
    // a reach of 0.
    const int32_t end = std::min(p.end, kReachFrameLimit);
    for (int32_t frame = 0; frame < end; ++frame) {
        v = (v + p.accel) * p.decel;
        if (p.maxSpeed > 0.0f && v > p.maxSpeed) {
            v = p.maxSpeed;
        }
        reach = reach + v;
    }
    return reach;
}

// The path and the manager's answer both pass through unchanged; this only fixes the resource
// type.
AttackResource* GetAttackResource(ResourceManager& resources, const char* path) {
    return resources.GetResource<AttackResource>(path);
}
