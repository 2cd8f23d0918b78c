// Reading and writing "SaveData.ndx": the NDX tree, damage checks, the backup.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/FilePath.h"
#include "engine/core/ShiftJis.h"
#include "engine/data/Attributes.h"
#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/system/FileReplace.h"
#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "engine/system/ScopedFile.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/savedata/Texts.h"

namespace {

// Carries the player's progress between memory and disk as a tree of named text attributes. Load
// tries the save file and then the backup, both through LoadFile, which changes members only once
// the file has proved whole and then clamps the numbers. Save goes the other way: Serialize builds
// the text, and ReplaceFile puts it in place, keeping the old file as backup if a probe could read
// it. keepFile_ links the two: Load sets it when the save file exists but can't be read, and Save
// then refuses until another Load clears it.
void AddInt(Tolm::Node& node, const char* name, int32_t value) {
    // Room for the longest value: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    node.AddAttribute(name, text);
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Only a file that is not there is a new game; anything else that stops the read keeps
// its errno for the log line.
enum class ReadResult { Read, Missing, Failed };

ReadResult ReadFileBytes(const std::string& path, std::string* out, int* error) {
    *error = 0;
    // Library calls don't clear errno on success, so an old value could pass for this call's
    // error.
    errno = 0;
    Tolm::ScopedFile file(Tolm::OpenFile(path.c_str(), "rb"));
    if (!file) {
        *error = errno;
        // ENOTDIR means that a part of the path is not a folder, so no save can be there either.
        // The split decides whether Load starts a new game or protects the file.
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    char buffer[4096];
    size_t n;
    errno = 0;
    // Zero comes back at the end of the file and on an error alike; ferror below tells them apart.
    // The bytes are appended, so the caller passes an empty string.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.Get())) > 0) {
        out->append(buffer, n);
    }
    if (std::ferror(file.Get()) != 0) {
        *error = errno != 0 ? errno : EIO;  // a folder of that name reads as EISDIR
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

// A save file nobody may write to stays as it is, even for root.
bool IsReadOnlyFile(const std::string& path) {
    struct stat st;
    std::string native = Tolm::NativePath(path.c_str());
    // Tests the mode bits, because an access check would let root through. 0444 & 0222 is 0, so
    // read-only; 0644 leaves 0200, so writable. A missing file gives false, which lets the first
    // save go ahead.
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

std::string SaveData::FilePath() const {
    return folder_.empty() ? kFileName : folder_ + "/" + kFileName;
}

// A key goes into the file as an element name: it must read back as itself.
bool SaveData::IsWritableKey(const Tolm::NameKey& key) {
    std::string text = key.ToString();
    // The length 13 counts the characters in the list: four blanks, eight marks and \x1A. It must
    // change along with them.
    if (text.empty() || text.find_first_of(std::string_view(" \t\r\n/=\"'{}<>\x1A", 13)) != std::string::npos) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // The ++i steps over the second byte of a pair, whose value may itself look like a lead
        // byte.
        if (Tolm::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && ++i >= text.size()) {
            return false;  // a two-byte character cut by the 8-character rule
        }
    }
    return true;
}

// On false no member has changed, and outcome tells why: Load picks its fallback by it, and Save
// decides whether the file may be replaced.
bool SaveData::LoadFile(const std::string& path, LoadOutcome* outcome) {
    *outcome = LoadOutcome::Loaded;
    std::string bytes;
    int error = 0;
    switch (ReadFileBytes(path, &bytes, &error)) {
        case ReadResult::Read:
            break;
        case ReadResult::Missing:
            *outcome = LoadOutcome::Missing;
            return false;
        case ReadResult::Failed:
            *outcome = LoadOutcome::Unreadable;
            Tolm::WriteLog(savetext::SaveUnreadable, path.c_str(), std::strerror(error));
            return false;
    }
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    reader.ReadBuffer(bytes);
    // The first and last blocks frame a whole file; anything less was cut.
    const Tolm::Node* stats = root.FindChild("SaveData");
    const Tolm::Node* tech = root.FindChild("Technology");
    // Serialize writes "SaveData" first and "Technology" last. A file cut cleanly between two
    // blocks can still parse, but then it lacks the last one.
    if (reader.EndedUnfinished() || reader.StoppedAtStrayClose() || stats == nullptr || tech == nullptr) {
        *outcome = LoadOutcome::Damaged;
        return false;
    }

    // From here on the load succeeds, so the old progress is dropped before the new is read.
    ResetStats();
    customize_.Clear();
    missions_.clear();
    technology_.clear();
    sortieCount_ = Tolm::AttrInt(stats, "SortieCount");
    defeatCount_ = Tolm::AttrInt(stats, "DefeatCount");
    frameCount_ = Tolm::AttrInt(stats, "FrameCount");
    medalNum_ = Tolm::AttrInt(stats, "MedalNum");
    medalTotal_ = Tolm::AttrInt(stats, "MedalTotal");
    allClear_ = Tolm::AttrBool(stats, "AllClear");
    ending_ = Tolm::AttrBool(stats, "Ending");
    lastDateTime_ = Tolm::AttrString(stats, "LastDateTime");
    selectMission_ = Tolm::AttrString(stats, "SelectMission");
    // This block and "Mission" may be absent: the slots or records then stay empty, and the file
    // still counts as loaded.
    if (const Tolm::Node* c = root.FindChild("Customize")) {
        customize_.main = Tolm::AttrString(c, "Main");
        customize_.side = Tolm::AttrString(c, "Side");
        customize_.pod = Tolm::AttrString(c, "Pod");
        customize_.slot1 = Tolm::AttrString(c, "Slot1");
        customize_.slot2 = Tolm::AttrString(c, "Slot2");
    }
    if (const Tolm::Node* m = root.FindChild("Mission")) {
        for (const Tolm::Node* child : m->Children()) {
            MissionRecord r;
            r.fuelLevel = Tolm::AttrInt(child, "FuelLevel");
            r.lifeLevel = Tolm::AttrInt(child, "LifeLevel");
            r.hitLevel = Tolm::AttrInt(child, "HitLevel");
            r.achieveLevel = Tolm::AttrInt(child, "AchieveLevel");
            r.perfect = Tolm::AttrBool(child, "Perfect");
            r.clear = Tolm::AttrInt(child, "Clear");
            missions_.emplace(Tolm::NameKey::FromString(child->Name()), r);  // the first one stays
        }
    }
    for (const Tolm::Node* child : tech->Children()) {
        technology_.emplace(Tolm::NameKey::FromString(child->Name()), Tolm::AttrInt(child, "Level"));
    }
    ClampLoaded();
    return true;
}

// A hand-edited or damaged value must not index past a table or wrap a cap.
void SaveData::ClampLoaded() {
    // Negative values become 0 and large ones the cap: a grade of 7 ends as 2, a clear count of -5
    // as 0.
    auto clamp = [](int32_t& v, int32_t hi) { v = std::clamp(v, 0, hi); };
    clamp(sortieCount_, kCap);
    clamp(defeatCount_, kCap);
    clamp(frameCount_, kCap);
    clamp(medalNum_, kCap);
    clamp(medalTotal_, kCap);
    for (auto& [key, r] : missions_) {
        clamp(r.fuelLevel, 2);
        clamp(r.lifeLevel, 2);
        clamp(r.hitLevel, 2);
        clamp(r.achieveLevel, 4);
        clamp(r.clear, kCap);
    }
    for (auto& [key, level] : technology_) {
        clamp(level, kCap);
    }
}

bool SaveData::Load() {
    // Reset first: without a file the game starts from nothing.
    ResetStats();
    customize_.Clear();
    missions_.clear();
    technology_.clear();
    // Each load judges the file anew, so a refusal from an earlier one ends here.
    keepFile_ = false;
    LoadOutcome outcome = LoadOutcome::Loaded;
    if (LoadFile(FilePath(), &outcome)) {
        return true;
    }
    // The backup is not tried in this case: a player who removes the save file gets a new game,
    // not the old progress back.
    if (outcome == LoadOutcome::Missing) {
        return false;  // no save yet (or one the player removed)
    }
    if (outcome == LoadOutcome::Damaged) {
        Tolm::WriteLog(savetext::SaveDamaged, FilePath().c_str());
    } else {
        // The progress in it may be whole: never save over it.
        keepFile_ = true;
    }
    Tolm::WriteLog(savetext::SaveUseBackup, BackupPath().c_str());
    LoadOutcome backup = LoadOutcome::Loaded;
    // True for the backup too. keepFile_ stays as set above: after an unreadable save file the
    // game runs on the backup's progress but Save refuses, while a damaged file may be replaced.
    if (LoadFile(BackupPath(), &backup)) {
        return true;
    }
    // An unreadable backup gets no line here, since LoadFile has already logged it with its error.
    if (backup == LoadOutcome::Damaged) {
        Tolm::WriteLog(savetext::SaveDamaged, BackupPath().c_str());
    } else if (backup == LoadOutcome::Missing) {
        Tolm::WriteLog(savetext::SaveBackupMissing, BackupPath().c_str());
    }
    // Nothing was read: start from nothing.
    ResetStats();
    customize_.Clear();
    missions_.clear();
    technology_.clear();
    return false;
}

// The block order is part of the format: LoadFile takes the presence of the first and the last as
// proof of a whole file.
std::string SaveData::Serialize() const {
    Tolm::Node root;
    Tolm::Node* stats = root.AppendChild("SaveData");
    AddInt(*stats, "SortieCount", sortieCount_);
    AddInt(*stats, "DefeatCount", defeatCount_);
    AddInt(*stats, "FrameCount", frameCount_);
    AddInt(*stats, "MedalNum", medalNum_);
    AddInt(*stats, "MedalTotal", medalTotal_);
    stats->AddAttribute("AllClear", Bool(allClear_));
    stats->AddAttribute("Ending", Bool(ending_));
    stats->AddAttribute("LastDateTime", lastDateTime_);
    stats->AddAttribute("SelectMission", selectMission_);
    Tolm::Node* c = root.AppendChild("Customize");
    c->AddAttribute("Main", customize_.main);
    c->AddAttribute("Side", customize_.side);
    c->AddAttribute("Pod", customize_.pod);
    c->AddAttribute("Slot1", customize_.slot1);
    c->AddAttribute("Slot2", customize_.slot2);
    Tolm::Node* m = root.AppendChild("Mission");
    for (const auto& [key, r] : missions_) {
        // The key itself becomes the element name, which is why keys have to pass IsWritableKey.
        Tolm::Node* child = m->AppendChild(key.ToString());
        AddInt(*child, "FuelLevel", r.fuelLevel);
        AddInt(*child, "LifeLevel", r.lifeLevel);
        AddInt(*child, "HitLevel", r.hitLevel);
        AddInt(*child, "AchieveLevel", r.achieveLevel);
        child->AddAttribute("Perfect", Bool(r.perfect));
        AddInt(*child, "Clear", r.clear);
    }
    Tolm::Node* t = root.AppendChild("Technology");
    for (const auto& [key, level] : technology_) {
        AddInt(*t->AppendChild(key.ToString()), "Level", level);
    }
    std::string bytes;
    Tolm::NDXWriter writer(&root);
    // The empty text is the failure signal that Save tests for before it touches the file.
    if (!writer.WriteText(&bytes)) {
        bytes.clear();  // a path holding a quote: nothing is written corrupt
    }
    return bytes;
}

bool SaveData::Save() {
    Tolm::LocalTime t = Tolm::GetLocalTime();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    // Set before Serialize so that the file carries the time of this save; a refused save changes
    // it in memory too.
    lastDateTime_ = stamp;
    if (keepFile_) {
        Tolm::WriteLog(savetext::SaveKeepUnread, FilePath().c_str());
        return false;
    }
    if (IsReadOnlyFile(FilePath())) {
        Tolm::WriteLog(savetext::SaveReadOnly, FilePath().c_str());
        return false;
    }
    std::string bytes = Serialize();
    if (bytes.empty()) {
        Tolm::WriteLog(savetext::SaveFailed, FilePath().c_str());
        return false;
    }
    // Only a good file becomes the backup: a damaged one would replace the
    // copy that the last load fell back to.
    LoadOutcome current = LoadOutcome::Loaded;
    // A separate object, because LoadFile overwrites the members of the one it is called on and
    // would replace the progress about to be saved.
    SaveData probe;
    bool currentGood = probe.LoadFile(FilePath(), &current);
    // The file may have become unreadable since the last Load, so keepFile_ alone doesn't cover
    // this.
    if (current == LoadOutcome::Unreadable) {
        Tolm::WriteLog(savetext::SaveKeepUnread, FilePath().c_str());
        return false;
    }
    // A missing or damaged current file passes null, so it doesn't take the place of an existing
    // backup.
    if (!Tolm::ReplaceFile(FilePath().c_str(), bytes, currentGood ? BackupPath().c_str() : nullptr)) {
        Tolm::WriteLog(savetext::SaveFailed, FilePath().c_str());
        return false;
    }
    return true;
}
