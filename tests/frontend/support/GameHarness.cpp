// GameHarness: the game folder, the engine on the recording device, the game root and scripted frames.
#include "frontend/support/GameHarness.h"

#include <filesystem>

#include "engine/input/InputMode.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "framework/app/GameRoot.h"
#include "framework/config/Config.h"
#include "framework/controller/ControlBits.h"
#include "framework/scene/Scene.h"
#include "frontend/app/GameSetup.h"
#include "frontend/scene/WorldScene.h"
#include "platform/graphics.h"
#include "platform/graphics/null.h"

namespace fronttest {

namespace fs = std::filesystem;

// Runs the real game in a copied data folder, one scripted frame at a time. The constructor
// prepares folder, log, recording backend, engine, configuration and key source, and Start then
// creates the game root. Frame turns the requested Keys into the key codes of the configuration,
// GetKey answers the game from that set, and the scene reached is noted after the frame. The file
// helpers work in the same folder, and the free SaveText builds the save that WriteSave puts
// there.
bool ScriptedKeys::GetKey(int key, int mode) const {
    const bool now = current_.count(key) != 0;
    const bool before = previous_.count(key) != 0;
    return Tolm::CheckInputMode(now, before, now ? 1 : 0, mode);
}

std::string GameFixture() {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/frontend/fixtures/game";
}

// The order matters. The old log path and working folder are remembered before they are changed,
// and the log path and the recording backend are set before the engine is created, so that it
// starts with both. The configuration is rebuilt after the change of folder, so it is not one left
// from elsewhere.
GameHarness::GameHarness() : oldLog_(Tolm::GetLogPath()) {
    oldFolder_ = fs::current_path();
    fs::copy(GameFixture() + "/Data", dir_ / "Data", fs::copy_options::recursive);
    // Lays the project's fonts over the fixture's data; files of the same name are replaced.
    fs::copy(std::string(VESKARO_SOURCE_DIR) + "/Data/Font", dir_ / "Data/Font",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Tolm::SetLogPath((dir_ / "Log.txt").c_str());
    platform::UseRecordingBackend(true);
    Tolm::WindowDesc desc;
    desc.title = "front-end test";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    engine_ = Tolm::System::Create(&desc);
    if (engine_) {
        platform::PinGraphicsDriver();
    }
    // The game opens its files by relative names such as "Data/Menu/Title.ndx", so the copy has to
    // be the working folder.
    fs::current_path(dir_.Path());
    DestroyConfig();
    CreateConfig();  // no "Config.xml" here: the defaults
    SetInputSource(&keys_);
}

// Takes things down in reverse: the game root goes while engine and configuration still exist, and
// the input source is unset because it points to a member of this object.
GameHarness::~GameHarness() {
    Stop();
    SetInputSource(nullptr);
    DestroyConfig();
    if (engine_) {
        Tolm::System::Destroy();
    }
    platform::UseRecordingBackend(false);
    fs::current_path(oldFolder_);
    Tolm::SetLogPath(oldLog_.c_str());
}

void GameHarness::Start() {
    if (!started_) {
        CreateGameRoot(MakeGameSetup());
        started_ = true;
    }
}

void GameHarness::Stop() {
    if (started_) {
        DestroyGameRoot();
        started_ = false;
        // A later Start could create a scene at the same address, and NoteScene, which compares
        // pointers, would then miss it.
        lastScene_ = nullptr;
    }
}

// Needs a started game. The scene is only queued here and enters in a later frame. The type is
// written ::Scene because the member function Scene hides the plain name.
void GameHarness::Go(::Scene* scene) {
    GetGameRoot()->GetSceneManager()->SetNext(scene);
}

bool GameHarness::Frame(const Keys& keys) {
    GameRoot* root = GetGameRoot();
    if (root == nullptr || root->IsQuitRequested()) {
        return false;
    }
    // Keys are looked up through the first controller's settings, so a scripted press takes the
    // same mapping as a player's.
    const ControllerConfig& record = GetConfig()->GetController(0);
    std::set<int> held;
    if (keys.ok) {
        held.insert(record.menuKeys[kMenuOk]);
    }
    if (keys.cancel) {
        held.insert(record.menuKeys[kMenuCancel]);
    }
    if (keys.pause) {
        held.insert(record.menuKeys[kMenuPause]);
    }
    const std::pair<bool, int> directions[] = {
        {keys.left, kBitLeft}, {keys.right, kBitRight}, {keys.up, kBitUp}, {keys.down, kBitDown}};
    for (const auto& [down, bit] : directions) {
        if (down) {
            held.insert(record.keys[bit]);
        }
    }
    // Set on every frame, even when empty, so that the game sees a key being released. It comes
    // before the update and the game's frame, which read it.
    keys_.Set(std::move(held));
    if (!Tolm::System::Update()) {
        return false;
    }
    root->Frame();
    ++frame_;
    NoteScene();
    // The frame in which the game asks to quit has run and is counted, yet returns false, which
    // ends loops such as Frames.
    return !root->IsQuitRequested();
}

void GameHarness::Frames(int n, const Keys& keys) {
    for (int i = 0; i < n && Frame(keys); ++i) {
    }
}

// The second frame releases the keys, so the next Press of the same key counts as a new one.
void GameHarness::Press(const Keys& keys) {
    Frame(keys);
    Frame();
}

// Looks before it steps: a scene already reached costs no frame, and a limit of 3 allows three
// frames and a last look after them.
bool GameHarness::RunUntil(const std::string& scene, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (Scene() == scene) {
            return true;
        }
        if (!Frame()) {
            break;
        }
    }
    return Scene() == scene;
}

void GameHarness::NoteScene() {
    ::Scene* current = Current();
    // A scene is listed once when it becomes current, not once per frame.
    if (current != nullptr && current != lastScene_) {
        entered_.push_back(current->GetName().ToString());
    }
    lastScene_ = current;
}

::Scene* GameHarness::Current() const {
    GameRoot* root = GetGameRoot();
    return root != nullptr ? root->GetSceneManager()->GetCurrent() : nullptr;
}

std::string GameHarness::Scene() const {
    ::Scene* current = Current();
    return current != nullptr ? current->GetName().ToString() : std::string();
}

World* GameHarness::CurrentWorld() const {
    // The cast gives null for any other scene and for no scene at all, so callers can ask at any
    // time.
    auto* world = dynamic_cast<WorldScene*>(Current());
    return world != nullptr ? world->GetWorld() : nullptr;
}

bool GameHarness::IsQuitRequested() const {
    GameRoot* root = GetGameRoot();
    return root != nullptr && root->IsQuitRequested();
}

std::string GameHarness::SaveText() const {
    return testsupport::ReadFileBytes(dir_ / "SaveData.ndx");
}

bool GameHarness::HasSave() const {
    return fs::exists(dir_ / "SaveData.ndx");
}

void GameHarness::WriteSave(const std::string& text) const {
    testsupport::WriteFileBytes(dir_ / "SaveData.ndx", text);
}

void GameHarness::RemoveFile(const std::string& name) const {
    // Removing a file that does not exist is no error, so a misspelled name goes unnoticed here.
    fs::remove(dir_ / name);
}

void GameHarness::WriteFile(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(dir_ / name).parent_path());
    testsupport::WriteFileBytes(dir_ / name, text);
}

