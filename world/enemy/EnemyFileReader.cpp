// Reading an enemy file: Param with its Search, the state program, then the unit and marker it names.
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "world/enemy/EnemyData.h"
#include "world/enemy/Texts.h"
#include "world/unit/UnitData.h"

// Fills an EnemyData from a parsed node tree in one pass: plain attributes first, then the sensor
// and the state program, and last the unit and marker resources whose paths were just read.
// EnemyData::Load parses the file and hands its root to EnemyData::Read, which makes a reader for
// that one call. What was filled before a failure stays in the object, so its contents count only
// when the read returns true.
class EnemyFileReader {
public:
    EnemyFileReader(EnemyData& data, const char* path, ResourceManager& resources)
        : data_(data), path_(path != nullptr ? path : ""), resources_(resources) {}

    bool Read(const Tolm::Node& root) {
        const Tolm::Node* param = root.FindChild("Param");
        if (param == nullptr) {
            Tolm::WriteLog(enemytext::NoParam, path_);
            return false;
        }
        // Stored files spell these keys so.
        data_.unitPath_ = Tolm::AttrString(param, "UnitPath");
        data_.markerPath_ = Tolm::AttrString(param, "MarkerPath");
        data_.senseRange_ = Tolm::AttrFloat(param, "SenceRange");
        data_.alarmRange_ = Tolm::AttrFloat(param, "AlarmRange");
        // Clears the sensor of an earlier read, so a file without "Search" leaves GetSensorData
        // null instead of keeping old ranges.
        data_.sensor_.reset();
        if (const Tolm::Node* search = param->FindChild("Search")) {
            auto sensor = std::make_unique<EnemySensorData>();
            sensor->offsetAngle = Tolm::AttrAngle(search, "OffsetAngle");
            sensor->frontRange = Tolm::AttrFloat(search, "FrontRange");
            sensor->backRange = Tolm::AttrFloat(search, "BackRange");
            sensor->frontAngle = Tolm::AttrAngle(search, "FrontAngle");
            sensor->backAngle = Tolm::AttrAngle(search, "BackAngle");
            sensor->loseRange = Tolm::AttrFloat(search, "SalenderRange");
            data_.sensor_ = std::move(sensor);
        }
        // A fresh table keeps states of an earlier read from mixing with the new ones; references
        // to the old table end here.
        data_.states_ = std::make_unique<StateTable>();
        data_.states_->Read(root.FindChild("State"));

        // Released before the path is tested, so an empty path leaves no unit and is not a
        // failure.
        data_.unit_.Release();
        if (!data_.unitPath_.empty()) {
            data_.unit_.Reset(GetUnitResource(resources_, data_.unitPath_.c_str()));
            if (!data_.unit_) {
                // An enemy without its body would spawn nothing and count as defeated.
                Tolm::WriteLog(enemytext::UnitFailed, path_, data_.unitPath_.c_str());
                return false;
            }
        }
        data_.marker_.Release();
        if (!data_.markerPath_.empty()) {
            data_.marker_.Reset(resources_.GetResource<SpriteFrameResource>(data_.markerPath_.c_str()));
            if (!data_.marker_) {
                // No return here: the enemy still loads, and GetMarker gives null.
                Tolm::WriteLog(enemytext::MarkerFailed, path_, data_.markerPath_.c_str());
            }
        }
        return true;
    }

private:
    EnemyData& data_;
    const char* path_;
    ResourceManager& resources_;
};

bool EnemyData::Load(const char* path, ResourceManager& resources) {
    Tolm::Node root;
    if (path == nullptr || !root.Load(path)) {
        Tolm::WriteLog(enemytext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return Read(root, path, resources);
}

bool EnemyData::Read(const Tolm::Node& root, const char* path, ResourceManager& resources) {
    return EnemyFileReader(*this, path, resources).Read(root);
}
