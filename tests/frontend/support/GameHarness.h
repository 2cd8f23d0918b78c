// GameHarness: the real game root with the game's own set-up (the opening first, the save data), run headless
// in a temporary game folder frame by frame with scripted menu keys. Every scene test drives the game through it.
//
// Use:
//     fronttest::GameHarness h;              // tests/frontend/fixtures/game/Data copied to a temporary folder
//     h.WriteSave(fronttest::SaveWith(...)); // optional: a save file before the game starts
//     h.Start();                             // CreateGameRoot(MakeGameSetup())
//     h.Frames(3);                           // the opening enters
//     h.Frame({.ok = true});                 // one frame with Ok pressed
//     EXPECT_EQ(h.Scene(), "Title");
//
// What it builds: the engine on the recording graphics device (a 1024 by 768 window, views, draw list, no
// pixels), the settings with their defaults, a scripted input source, and the game root with MakeGameSetup.
// The test process runs in the game folder while the harness lives; the repository's fonts are copied into
// its Data/Font, so Font bones of the fixture menus show their texts. The log goes to Log.txt there.
//
// Input: ok, cancel and pause are the menu keys held in a frame, left to down the direction keys (a key held in frame n
// and not in frame n-1 counts as pressed in frame n); the world's controller reads the same keys. Frame() is one pass
// of the program's main loop: the engine frame, then the game frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/controller/InputSource.h"
#include "support/TempDir.h"

class Scene;
class World;

namespace fronttest {

struct Keys {
    bool ok = false;
    bool cancel = false;
    bool pause = false;
    bool left = false;  // the direction keys of the first binding
    bool right = false;
    bool up = false;
    bool down = false;
};

class ScriptedKeys : public InputSource {
public:
    void Set(std::set<int> keys) {
        previous_ = std::move(current_);
        current_ = std::move(keys);
    }
    bool GetKey(int key, int mode) const override;
    bool HasPad(int) const override { return false; }
    bool GetPadButton(int, int, int) const override { return false; }
    float GetPadAxis(int, int, int) const override { return 0.0f; }

private:
    std::set<int> current_;
    std::set<int> previous_;
};

// The source folder of the shared game fixture: tests/frontend/fixtures/game.
std::string GameFixture();

class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Creates the game root; the first scene enters at the first frame.
    void Start();
    // One pass of the main loop; false once the game asked to quit (or the engine stopped).
    bool Frame(const Keys& keys = Keys());
    // n frames, or fewer when the game quits.
    void Frames(int n, const Keys& keys = Keys());
    // A key pressed for one frame and released the next.
    void Press(const Keys& keys);
    // Frames until the current scene has that name; false after `limit` frames.
    bool RunUntil(const std::string& scene, int limit = 600);
    // Ends the game root as the program does after its loop.
    void Stop();
    // Queues a scene as another scene's Change would; it enters at the next frame.
    void Go(::Scene* scene);

    // The current scene's name ("" before the first frame); the names of every scene entered.
    std::string Scene() const;
    const std::vector<std::string>& Entered() const { return entered_; }
    ::Scene* Current() const;
    // The world of the current world scene; null otherwise.
    World* CurrentWorld() const;
    bool IsQuitRequested() const;
    int GetFrame() const { return frame_; }

    // The game folder and files in it.
    const std::string& Folder() const { return dir_.Path(); }
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string SaveText() const;
    bool HasSave() const;
    void WriteSave(const std::string& text) const;
    void RemoveFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    std::string LogText() const;
    // Log lines containing the bytes.
    int CountLog(const std::string& bytes) const;

private:
    void NoteScene();

    testsupport::TempDir dir_;
    std::string oldLog_;
    std::string oldFolder_;
    bool engine_ = false;
    bool started_ = false;
    ScriptedKeys keys_;
    std::vector<std::string> entered_;
    ::Scene* lastScene_ = nullptr;
    int frame_ = 0;
};

// Save file texts: a save with these mission records ("Code clear fuel life hit achieve perfect" each),
// medals, technology levels and flags, in the file's own form.
struct SaveMission {
    std::string code;
    int clear = 0;
    int fuel = 0;
    int life = 0;
    int hit = 0;
    int achieve = 0;
    bool perfect = false;
};
struct SaveState {
    std::vector<SaveMission> missions;
    int medals = 0;
    int medalTotal = 0;
    bool ending = false;
    bool allClear = false;
    std::string selectMission;
    std::string main, side, pod, slot1, slot2;
    std::vector<std::pair<std::string, int>> technology;
};
std::string SaveText(const SaveState& state);

}  // namespace fronttest
