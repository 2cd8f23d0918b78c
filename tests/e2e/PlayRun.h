// A play of the real game for end-to-end checks: a fresh folder with the repository's Data/ and a
// keyboard-only Config.xml, the scripted input with the test pilot, headless, frames unpaced; and the
// scripts the checks play.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "e2e/GameProcess.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input/pilot.h"
#include "platform/input/scripted.h"
#include "support/TempDir.h"

namespace playrun {

// The keys of the test's Config.xml, as virtual keys: everything on the keyboard, so no mouse click
// lands on a menu object wherever the pointer is.
inline constexpr int kKeyOk = 13;     // ENTER
inline constexpr int kKeyCancel = 8;  // BACK
inline constexpr int kKeyPause = 27;  // ESC
inline constexpr char kKeyLeft = 'A';
inline constexpr char kKeyUp = 'W';
inline constexpr char kKeyDown = 'S';

inline const char* kConfig =
    "<System BGMVol=\"0.6\" SoundVol=\"0.15\" FullScreen=\"false\" />\r\n"
    "<Input>\r\n"
    "\t<Player>\r\n"
    "\t\t<Keyboard>\r\n"
    "\t\t\t<Main Key=\"J\" />\r\n"
    "\t\t\t<Side Key=\"K\" />\r\n"
    "\t\t\t<Pod Key=\"L\" />\r\n"
    "\t\t\t<Left Key=\"A\" />\r\n"
    "\t\t\t<Up Key=\"W\" />\r\n"
    "\t\t\t<Right Key=\"D\" />\r\n"
    "\t\t\t<Down Key=\"S\" />\r\n"
    "\t\t\t<Ok Key=\"ENTER\" />\r\n"
    "\t\t\t<Cancel Key=\"BACK\" />\r\n"
    "\t\t\t<Pause Key=\"ESC\" />\r\n"
    "\t\t</Keyboard>\r\n"
    "\t</Player>\r\n"
    "</Input>\r\n";

// The repository's folder.
inline std::filesystem::path SourceDir() {
    return VESKARO_SOURCE_DIR;
}

// Fills a fresh folder: Data/ linked to the repository's, the Config.xml above, the script.
inline void PrepareFolder(const testsupport::TempDir& dir, const std::string& script) {
    std::filesystem::create_directory_symlink(SourceDir() / "Data", dir / "Data");
    testsupport::WriteFileBytes(dir / "Config.xml", kConfig);
    testsupport::WriteFileBytes(dir / "Play.txt", script);
}

// What the game is started with: headless video, sound and input, the counting clock so no frame
// waits for its time, the script and the pilot.
inline std::map<std::string, std::string> PlayEnvironment() {
    return {{platform::kBackendVariable, "headless"},
            {platform::kClockBackendVariable, "null"},
            {platform::kInputScriptVariable, "Play.txt"},
            {platform::kInputPilotVariable, "1"},
            {"SDL_DISKAUDIOFILE", "/dev/null"}};
}

// Where the soak's pauses start, and the frame it retires from the mission it is in (in the shipped
// content's run: the second mission, which the pilot then flies again and clears).
inline constexpr int kSoakPauseFrom = 1000;
inline constexpr int kSoakRetireAt = 7000;

// The soak's script: the pilot plays; in the mission it is flying the game is paused every 1,500
// frames and resumed 90 frames later (a pause that falls between missions does nothing), the mission is left once
// through the pause menu's Retire and Yes, and the program ends in frame `frames`. The frames are those of the shipped
// content's deterministic run; the soak test checks that each of these took place.
inline std::string SoakScript(int frames, int pauseFrom, int retireAt) {
    std::string s = "# soak: pauses, a retire, the end\n";
    auto at = [&s](int frame, const char* verb, int key) {
        s += "at " + std::to_string(frame) + " " + verb + " " + std::to_string(key) + "\n";
    };
    for (int frame = pauseFrom; frame + 200 < frames; frame += 1500) {
        if (frame <= retireAt && retireAt < frame + 1500) {
            // Paused, Retire (down from Resume), its question, Yes (left of No), and out.
            at(retireAt, "tap", kKeyPause);
            at(retireAt + 40, "tap", kKeyDown);
            at(retireAt + 80, "tap", kKeyOk);
            at(retireAt + 120, "tap", kKeyLeft);
            at(retireAt + 160, "tap", kKeyOk);
            continue;
        }
        // Resumed by Ok on Resume, not by a second Pause: a pause key that falls outside a
        // mission then cannot turn the next one round.
        at(frame, "tap", kKeyPause);
        at(frame + 90, "tap", kKeyOk);
    }
    s += "at " + std::to_string(frames) + " quit\n";
    return s;
}

}  // namespace playrun
