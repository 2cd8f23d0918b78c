// SaveData: the player's progress, kept in "SaveData.ndx".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/NameKey.h"
#include "world/mission/CustomizeSlots.h"
#include "world/mission/MissionRecords.h"

struct MissionRecord {
    int32_t fuelLevel = 0;  // best grades 0..2
    int32_t lifeLevel = 0;
    int32_t hitLevel = 0;
    int32_t achieveLevel = 0;  // best stage 0..4
    bool perfect = false;
    int32_t clear = 0;  // sorties that ended cleared
};

class SaveData {
public:
    static constexpr int32_t kCap = 999999999;
    static constexpr const char* kFileName = "SaveData.ndx";

    SaveData();

    void ResetStats();
    // Reads the save file; a damaged or unreadable one falls back to the backup.
    // False when neither could be read: the reset values stand. Only a missing
    // file is a new game without a word.
    bool Load();
    // Writes the whole file atomically, keeping the previous one as backup.
    // Refused, with the file kept, when the last load could not read it (its
    // progress may be whole) or when the file is read-only.
    bool Save();

    void SetCustomize(const CustomizeSlots& slots) { customize_.Assign(slots); }
    void SetSelectMission(const std::string& path) { selectMission_ = path; }
    int GetTechLevel(const Tolm::NameKey& key) const;
    void RaiseTechLevel(const Tolm::NameKey& key);
    void SpendMedals(int n) { medalNum_ -= n; }
    void SetEnding() { ending_ = true; }

    void ComputeMedals(MissionResult& result, const Tolm::NameKey& mission) const;
    void AddResult(const Tolm::NameKey& mission, const MissionResult& result);

    // The folder the save file lives in ("" for the working folder).
    void SetFolder(const std::string& folder) { folder_ = folder; }
    std::string FilePath() const;
    std::string BackupPath() const { return FilePath() + ".bak"; }

    int32_t GetSortieCount() const { return sortieCount_; }
    int32_t GetDefeatCount() const { return defeatCount_; }
    int32_t GetFrameCount() const { return frameCount_; }
    int32_t GetMedalNum() const { return medalNum_; }
    int32_t GetMedalTotal() const { return medalTotal_; }
    bool IsAllClear() const { return allClear_; }
    bool IsEnding() const { return ending_; }
    const std::string& GetLastDateTime() const { return lastDateTime_; }
    const std::string& GetSelectMission() const { return selectMission_; }
    const CustomizeSlots& GetCustomize() const { return customize_; }
    const Tolm::NameKeyMap<MissionRecord>& GetMissions() const { return missions_; }
    const Tolm::NameKeyMap<int32_t>& GetTechnology() const { return technology_; }
    // A save with at least one mission record has progress.
    bool HasProgress() const { return !missions_.empty(); }

    // Mission codes and technology keys become element names in the file.
    static bool IsWritableKey(const Tolm::NameKey& key);

private:
    enum class LoadOutcome { Loaded, Missing, Damaged, Unreadable };
    bool LoadFile(const std::string& path, LoadOutcome* outcome);
    std::string Serialize() const;
    void ClampLoaded();

    int32_t sortieCount_ = 0;
    int32_t defeatCount_ = 0;
    int32_t frameCount_ = 0;
    int32_t medalNum_ = 0;
    int32_t medalTotal_ = 0;
    bool allClear_ = false;
    bool ending_ = false;
    std::string lastDateTime_;
    std::string selectMission_;
    CustomizeSlots customize_;
    Tolm::NameKeyMap<MissionRecord> missions_;
    Tolm::NameKeyMap<int32_t> technology_;
    std::string folder_;
    bool keepFile_ = false;  // the save file exists but could not be read
};
