// Reading a player file: Param, Camera, Indicate, Radar, the craft's unit, the HUD menu and Sprite.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/menu/MenuResource.h"
#include "framework/resource/ResourceManager.h"
#include "world/player/PlayerData.h"
#include "world/player/Texts.h"
#include "world/unit/UnitResource.h"

using Tolm::Node;

// Fills a PlayerData from a parsed player file, then loads the unit, menu and sprites it names.
// The four required sections are checked before anything is written, and Param is read before the
// loads because it supplies their paths. A failed unit or menu is logged but does not fail the
// read. PlayerData::Load parses the file and passes the tree to PlayerData::Read, which runs a
// short-lived reader over it.
class PlayerFileReader {
public:
    // The path serves the log messages and is borrowed, so it must outlive the reader; null
    // becomes an empty string that can be printed.
    PlayerFileReader(PlayerData& data, const char* path, ResourceManager& resources)
        : data_(data), path_(path != nullptr ? path : ""), resources_(resources) {}

    bool Read(const Node& root) {
        // All four are looked up before the test, so a file lacking both Camera and Radar logs
        // both in one run. A false return leaves the data as it was.
        const Node* param = Required(root, "Param");
        const Node* camera = Required(root, "Camera");
        const Node* indicate = Required(root, "Indicate");
        const Node* radar = Required(root, "Radar");
        if (param == nullptr || camera == nullptr || indicate == nullptr || radar == nullptr) {
            return false;
        }
        ReadParam(*param);
        ReadCamera(*camera);
        ReadIndicate(*indicate);
        ReadRadar(*radar);

        const PlayerParam& p = data_.param_;
        // An empty path resets the holder to null without a log, which also drops a unit from an
        // earlier read. The message below is for a path that was given but did not load.
        data_.unit_.Reset(p.unitPath.empty() ? nullptr : GetUnitResource(resources_, p.unitPath.c_str()));
        if (!p.unitPath.empty() && !data_.unit_) {
            Tolm::WriteLog(playertext::UnitFailed, path_, p.unitPath.c_str());
        }
        data_.menu_.Reset(p.fePath.empty() ? nullptr : GetMenuResource(resources_, p.fePath.c_str()));
        if (!p.fePath.empty() && !data_.menu_) {
            Tolm::WriteLog(playertext::MenuFailed, path_, p.fePath.c_str());
        }
        // A new container replaces the old one, so reading twice does not mix two sprite lists.
        // Sprite is not a required section, so Load may be handed null.
        data_.sprites_ = std::make_unique<SpriteFrameContainer>();
        data_.sprites_->Load(root.FindChild("Sprite"), &resources_);
        return true;
    }

private:
    const Node* Required(const Node& root, const char* name) {
        const Node* node = root.FindChild(name);
        if (node == nullptr) {
            Tolm::WriteLog(playertext::NoSection, path_, name);
        }
        return node;
    }

    void ReadParam(const Node& node) {
        PlayerParam& p = data_.param_;
        p.turnWidth = Tolm::AttrFloat(&node, "TurnWidth");
        // The default of 1 keeps full speed when the attribute is absent; PlayerControl multiplies
        // the direction by this value, so 0 would hold the craft still.
        p.longRangeMoveSpeed = Tolm::AttrFloat(&node, "LongRangeMoveSpeed", 1.0f);
        p.unitPath = Tolm::AttrString(&node, "UnitPath");
        p.fePath = Tolm::AttrString(&node, "FEPath");
    }

    // Values are stored as written, without range checks. PlayerControl::PollCamera uses them, and
    // its InverseLerp copes with equal start and end ranges.
    void ReadCamera(const Node& node) {
        PlayerCameraParam& c = data_.camera_;
        c.zoomMax = Tolm::AttrFloat(&node, "ZoomMax");
        c.zoomStartRange = Tolm::AttrFloat(&node, "ZoomStartRange");
        c.zoomEndRange = Tolm::AttrFloat(&node, "ZoomEndRange");
        c.offsetMax = Tolm::AttrFloat(&node, "OffsetMax");
    }

    void ReadIndicate(const Node& node) {
        PlayerIndicateData& d = data_.indicate_;
        d.feLayer = Tolm::AttrKey(&node, "FELayer");
        d.bodyLayer = Tolm::AttrKey(&node, "BodyLayer");
        d.cameraLayer = Tolm::AttrKey(&node, "CameraLayer");
        d.longOpenAnime = Tolm::AttrKey(&node, "LongOpenAnime");
        d.longCloseAnime = Tolm::AttrKey(&node, "LongCloseAnime");
        d.attackSubCameraTime = Tolm::AttrInt(&node, "AttackSubCameraTime");
        // Both cameras go back to their defaults before reading, so nothing from an earlier read
        // survives where a camera section is absent.
        d.feCamera = CameraParam();
        d.feCamera.Read(node.FindChild("FECamera"));
        d.eventCamera = CameraParam();
        d.eventCamera.Read(node.FindChild("EventCamera"));
    }

    // Overwrites each field, so the struct's initial values count only until this runs. A colour
    // that is not given becomes black.
    void ReadRadar(const Node& node) {
        PlayerRadarData& r = data_.radar_;
        r.layer = Tolm::AttrKey(&node, "Layer");
        r.layoutBone = Tolm::AttrKey(&node, "LayoutBone");
        r.spinBone = Tolm::AttrKey(&node, "SpinBone");
        r.cursorSpinBone = Tolm::AttrKey(&node, "CursorSpinBone");
        r.parentBone = Tolm::AttrKey(&node, "ParentBone");
        r.rayLength = Tolm::AttrFloat(&node, "RayLength");
        r.rayRadius = Tolm::AttrFloat(&node, "RayRadius");
        r.rotSpeed = Tolm::AttrInt(&node, "RotSpeed");
        r.longRayLength = Tolm::AttrFloat(&node, "LongRayLength");
        r.targetTime = Tolm::AttrInt(&node, "TargetTime");
        r.targetSize = Tolm::AttrFloat(&node, "TargetSize");
        r.targetPhase = Tolm::AttrInt(&node, "TargetPhase");
        r.fireTargetTime = Tolm::AttrInt(&node, "FireTargetTime");
        r.fireTargetSize = Tolm::AttrFloat(&node, "FireTargetSize");
        r.groundColor = Tolm::AttrColor(&node, "GroundColor", Tolm::kColorBlack);
        r.objColor = Tolm::AttrColor(&node, "ObjColor", Tolm::kColorBlack);
        r.friendColor = Tolm::AttrColor(&node, "FriendColor", Tolm::kColorBlack);
        r.enemyColor = Tolm::AttrColor(&node, "EnemyColor", Tolm::kColorBlack);
        r.airEnemyColor = Tolm::AttrColor(&node, "AirEnemyColor", Tolm::kColorBlack);
        r.fireColor = Tolm::AttrColor(&node, "FireColor", Tolm::kColorBlack);
    }

    PlayerData& data_;
    const char* path_;
    ResourceManager& resources_;
};

// A null path is caught before the parse is tried, and both failures share one message. The data
// is untouched in either case.
bool PlayerData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(playertext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return Read(root, path, resources);
}

// Entry for a tree that is already parsed. The temporary reader lasts until the end of this
// statement, so the borrowed path need not live longer than the call.
bool PlayerData::Read(const Tolm::Node& root, const char* path, ResourceManager& resources) {
    return PlayerFileReader(*this, path, resources).Read(root);
}
