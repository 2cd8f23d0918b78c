// Reading a mission file: Param, Evaluation, its map, Enemy, State, Telop, Talk and Sprite.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/mission/MissionData.h"
#include "world/mission/Texts.h"

using Tolm::NameKey;
using Tolm::Node;

// Fills one MissionData from a node tree, writing its private members as a friend. It borrows the
// data, the path and the resource manager, so it must not outlive the call that made it.
class MissionFileReader {
public:
    // A null path becomes an empty string because path_ is passed to the log's %s.
    MissionFileReader(MissionData& data, const char* path, ResourceManager& resources)
        : data_(data), path_(path != nullptr ? path : ""), resources_(resources) {}

    // False comes only from a missing required section or a map that didn't load. In the map case
    // mapPath_ and the thresholds are already filled, so a caller must go by the return value and
    // not by the data.
    bool Read(const Node& root) {
        // Both sections are looked up before either is tested, so a file that lacks both logs both
        // names.
        const Node* param = Required(root, "Param");
        const Node* evaluation = Required(root, "Evaluation");
        if (param == nullptr || evaluation == nullptr) {
            return false;
        }
        data_.mapPath_ = Tolm::AttrString(param, "MapPath");
        ReadEvaluation(*evaluation);
        // The path must be read first, as the map is fetched by it. The holder keeps the resource,
        // and GetMapData reads through it.
        data_.map_.Reset(GetMapResource(resources_, data_.mapPath_.c_str()));
        if (!data_.map_) {
            // The mission is played on it: without it there is nothing to run.
            Tolm::WriteLog(missiontext::MapFailed, path_, data_.mapPath_.c_str());
            return false;
        }
        // Nothing from here on makes the read fail: the results of these loads aren't checked, and
        // a mission without telops or talk is accepted. New containers replace the ones held
        // before.
        data_.enemies_ = std::make_unique<EnemyContainer>();
        data_.enemies_->Load(root.FindChild("Enemy"), &resources_);
        data_.states_ = std::make_unique<StateTable>();
        data_.states_->Read(root.FindChild("State"));
        if (const Node* telops = root.FindChild("Telop")) {
            for (const Node* child : telops->Children()) {
                ReadTelop(*child);
            }
        }
        if (const Node* talk = root.FindChild("Talk")) {
            ReadTalk(*talk);
        }
        data_.sprites_ = std::make_unique<SpriteFrameContainer>();
        data_.sprites_->Load(root.FindChild("Sprite"), &resources_);
        return true;
    }

private:
    // Logs the missing section and still returns null; stopping is left to the caller.
    const Node* Required(const Node& root, const char* name) {
        const Node* node = root.FindChild(name);
        if (node == nullptr) {
            Tolm::WriteLog(missiontext::NoSection, path_, name);
        }
        return node;
    }

    void ReadEvaluation(const Node& node) {
        MissionThresholds& t = data_.thresholds_;
        t.lifeFull = Tolm::AttrFloat(&node, "LifeFull");
        t.lifeHalf = Tolm::AttrFloat(&node, "LifeHalf");
        t.fuelFull = Tolm::AttrFloat(&node, "FuelFull");
        t.fuelHalf = Tolm::AttrFloat(&node, "FuelHalf");
        t.hitFull = Tolm::AttrFloat(&node, "HitFull");
        t.hitHalf = Tolm::AttrFloat(&node, "HitHalf");
    }

    // The node's name is the telop's key. When two nodes give the same key, the first one in the
    // file wins and the later one is skipped unread.
    void ReadTelop(const Node& node) {
        NameKey key = NameKey::FromString(node.Name());
        if (data_.telops_.Find(key) != nullptr) {
            return;
        }
        auto telop = std::make_unique<TelopData>();
        telop->sprite = Tolm::AttrKey(&node, "Sprite");
        telop->anime = Tolm::AttrKey(&node, "Anime");
        telop->closeAnime = Tolm::AttrKey(&node, "CloseAnime");
        telop->pos = Tolm::AttrPair(&node, "Pos");
        telop->skip = Tolm::AttrBool(&node, "Skip");
        telop->skipTime = Tolm::AttrInt(&node, "SkipTime");
        telop->time = Tolm::AttrInt(&node, "Time");
        telop->animeEndClose = Tolm::AttrBool(&node, "AnimeEndClose");
        // The map owns the record through a unique_ptr, so the pointers FindTelopData hands out
        // don't depend on where the map keeps its entries.
        data_.telops_.emplace(key, std::move(telop));
    }

    // Runs only when the file has a "Talk" section; otherwise talk_ keeps the defaults of
    // TalkData.
    void ReadTalk(const Node& node) {
        TalkData& talk = data_.talk_;
        talk.telop = Tolm::AttrKey(&node, "Telop");
        talk.talkerBone = Tolm::AttrKey(&node, "Talker");
        talk.textBone = Tolm::AttrKey(&node, "Text");
        talk.talkerColor = Tolm::AttrColor(&node, "TalkerColor", Tolm::kColorBlack);
        talk.interval = Tolm::AttrInt(&node, "Interval");
        talk.wait = Tolm::AttrInt(&node, "Wait");
    }

    MissionData& data_;
    const char* path_;
    ResourceManager& resources_;
};

// The null test comes first so that root.Load never sees a null path. The node tree is a local and
// dies on return, so whatever is read must be copied out of it.
bool MissionData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(missiontext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return Read(root, path, resources);
}

// Also the entry for a tree that is already parsed; path then serves only the log lines. The
// reader is a temporary that lives for this one call.
bool MissionData::Read(const Tolm::Node& root, const char* path, ResourceManager& resources) {
    return MissionFileReader(*this, path, resources).Read(root);
}