std::string GameHarness::LogText() const {
    return testsupport::ReadFileBytes(dir_ / "Log.txt");
}

int GameHarness::CountLog(const std::string& bytes) const {
    const std::string text = LogText();
    int n = 0;
    // The search goes on one byte after the last match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(bytes); at != std::string::npos; at = text.find(bytes, at + 1)) {
        ++n;
    }
    return n;
}

namespace {

// The leading space lets attributes be joined directly: a medal count of 10 becomes ` MedalNum =
// "10"`. Nothing is escaped, so a value must not contain a quote.
std::string Quoted(const std::string& name, const std::string& value) {
    return " " + name + " = \"" + value + "\"";
}

std::string Int(const std::string& name, int value) {
    return Quoted(name, std::to_string(value));
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The sortie count is fixed at 0, so a test that flies once can expect exactly 1. Empty loadout
// slots are written as empty strings, not left out.
std::string SaveText(const SaveState& s) {
    std::string text =
        "{SaveData" + Int("SortieCount", 0) + Int("DefeatCount", 0) + Int("FrameCount", 0) + Int("MedalNum", s.medals) +
        Int("MedalTotal", s.medalTotal) + Quoted("AllClear", Bool(s.allClear)) + Quoted("Ending", Bool(s.ending)) +
        Quoted("LastDateTime", "2024/01/01 00:00:00") + Quoted("SelectMission", s.selectMission) + " }\r\n";
    text += "{Customize" + Quoted("Main", s.main) + Quoted("Side", s.side) + Quoted("Pod", s.pod) +
            Quoted("Slot1", s.slot1) + Quoted("Slot2", s.slot2) + " }\r\n";
    text += "{Mission\r\n";
    for (const SaveMission& m : s.missions) {
        text += "\t{" + m.code + Int("FuelLevel", m.fuel) + Int("LifeLevel", m.life) + Int("HitLevel", m.hit) +
                Int("AchieveLevel", m.achieve) + Quoted("Perfect", Bool(m.perfect)) + Int("Clear", m.clear) + " }\r\n";
    }
    // Closes the mission block and opens the technology block; both are written even when they
    // have no entries.
    text += "}\r\n{Technology\r\n";
    for (const auto& [key, level] : s.technology) {
        text += "\t{" + key + Int("Level", level) + " }\r\n";
    }
    text += "}\r\n";
    return text;
}

}  // namespace fronttest
